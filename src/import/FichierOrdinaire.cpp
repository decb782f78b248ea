#include "import/FichierOrdinaire.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a path leads to when it is no regular file; empty when it is one.
QString raisonType(mode_t mode)
{
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return QStringLiteral("c'est un dossier");
    if (S_ISFIFO(mode)) return QStringLiteral("c'est un tube nommé, pas un fichier ordinaire");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("c'est un périphérique, pas un fichier ordinaire");
    if (S_ISSOCK(mode)) return QStringLiteral("c'est une socket, pas un fichier ordinaire");
    return QStringLiteral("ce n'est pas un fichier ordinaire");
}

QString raisonErreur(int erreur)
{
    if (erreur == ENOENT || erreur == ENOTDIR) return QStringLiteral("il n'existe pas");
    if (erreur == EACCES || erreur == EPERM) return QStringLiteral("l'accès en lecture est refusé");
    return QStringLiteral("il ne peut pas être lu (%1)").arg(qt_error_string(erreur));
}

// Closes the descriptor on every way out.
class TDescripteur {
public:
    explicit TDescripteur(int fd) : fd_(fd) {}
    ~TDescripteur()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    TDescripteur(const TDescripteur&) = delete;
    TDescripteur& operator=(const TDescripteur&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Up to tailleMax + 1 bytes, whatever the size said: a file may grow while read.
QString lisTout(int fd, qint64 taille, qint64 tailleMax, QByteArray& octets)
{
    octets.resize(static_cast<qsizetype>(std::min(taille, tailleMax) + 1));
    qsizetype lus = 0;
    for (;;) {
        if (lus == octets.size()) {
            if (lus > tailleMax) break;
            octets.resize(static_cast<qsizetype>(std::min<qint64>(2 * octets.size(), tailleMax + 1)));
        }
        const ssize_t n = ::read(fd, octets.data() + lus, static_cast<size_t>(octets.size() - lus));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int erreur = errno;
            octets.clear();
            return raisonErreur(erreur);
        }
        if (n == 0) break;
        lus += n;
    }
    octets.resize(lus);
    return {};
}

} // namespace

TExamenFichier examineFichier(const QString& chemin)
{
    TExamenFichier examen;
    const QByteArray nom = QFile::encodeName(chemin);
    struct stat lien {};
    struct stat cible {};
    if (::lstat(nom.constData(), &lien) != 0 || ::stat(nom.constData(), &cible) != 0) {
        examen.raison = raisonErreur(errno);
        return examen;
    }
    examen.lien = S_ISLNK(lien.st_mode);
    examen.raison = raisonType(cible.st_mode);
    return examen;
}

TContenuFichier lisFichierExamine(const QString& chemin, const TExamenFichier& examen, qint64 tailleMax)
{
    TContenuFichier contenu;
    if (!examen.raison.isEmpty()) {
        contenu.raison = examen.raison;
        return contenu;
    }
    // Without O_NONBLOCK, a named pipe put in the file's place would hold
    // open() until a writer came; without O_NOFOLLOW, a link put in place of
    // a path that was none would be followed past the examination.
    const int drapeaux = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (examen.lien ? 0 : O_NOFOLLOW);
    const TDescripteur fichier(::open(QFile::encodeName(chemin).constData(), drapeaux));
    if (fichier.fd() < 0) {
        contenu.raison =
            errno == ELOOP ? QStringLiteral("il a été remplacé pendant son ouverture") : raisonErreur(errno);
        return contenu;
    }
    struct stat ouvert {};
    if (::fstat(fichier.fd(), &ouvert) != 0) {
        contenu.raison = raisonErreur(errno);
        return contenu;
    }
    contenu.raison = raisonType(ouvert.st_mode);
    if (!contenu.raison.isEmpty()) return contenu;
    contenu.taille = ouvert.st_size;
    if (contenu.taille > tailleMax) return contenu;
    contenu.raison = lisTout(fichier.fd(), contenu.taille, tailleMax, contenu.octets);
    return contenu;
}

TContenuFichier lisFichierOrdinaire(const QString& chemin, qint64 tailleMax)
{
    return lisFichierExamine(chemin, examineFichier(chemin), tailleMax);
}
