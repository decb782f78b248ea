#include "link/TOccupationPort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <optional>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using TDetenteur = TOccupationPort::TDetenteur;
using TIndice = TOccupationPort::TIndice;

// The device behind a path, symbolic links followed.
struct TNoeud {
    QString chemin;
    dev_t rdev;  // the device itself
    dev_t dev;   // the file system of its node, as /proc/locks names it
    ino_t ino;
};

std::optional<TNoeud> noeudDe(const QString& peripherique)
{
    const QString chemin = QFileInfo(peripherique).canonicalFilePath();
    if (chemin.isEmpty()) return std::nullopt;
    struct stat etat {};
    if (::stat(QFile::encodeName(chemin).constData(), &etat) != 0 || !S_ISCHR(etat.st_mode))
        return std::nullopt;
    return TNoeud{chemin, etat.st_rdev, etat.st_dev, etat.st_ino};
}

// ---- Lock files ------------------------------------------------------------

// The names programs give a device's lock: its name under /dev, a "/" made
// "_" (LCK..ttyUSB0, Qt's LCK..pts_3), and lockdev's by device number.
QStringList nomsVerrou(const TNoeud& n)
{
    const QString dev = QStringLiteral("/dev/");
    QString nom = n.chemin.startsWith(dev) ? n.chemin.mid(dev.size()) : QFileInfo(n.chemin).fileName();
    nom.replace(u'/', u'_');
    return {QStringLiteral("LCK..") + nom,
            QString::asprintf("LCK.%03u.%03u", ::major(n.rdev), ::minor(n.rdev))};
}

bool estTexte(const QByteArray& octets)
{
    for (const char c : octets)
        if (!(c >= '0' && c <= '9') && c != ' ' && c != '\n') return false;
    return true;
}

// The process a lock file names: as text, alone on its first line (HDB's
// ten characters, Qt's "pid, program, host" lines), or as the four bytes of
// a binary int (the oldest programs). 0 when it names none.
qint64 pidDuVerrou(const QString& chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) return 0;
    const QByteArray debut = fichier.read(128);
    if (debut.size() == int(sizeof(int)) && !estTexte(debut)) {
        int pid = 0;
        std::memcpy(&pid, debut.constData(), sizeof pid);
        return pid;
    }
    const qsizetype fin = debut.indexOf('\n');
    bool lu = false;
    const qint64 pid = debut.left(fin < 0 ? debut.size() : fin).trimmed().toLongLong(&lu);
    return lu ? pid : 0;
}

// A process another account's may be refused a signal (EPERM): it lives.
bool vivant(qint64 pid)
{
    if (pid <= 0 || pid > INT_MAX) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// ---- /proc/locks -------------------------------------------------------------

// "1: FLOCK  ADVISORY  WRITE 1234 00:05:678 0 EOF": the holder, then the
// node as major:minor (hexadecimal) of its file system and inode number. A
// line "1: -> FLOCK ..." is a process waiting for the lock, not holding it.
bool verrouSur(const QByteArray& ligne, const TNoeud& n, qint64* pid)
{
    const QList<QByteArray> champs = ligne.simplified().split(' ');
    if (champs.size() < 6 || champs[1] == "->") return false;
    const QList<QByteArray> noeud = champs[5].split(':');
    if (noeud.size() != 3) return false;
    bool lus[3] = {};
    const unsigned majeur = noeud[0].toUInt(&lus[0], 16);
    const unsigned mineur = noeud[1].toUInt(&lus[1], 16);
    const qulonglong inode = noeud[2].toULongLong(&lus[2]);
    if (!lus[0] || !lus[1] || !lus[2]) return false;
    if (majeur != ::major(n.dev) || mineur != ::minor(n.dev) || inode != n.ino) return false;
    *pid = champs[4].toLongLong();
    return true;
}

// ---- /proc/<pid>/fd ----------------------------------------------------------

using TDossier = std::unique_ptr<DIR, int (*)(DIR*)>;

TDossier ouvreDossier(const QByteArray& chemin)
{
    return TDossier(::opendir(chemin.constData()), ::closedir);
}

bool estNumero(const char* nom)
{
    if (*nom == '\0') return false;
    for (; *nom; ++nom)
        if (*nom < '0' || *nom > '9') return false;
    return true;
}

// Unix 98 pseudo-terminals: the slaves' majors, and the master's multiplexer
// (/dev/ptmx, /dev/pts/ptmx), which every master descriptor leads to.
constexpr unsigned majeurEsclavesPty = 136;
constexpr unsigned majeursEsclavesPty = 8;
constexpr unsigned majeurPtmx = 5;
constexpr unsigned mineurPtmx = 2;

// The pseudo-terminal's number (N of /dev/pts/N); -1 for any other device.
long numeroPty(dev_t rdev)
{
    const unsigned majeur = ::major(rdev);
    if (majeur < majeurEsclavesPty || majeur >= majeurEsclavesPty + majeursEsclavesPty) return -1;
    return long(majeur - majeurEsclavesPty) * 256 + long(::minor(rdev));
}

// Which pseudo-terminal a master descriptor drives: the kernel says it in
// the descriptor's fdinfo ("tty-index:"). -1 when it does not.
long numeroPtyDuMaitre(const QByteArray& dossierProcessus, const char* descripteur)
{
    QFile infos(QFile::decodeName(dossierProcessus + "/fdinfo/" + descripteur));
    if (!infos.open(QIODevice::ReadOnly)) return -1;
    const QByteArray cle = QByteArrayLiteral("tty-index:");
    for (QByteArray ligne = infos.readLine(); !ligne.isEmpty(); ligne = infos.readLine()) {
        if (!ligne.startsWith(cle)) continue;
        bool lu = false;
        const long numero = ligne.mid(cle.size()).trimmed().toLong(&lu);
        return lu ? numero : -1;
    }
    return -1;
}

struct TVuDansProcessus {
    bool peripherique = false; // a descriptor on the device
    bool maitre = false;       // the master of the device, a pseudo-terminal
};

TVuDansProcessus examineProcessus(const QByteArray& dossierProcessus, const TNoeud& n, long pty)
{
    TVuDansProcessus vu;
    const QByteArray dossierFd = dossierProcessus + "/fd";
    // Another account's process is closed to us (EACCES): nothing to see.
    const TDossier fds = ouvreDossier(dossierFd);
    if (!fds) return vu;
    while (const dirent* e = ::readdir(fds.get())) {
        if (!estNumero(e->d_name)) continue;
        const QByteArray lien = dossierFd + '/' + e->d_name;
        char cible[PATH_MAX];
        const ssize_t longueur = ::readlink(lien.constData(), cible, sizeof cible - 1);
        // Only what leads into /dev is looked at more closely: following a
        // descriptor to a file on a network or FUSE file system may hang.
        if (longueur < 5 || std::strncmp(cible, "/dev/", 5) != 0) continue;
        struct stat etat {};
        if (::stat(lien.constData(), &etat) != 0 || !S_ISCHR(etat.st_mode)) continue;
        if (etat.st_rdev == n.rdev) {
            vu.peripherique = true;
        } else if (pty >= 0 && ::major(etat.st_rdev) == majeurPtmx && ::minor(etat.st_rdev) == mineurPtmx
                   && numeroPtyDuMaitre(dossierProcessus, e->d_name) == pty) {
            vu.maitre = true;
        }
    }
    return vu;
}

} // namespace

