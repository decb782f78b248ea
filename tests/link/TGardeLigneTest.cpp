// The guard a probe holds a port with, on real pseudo-terminals: the line
// given back as it was, the flock that other programs see, the flock of
// another program respected.
#include "link/TGardeLigne.h"

#include "TAutreProgramme.h"
#include "TPtyBrut.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using TPrise = TGardeLigne::TPrise;

namespace {

// What a careless program does: the instrument's speed and format, raw,
// through a descriptor of its own that it closes without putting anything
// back.
void changeLaLigne(const QString& chemin)
{
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    termios t{};
    ASSERT_EQ(::tcgetattr(fd, &t), 0);
    ::cfmakeraw(&t);
    ::cfsetspeed(&t, B9600);
    t.c_cflag = (t.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS7 | PARENB | PARODD;
    ASSERT_EQ(::tcsetattr(fd, TCSANOW, &t), 0);
    ::close(fd);
}

// Whether the device tells its modem lines, as the system answers.
bool aDesLignesModem(const QString& chemin)
{
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    int lignes = 0;
    const bool lu = fd >= 0 && ::ioctl(fd, TIOCMGET, &lignes) == 0;
    if (fd >= 0) ::close(fd);
    return lu;
}

TEST(TGardeLigne, RendLaLigneCommeElleEtait)
{
    QTemporaryDir dossier;
    TPtyBrut ligne(dossier.filePath(u"ligne"_s));
    ASSERT_TRUE(ligne.ok());
    const termios avant = ligneCuisinee(ligne);

    TGardeLigne garde;
    ASSERT_EQ(garde.prend(ligne.esclave()), TPrise::ePrise);
    EXPECT_TRUE(garde.tenue());
    // A pseudo-terminal has no modem lines: nothing of them is taken to be
    // known, nor put back.
    EXPECT_EQ(garde.lignesModemLues(), aDesLignesModem(ligne.esclave()));
    changeLaLigne(ligne.esclave());
    termios pendant{};
    ASSERT_TRUE(ligne.etat(&pendant));
    ASSERT_FALSE(memeLigne(pendant, avant)) << "the line was changed under the guard";

    EXPECT_TRUE(garde.rend());
    EXPECT_FALSE(garde.tenue());
    termios apres{};
    ASSERT_TRUE(ligne.etat(&apres));
    EXPECT_TRUE(memeLigne(apres, avant));
    EXPECT_EQ(::cfgetospeed(&apres), speed_t(B115200));
    EXPECT_TRUE(garde.rend()) << "nothing held, nothing to give back";
}

// While the guard holds a port, a careful program sees it held; a port whose
// flock another program holds is not taken, and that program's line is left
// alone; a path that leads nowhere is not taken either.
TEST(TGardeLigne, UnFlockDitQueLePortEstTenu)
{
    QTemporaryDir dossier;
    TPtyBrut ligne(dossier.filePath(u"ligne"_s));
    ASSERT_TRUE(ligne.ok());
    {
        TGardeLigne garde;
        ASSERT_EQ(garde.prend(ligne.esclave()), TPrise::ePrise);
        TAutreProgramme prudent(ligne.esclave(), TAutreProgramme::TVerrou::flock);
        EXPECT_FALSE(prudent.pret()) << "its flock is refused";
    }

    TAutreProgramme autre(ligne.esclave(), TAutreProgramme::TVerrou::flock);
    ASSERT_TRUE(autre.pret()) << autre.erreur().toStdString();
    TGardeLigne garde;
    EXPECT_EQ(garde.prend(ligne.esclave()), TPrise::eOccupee);
    EXPECT_FALSE(garde.tenue());
    const TAutreProgramme::TRapport rapport = autre.termine();
    ASSERT_TRUE(rapport.complet);
    EXPECT_FALSE(rapport.changee);
    EXPECT_TRUE(memeLigne(rapport.fin.reglages, rapport.debut.reglages));

    EXPECT_EQ(garde.prend(dossier.filePath(u"absent"_s)), TPrise::eImpossible);
    EXPECT_FALSE(garde.tenue());
}

} // namespace
