#include "link/TGardeLigne.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// What a program that uses the line relies on: speed, character format,
// and the input, output and local processing.
bool memesReglages(const termios& a, const termios& b)
{
    return a.c_cflag == b.c_cflag && a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag
           && a.c_lflag == b.c_lflag && ::cfgetispeed(&a) == ::cfgetispeed(&b)
           && ::cfgetospeed(&a) == ::cfgetospeed(&b);
}

} // namespace

TGardeLigne::TGardeLigne()
    : reglages_(std::make_unique<termios>())
{
}

TGardeLigne::~TGardeLigne()
{
    rend();
}

TGardeLigne::TPrise TGardeLigne::prend(const QString& peripherique)
{
    rend();
    // Without O_NONBLOCK, a line whose carrier is down would hold the open.
    const int fd = ::open(QFile::encodeName(peripherique).constData(),
                          O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == EBUSY ? TPrise::eOccupee : TPrise::eImpossible;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int erreur = errno;
        ::close(fd);
        return erreur == EWOULDBLOCK ? TPrise::eOccupee : TPrise::eImpossible;
    }
    if (::tcgetattr(fd, reglages_.get()) != 0) {
        ::close(fd);
        return TPrise::eImpossible;
    }
    modemLu_ = ::ioctl(fd, TIOCMGET, &lignesModem_) == 0;
    fd_ = fd;
    return TPrise::ePrise;
}

bool TGardeLigne::rend()
{
    if (fd_ < 0) return true;
    bool rendu = ::tcsetattr(fd_, TCSANOW, reglages_.get()) == 0;
    // tcsetattr succeeds when any of the changes took: read them back.
    termios relu {};
    rendu = rendu && ::tcgetattr(fd_, &relu) == 0 && memesReglages(relu, *reglages_);
    if (modemLu_) {
        int lignes = 0;
        rendu = ::ioctl(fd_, TIOCMSET, &lignesModem_) == 0 && rendu;
        rendu = rendu && ::ioctl(fd_, TIOCMGET, &lignes) == 0
                && (lignes & (TIOCM_DTR | TIOCM_RTS)) == (lignesModem_ & (TIOCM_DTR | TIOCM_RTS));
    }
    ::close(fd_);
    fd_ = -1;
    modemLu_ = false;
    return rendu;
}
