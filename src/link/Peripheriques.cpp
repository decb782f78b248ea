/*
 * Maps COM numbers to Linux device names through three blocks of 16, and classifies a path with
 * stat, the kernel's tty driver table, sysfs and access, without opening it. accesPeripherique
 * chains the checks: a character device, owned by a serial or pty-slave driver, with a UART behind
 * it, then either readable and writable, or refused with an errno that proves it exists.
 */
#include "link/Peripheriques.h"

#include <QFile>
#include <QTextStream>

#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

struct TPlage {
    int premier;
    const char* prefixe;
};

// Each block starts at its first COM number: COM1, COM17 and COM33.
constexpr TPlage plages[] = {{1, "/dev/ttyS"}, {17, "/dev/ttyUSB"}, {33, "/dev/ttyACM"}};
constexpr int portsParPlage = 16;

// A line of /proc/tty/drivers: "usbserial /dev/ttyUSB 188 0-511 serial".
bool pilotePrendLeNumero(const QStringList& champs, unsigned majeur, unsigned mineur)
{
    if (champs.size() < 5) return false;
    const QString& type = champs[4];
    if (type != QLatin1String("serial") && type != QLatin1String("pty:slave")) return false;
    if (champs[2].toUInt() != majeur) return false;
    // A single minor such as "64" has one part, which then serves as both bounds.
    const QStringList bornes = champs[3].split(QLatin1Char('-'));
    const unsigned bas = bornes.front().toUInt();
    const unsigned haut = bornes.back().toUInt();
    return mineur >= bas && mineur <= haut;
}

bool piloteDeLigne(dev_t numero)
{
    QFile pilotes(QStringLiteral("/proc/tty/drivers"));
    // Without the table nothing tells a line from another device: the open
    // will.
    if (!pilotes.open(QIODevice::ReadOnly | QIODevice::Text)) return true;
    QTextStream lecture(&pilotes);
    QString ligne;
    // simplified collapses the column padding, so split gives one field per column.
    while (lecture.readLineInto(&ligne))
        if (pilotePrendLeNumero(ligne.simplified().split(QLatin1Char(' ')), major(numero), minor(numero)))
            return true;
    return false;
}

// The serial core tells in sysfs the UART it found; 0 is none.
bool sansUart(dev_t numero)
{
    QFile type(QStringLiteral("/sys/dev/char/%1:%2/type").arg(major(numero)).arg(minor(numero)));
    // When there is no type file, the device is taken to have a UART.
    if (!type.open(QIODevice::ReadOnly)) return false;
    return type.readAll().trimmed() == "0";
}

QString groupeQuiPeutOuvrir(const struct stat& infos)
{
    const bool groupeLitEtEcrit = (infos.st_mode & S_IRGRP) != 0 && (infos.st_mode & S_IWGRP) != 0;
    // Only a group with both read and write helps, and root's group 0 does not; an unknown gid
    // also gives an empty name.
    if (!groupeLitEtEcrit || infos.st_gid == 0) return {};
    const group* g = ::getgrgid(infos.st_gid);
    return g != nullptr ? QString::fromLocal8Bit(g->gr_name) : QString();
}

} // namespace

QString peripheriqueParDefaut(int numero)
{
    for (const TPlage& plage : plages) {
        // COM20: 19 is past the ttyS block, and 3 fits the ttyUSB block, giving /dev/ttyUSB3.
        const int rang = numero - plage.premier;
        if (rang >= 0 && rang < portsParPlage)
            return QLatin1String(plage.prefixe) + QString::number(rang);
    }
    return {};
}

TPlageNumeros plageDuPeripherique(const QString& chemin)
{
    for (const TPlage& plage : plages) {
        const QLatin1String prefixe(plage.prefixe);
        bool nombre = false;
        // The rest of the name must read as a whole number, so /dev/ttyUSB3 gives 17 to 32.
        if (chemin.startsWith(prefixe)) chemin.mid(prefixe.size()).toInt(&nombre);
        if (nombre) return {plage.premier, plage.premier + portsParPlage - 1};
    }
    return {1, 3 * portsParPlage};
}

bool erreurSignalePortPresent(int erreur)
{
    return erreur == EBUSY || erreur == EACCES || erreur == EPERM;
}

TAccesPeripherique accesPeripherique(const QString& chemin)
{
    TAccesPeripherique acces;
    if (chemin.isEmpty()) return acces;
    const QByteArray nom = QFile::encodeName(chemin);
    struct stat infos {};
    if (::stat(nom.constData(), &infos) != 0 || !S_ISCHR(infos.st_mode)) return acces;
    if (!piloteDeLigne(infos.st_rdev) || sansUart(infos.st_rdev)) return acces;
    acces.groupe = groupeQuiPeutOuvrir(infos);
    if (::access(nom.constData(), R_OK | W_OK) == 0)
        acces.presence = TPresence::eAccessible;
    else if (erreurSignalePortPresent(errno))
        acces.presence = TPresence::eRefuse;
    return acces;
}

QString nomUtilisateur()
{
    if (const passwd* p = ::getpwuid(::getuid()); p != nullptr) return QString::fromLocal8Bit(p->pw_name);
    return qEnvironmentVariable("USER");
}