TOccupationPort::TOccupationPort()
    : dossiersVerrous{QStringLiteral("/var/lock"), QStringLiteral("/run/lock"), QDir::tempPath()}
{
}

TOccupationPort::TDetenteur TOccupationPort::detenteur(const QString& peripherique) const
{
    for (const auto signe : {&TOccupationPort::parFichierVerrou, &TOccupationPort::parVerrouNoyau,
                             &TOccupationPort::parDescripteur}) {
        const TDetenteur d = (this->*signe)(peripherique);
        if (d.indice != TIndice::eLibre) return d;
    }
    return {};
}

TOccupationPort::TDetenteur TOccupationPort::parFichierVerrou(const QString& peripherique) const
{
    const std::optional<TNoeud> n = noeudDe(peripherique);
    if (!n) return {};
    for (const QString& dossier : dossiersVerrous)
        for (const QString& nom : nomsVerrou(*n)) {
            const qint64 pid = pidDuVerrou(dossier + u'/' + nom);
            if (vivant(pid)) return {TIndice::eFichierVerrou, pid};
        }
    return {};
}

TOccupationPort::TDetenteur TOccupationPort::parVerrouNoyau(const QString& peripherique) const
{
    const std::optional<TNoeud> n = noeudDe(peripherique);
    if (!n) return {};
    QFile verrous(racineProc + QStringLiteral("/locks"));
    if (!verrous.open(QIODevice::ReadOnly)) return {};
    for (QByteArray ligne = verrous.readLine(); !ligne.isEmpty(); ligne = verrous.readLine()) {
        qint64 pid = 0;
        if (verrouSur(ligne, *n, &pid)) return {TIndice::eVerrouNoyau, pid > 0 ? pid : 0};
    }
    return {};
}

TOccupationPort::TDetenteur TOccupationPort::parDescripteur(const QString& peripherique) const
{
    const std::optional<TNoeud> n = noeudDe(peripherique);
    if (!n) return {};
    const QByteArray racine = QFile::encodeName(racineProc);
    const TDossier processus = ouvreDossier(racine);
    if (!processus) return {};
    const long pty = numeroPty(n->rdev);
    while (const dirent* e = ::readdir(processus.get())) {
        if (!estNumero(e->d_name)) continue;
        const TVuDansProcessus vu = examineProcessus(racine + '/' + e->d_name, *n, pty);
        if (vu.peripherique && !vu.maitre) return {TIndice::eDescripteur, QByteArray(e->d_name).toLongLong()};
    }
    return {};
}
