#pragma once

#include <QString>
#include <QStringList>

// Whether another process has a serial device, as far as this account can
// see without opening it. Many programs open a port plainly, with neither
// exclusive mode nor lock file: opening the device after them would succeed,
// and whatever then wrote on their line or changed its settings would do so
// under them. So before a port is probed, every sign the system gives is
// looked at:
//   - a lock file (/var/lock/LCK..ttyUSB0, lockdev's LCK.188.000, Qt's
//     LCK..pts_3) whose process is alive;
//   - a flock or a record lock on the device node (/proc/locks);
//   - a descriptor on the device in a process this account may look into
//     (/proc/<pid>/fd, compared by device number, so that any name of the
//     device counts).
// A pseudo-terminal's slave held by the process that holds its master is no
// sign: that process is the far end of the line (a simulated instrument,
// socat), which keeps the slave open so as not to see a hang-up whenever a
// program closes the port.
class TOccupationPort {
public:
    enum class TIndice {
        eLibre,         // no sign seen
        eFichierVerrou, // a lock file whose process lives
        eVerrouNoyau,   // a lock on the device node
        eDescripteur,   // a process has the device open
    };
    struct TDetenteur {
        TIndice indice = TIndice::eLibre;
        // The process, when the sign names one (0 otherwise).
        qint64 pid = 0;
    };

    TOccupationPort();

    // The first sign, in the order above; eLibre as well for a path that is
    // no character device (nothing can hold it; opening it will fail).
    TDetenteur detenteur(const QString& peripherique) const;

    // Each sign on its own.
    TDetenteur parFichierVerrou(const QString& peripherique) const;
    TDetenteur parVerrouNoyau(const QString& peripherique) const;
    TDetenteur parDescripteur(const QString& peripherique) const;

    // Where lock files are looked for: /var/lock and /run/lock (usually one
    // folder under two names), and the temporary folder, where Qt's serial
    // ports put theirs when those are closed to the user.
    QStringList dossiersVerrous;
    // The process file system: its process folders and its "locks".
    QString racineProc = QStringLiteral("/proc");
};
