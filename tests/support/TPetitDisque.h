#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdlib>

#include <unistd.h>

// A real small file system (tmpfs) mounted on a folder of the test's, for
// what a full disk does; unmounted when the object goes. Mounting needs root:
// monte() says whether it could, and the test skips otherwise.
class TPetitDisque {
public:
    bool monte(const QString& dossier, int kio)
    {
        dossier_ = QFile::encodeName(dossier);
        const QByteArray commande =
            "mount -t tmpfs -o size=" + QByteArray::number(kio) + "k tmpfs '" + dossier_ + "' 2>/dev/null";
        monte_ = ::geteuid() == 0 && std::system(commande.constData()) == 0;
        return monte_;
    }

    ~TPetitDisque()
    {
        if (monte_) (void)std::system(("umount -l '" + dossier_ + "'").constData());
    }

private:
    QByteArray dossier_;
    bool monte_ = false;
};
