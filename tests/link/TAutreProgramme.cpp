/*
 * Runs a child process that opens a pseudo-terminal line as another program would, sets it raw at
 * 115200 8N1, optionally takes an exclusive flock on it, and reports over a pipe. The constructor
 * forks, then reads the child's ready pair and the line's starting state. While running, the child
 * keeps what the line receives and notes any change to its settings. termine closes the order pipe
 * to stop the child, reads the final state, the change flag and the bytes, and then waits for the
 * child, killing it first if the report fell short.
 */
#include "TAutreProgramme.h"

#include "TPtyBrut.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child's descriptors, in place once it has started.
constexpr int fdLigne = 3;
constexpr int fdOrdre = 4;
constexpr int fdRapport = 5;

// At most this many received bytes are kept, and termine treats a report claiming more as broken.
constexpr std::size_t tailleLus = 4096;
// How often the child looks at its line's settings.
constexpr int intervalleMs = 2;

// Writes all n bytes, retrying after a signal interruption; any error or zero-byte write gives
// false.
bool ecritTout(int fd, const void* octets, std::size_t n)
{
    const auto* p = static_cast<const char*>(octets);
    while (n > 0) {
        const ssize_t fait = ::write(fd, p, n);
        if (fait < 0 && errno == EINTR) continue;
        if (fait <= 0) return false;
        p += fait;
        n -= static_cast<std::size_t>(fait);
    }
    return true;
}

// Waits at most 5 s for each piece: a child that went wrong never holds the
// test.
bool litTout(int fd, void* octets, std::size_t n)
{
    auto* p = static_cast<char*>(octets);
    while (n > 0) {
        pollfd attente{fd, POLLIN, 0};
        if (::poll(&attente, 1, 5000) <= 0) return false;
        const ssize_t lu = ::read(fd, p, n);
        // An interrupted read goes round again and polls afresh.
        if (lu < 0 && errno == EINTR) continue;
        if (lu <= 0) return false;
        p += lu;
        n -= static_cast<std::size_t>(lu);
    }
    return true;
}

// The settings are taken as tcgetattr leaves them; the modem bits record errno when TIOCMGET
// fails, 0 otherwise.
TAutreProgramme::TLigne etatLigne(int fd)
{
    TAutreProgramme::TLigne l;
    ::tcgetattr(fd, &l.reglages);
    l.modemLu = ::ioctl(fd, TIOCMGET, &l.modem) == 0;
    l.erreurModem = l.modemLu ? 0 : errno;
    return l;
}

// Reports a failed step as {-step, errno}, which the constructor tells from the ready pair {1, 0}
// by its first value. errno is saved before writing can change it, and steps before the
// descriptors move pass the pipe's own number.
[[noreturn]] void echec(int etape, int rapport = fdRapport)
{
    const int erreur = errno;
    const int message[2] = {-etape, erreur};
    ecritTout(rapport, message, sizeof message);
    ::_exit(1);
}

// The child's descriptors moved to 3, 4, 5 and every other one closed: it
// must not keep the test's own pseudo-terminals, whose master would make it
// their far end rather than a user of the line.
void ranges(int ligne, int ordre, int rapport)
{
    // Copying above 100 first keeps dup2 from overwriting one source with another when an original
    // already sits at 3, 4 or 5.
    const int hauts[3] = {::fcntl(ligne, F_DUPFD, 100), ::fcntl(ordre, F_DUPFD, 100),
                          ::fcntl(rapport, F_DUPFD, 100)};
    if (hauts[0] < 0 || hauts[1] < 0 || hauts[2] < 0) ::_exit(2);
    if (::dup2(hauts[0], fdLigne) < 0 || ::dup2(hauts[1], fdOrdre) < 0 || ::dup2(hauts[2], fdRapport) < 0)
        ::_exit(2);
    ::close_range(fdRapport + 1, ~0U, 0);
}

