/*
 * Holds one master descriptor, opened raw and non-blocking in the constructor; ok() is true while
 * it is open. With a link path, the slave is reached through that link. raccroche, also run by the
 * destructor, removes the link and closes the master, after which every read and write fails.
 */
#include "TPtyBrut.h"

#include "Attente.h"

#include <QFile>

#include <utility>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

TPtyBrut::TPtyBrut(QString lien)
    : lien_(std::move(lien))
{
    // On any failure maitre_ stays -1 and ok() is false.
    const int fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    if (::grantpt(fd) != 0 || ::unlockpt(fd) != 0) {
        ::close(fd);
        return;
    }
    // Raw from the start: no echo, no line editing, whatever the program does.
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    esclave_ = QString::fromLocal8Bit(::ptsname(fd));
    maitre_ = fd;
    if (!lien_.isEmpty()) {
        // Whatever already stands at the link path is removed first, because QFile::link does not
        // replace it.
        QFile::remove(lien_);
        // If the link cannot be made, the pty is hung up, so ok() is false.
        if (!QFile::link(esclave_, lien_)) raccroche();
        esclave_ = lien_;
    }
}

TPtyBrut::~TPtyBrut()
{
    raccroche();
}

void TPtyBrut::ecrit(const QByteArray& octets) const
{
    qsizetype fait = 0;
    while (fait < octets.size()) {
        const auto n = ::write(maitre_, octets.constData() + fait,
                               static_cast<std::size_t>(octets.size() - fait));
        // The master is non-blocking, so EAGAIN and EINTR only retry, in a busy loop; any other
        // error drops the rest of the bytes.
        if (n < 0 && errno != EAGAIN && errno != EINTR) return;
        if (n > 0) fait += n;
    }
}

QByteArray TPtyBrut::lit() const
{
    QByteArray recu;
    char tampon[512];
    for (;;) {
        const auto n = ::read(maitre_, tampon, sizeof tampon);
        // Stops on EAGAIN once nothing is waiting, and also on an error or end of file.
        if (n <= 0) break;
        recu.append(tampon, n);
    }
    return recu;
}

QByteArray TPtyBrut::litAuMoins(qsizetype n) const
{
    QByteArray recu;
    attendQue([&] {
        recu += lit();
        // Bytes gathered in earlier passes are kept, so n counts everything received since the
        // call began.
        return recu.size() >= n;
    });
    return recu;
}

bool TPtyBrut::reglages(unsigned* vitesse, unsigned* cflag, unsigned* iflag) const
{
    termios t{};
    if (::tcgetattr(maitre_, &t) != 0) return false;
    *vitesse = ::cfgetospeed(&t);
    *cflag = t.c_cflag;
    *iflag = t.c_iflag;
    return true;
}

bool TPtyBrut::etat(termios* t) const
{
    return ::tcgetattr(maitre_, t) == 0;
}

bool TPtyBrut::regle(const termios& t) const
{
    return ::tcsetattr(maitre_, TCSANOW, &t) == 0;
}

void TPtyBrut::raccroche()
{
    // The link goes even when the master is already closed.
    if (!lien_.isEmpty()) QFile::remove(lien_);
    if (maitre_ < 0) return;
    ::close(maitre_);
    maitre_ = -1;
}