// Only what is safe after a fork in a threaded process: system calls.
[[noreturn]] void enfant(const char* chemin, TAutreProgramme::TVerrou verrou, int ordre, int rapport)
{
    const int ligne = ::open(chemin, O_RDWR | O_NOCTTY);
    if (ligne < 0) echec(1, rapport);
    ranges(ligne, ordre, rapport);
    termios t{};
    if (::tcgetattr(fdLigne, &t) != 0) echec(2);
    ::cfmakeraw(&t);
    ::cfsetspeed(&t, B115200);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    if (::tcsetattr(fdLigne, TCSANOW, &t) != 0) echec(3);
    // A lock already held on the line fails step 4.
    if (verrou == TAutreProgramme::TVerrou::flock && ::flock(fdLigne, LOCK_EX | LOCK_NB) != 0) echec(4);
    const TAutreProgramme::TLigne debut = etatLigne(fdLigne);
    // The ready pair is followed by the starting state, which the constructor reads into debut_.
    const int pret[2] = {1, 0};
    if (!ecritTout(fdRapport, pret, sizeof pret) || !ecritTout(fdRapport, &debut, sizeof debut)) ::_exit(4);

    // Once the buffer is full, reads ask for zero bytes and get nothing, so later bytes stay on
    // the line.
    static char lus[tailleLus];
    std::size_t n = 0;
    const auto lit = [&n] {
        const ssize_t lu = ::read(fdLigne, lus + n, tailleLus - n);
        if (lu > 0) n = std::min(tailleLus, n + static_cast<std::size_t>(lu));
        return lu > 0;
    };
    // The line is no longer watched once its far end has gone.
    int surveillee = fdLigne;
    int changee = 0;
    for (;;) {
        pollfd attentes[2] = {{surveillee, POLLIN, 0}, {fdOrdre, POLLIN, 0}};
        // The short timeout makes the settings be looked at every 2 ms even when nothing arrives.
        if (::poll(attentes, 2, intervalleMs) < 0) {
            if (errno == EINTR) continue;
            ::_exit(5);
        }
        termios maintenant{};
        // changee stays 1 once any look differs from the start, even if the settings are later put
        // back.
        if (::tcgetattr(fdLigne, &maintenant) == 0 && !memeLigne(maintenant, debut.reglages)) changee = 1;
        if ((attentes[0].revents & POLLIN) != 0) lit();
        else if (attentes[0].revents != 0) surveillee = -1;
        // Any event on the order pipe, including end-of-file when the parent closes it, ends the
        // loop.
        if (attentes[1].revents != 0) break;
    }
    // What came just before the end is read too.
    for (pollfd reste{fdLigne, POLLIN, 0}; ::poll(&reste, 1, 0) > 0 && (reste.revents & POLLIN) != 0 && lit();)
        reste.revents = 0;
    const TAutreProgramme::TLigne finLigne = etatLigne(fdLigne);
    const std::size_t taille = n;
    // termine reads these in the same order: end state, change flag, size, bytes.
    if (!ecritTout(fdRapport, &finLigne, sizeof finLigne) || !ecritTout(fdRapport, &changee, sizeof changee)
        || !ecritTout(fdRapport, &taille, sizeof taille)
        || !ecritTout(fdRapport, lus, n))
        ::_exit(6);
    ::_exit(0);
}

} // namespace

TAutreProgramme::TAutreProgramme(const QString& chemin, TVerrou verrou)
{
    const QByteArray nom = QFile::encodeName(chemin);
    int ordre[2];
    int rapport[2];
    if (::pipe2(ordre, O_CLOEXEC) != 0) return;
    if (::pipe2(rapport, O_CLOEXEC) != 0) {
        ::close(ordre[0]);
        ::close(ordre[1]);
        return;
    }
    pid_ = ::fork();
    // enfant never returns, so what follows runs only in the parent.
    if (pid_ == 0) enfant(nom.constData(), verrou, ordre[0], rapport[1]);
    ::close(ordre[0]);
    ::close(rapport[1]);
    ordre_ = ordre[1];
    rapport_ = rapport[0];
    if (pid_ < 0) {
        erreur_ = QStringLiteral("fork impossible");
        ::close(ordre_);
        ::close(rapport_);
        return;
    }
    int annonce[2] = {};
    // A missing or late answer, a failed step and the ready pair are told apart here.
    if (!litTout(rapport_, annonce, sizeof annonce)) {
        erreur_ = QStringLiteral("l'enfant n'a rien dit");
    } else if (annonce[0] != 1) {
        erreur_ = QStringLiteral("étape %1 : %2")
                      .arg(QString::number(-annonce[0]), QString::fromLocal8Bit(std::strerror(annonce[1])));
    } else {
        pret_ = litTout(rapport_, &debut_, sizeof debut_);
    }
}

TAutreProgramme::~TAutreProgramme()
{
    termine();
}

TAutreProgramme::TRapport TAutreProgramme::termine()
{
    TRapport r;
    // An earlier call sets pid_ to -1, so a second one, such as the destructor's, returns an empty
    // report.
    if (pid_ <= 0) return r;
    ::close(ordre_);
    ordre_ = -1;
    std::size_t taille = 0;
    r.debut = debut_;
    int changee = 0;
    if (pret_ && litTout(rapport_, &r.fin, sizeof r.fin) && litTout(rapport_, &changee, sizeof changee)
        && litTout(rapport_, &taille, sizeof taille) && taille <= tailleLus) {
        r.changee = changee != 0;
        r.lus.resize(static_cast<qsizetype>(taille));
        r.complet = litTout(rapport_, r.lus.data(), taille);
    }
    ::close(rapport_);
    rapport_ = -1;
    // A short report means the child may still be running or blocked, so it is killed before the
    // wait.
    if (!r.complet) ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return r;
}

bool memeLigne(const termios& a, const termios& b)
{
    // The control characters in c_cc are not compared.
    return a.c_cflag == b.c_cflag && a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag
           && ::cfgetispeed(&a) == ::cfgetispeed(&b) && ::cfgetospeed(&a) == ::cfgetospeed(&b);
}

// Puts the line in a usual cooked terminal mode at 115200 8N1 and returns the settings as read
// back from it.
termios ligneCuisinee(const TPtyBrut& ligne)
{
    termios t{};
    EXPECT_TRUE(ligne.etat(&t));
    ::cfsetspeed(&t, B115200);
    t.c_cflag = (t.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB)) | CS8 | CREAD | HUPCL;
    t.c_iflag = ICRNL | IXON;
    t.c_oflag = OPOST | ONLCR;
    t.c_lflag = ISIG | ICANON | ECHO | ECHOE | IEXTEN;
    EXPECT_TRUE(ligne.regle(t));
    EXPECT_TRUE(ligne.etat(&t));
    return t;
}
