// Who holds a port, seen without opening it, on real pseudo-terminals: a
// child process that opened one plainly, one that took a flock on it, lock
// files of every form, and the far end of a line, which keeps its slave open.
#include "link/TOccupationPort.h"
#include "sim/TSimulateur.h"

#include "TAutreProgramme.h"
#include "TPtyBrut.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using TIndice = TOccupationPort::TIndice;

namespace {

class TOccupationPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ligne_.ok());
        // Only the lock files a test writes count.
        occupation_.dossiersVerrous = {verrous_.path()};
    }

    QString peripherique() const { return QFileInfo(ligne_.esclave()).canonicalFilePath(); }

    QTemporaryDir dossier_;
    QTemporaryDir verrous_;
    TPtyBrut ligne_{dossier_.filePath(u"ligne"_s)};
    TOccupationPort occupation_;
};

// A process that has ended: its number names nobody now.
pid_t pidFini()
{
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

TEST_F(TOccupationPortTest, UnProgrammeQuiOuvreLePortSimplementEstVu)
{
    EXPECT_EQ(occupation_.detenteur(ligne_.esclave()).indice, TIndice::eLibre) << "the test holds the master only";
    {
        TAutreProgramme autre(ligne_.esclave());
        ASSERT_TRUE(autre.pret()) << autre.erreur().toStdString();
        // By its link and by the device itself.
        for (const QString& nom : {ligne_.esclave(), peripherique()}) {
            const TOccupationPort::TDetenteur d = occupation_.detenteur(nom);
            EXPECT_EQ(d.indice, TIndice::eDescripteur) << nom.toStdString();
            EXPECT_EQ(d.pid, autre.pid());
        }
        EXPECT_EQ(occupation_.parFichierVerrou(ligne_.esclave()).indice, TIndice::eLibre);
        EXPECT_EQ(occupation_.parVerrouNoyau(ligne_.esclave()).indice, TIndice::eLibre);
        EXPECT_TRUE(autre.termine().complet);
    }
    EXPECT_EQ(occupation_.detenteur(ligne_.esclave()).indice, TIndice::eLibre) << "gone with it";
}

TEST_F(TOccupationPortTest, UnFlockSurLePeripheriqueEstVu)
{
    TAutreProgramme autre(ligne_.esclave(), TAutreProgramme::TVerrou::flock);
    ASSERT_TRUE(autre.pret()) << autre.erreur().toStdString();
    const TOccupationPort::TDetenteur d = occupation_.parVerrouNoyau(ligne_.esclave());
    EXPECT_EQ(d.indice, TIndice::eVerrouNoyau);
    EXPECT_EQ(d.pid, autre.pid());
    EXPECT_EQ(occupation_.detenteur(ligne_.esclave()).indice, TIndice::eVerrouNoyau);
    EXPECT_TRUE(autre.termine().complet);
    EXPECT_EQ(occupation_.parVerrouNoyau(ligne_.esclave()).indice, TIndice::eLibre);
}

// A lock file counts while the process it names lives, whatever the form
// its program wrote it in.
TEST_F(TOccupationPortTest, UnFichierVerrouCompteTantQueSonProcessusVit)
{
    struct stat etat {};
    ASSERT_EQ(::stat(QFile::encodeName(peripherique()).constData(), &etat), 0);
    const QString parNom = u"LCK.."_s + peripherique().mid(5).replace(u'/', u'_');
    const QString parNumero = QString::asprintf("LCK.%03u.%03u", ::major(etat.st_rdev), ::minor(etat.st_rdev));
    const pid_t vivant = ::getpid();
    const pid_t mort = pidFini();
    const int binaire = vivant;
    struct TCas {
        const char* forme;
        QString nom;
        QByteArray contenu;
        TIndice attendu;
    };
    const TCas cas[] = {
        {"HDB", parNom, QByteArray::number(vivant).rightJustified(10, ' ') + '\n', TIndice::eFichierVerrou},
        {"Qt", parNom, QByteArray::number(vivant) + "\nlumko\nhote\n", TIndice::eFichierVerrou},
        {"binaire", parNom, QByteArray(reinterpret_cast<const char*>(&binaire), sizeof binaire),
         TIndice::eFichierVerrou},
        {"par numéro", parNumero, QByteArray::number(vivant).rightJustified(10, ' ') + '\n', TIndice::eFichierVerrou},
        {"processus fini", parNom, QByteArray::number(mort).rightJustified(10, ' ') + '\n', TIndice::eLibre},
        {"illisible", parNom, "pas un numéro\n", TIndice::eLibre},
        {"vide", parNom, QByteArray(), TIndice::eLibre},
        {"autre port", u"LCK..ttyUSB9"_s, QByteArray::number(vivant) + '\n', TIndice::eLibre},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.forme);
        QTemporaryDir dossier;
        occupation_.dossiersVerrous = {verrous_.path(), dossier.path()};
        QFile f(dossier.filePath(c.nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(c.contenu) == c.contenu.size());
        f.close();
        const TOccupationPort::TDetenteur d = occupation_.detenteur(ligne_.esclave());
        EXPECT_EQ(d.indice, c.attendu);
        if (c.attendu != TIndice::eLibre) {
            EXPECT_EQ(d.pid, vivant);
        }
    }
}

// The far end of a pseudo-terminal keeps its slave open, as the simulator
// does, so as not to see a hang-up when a program closes the port: that is
// no program using the port. A program that opens the simulator's line is.
TEST_F(TOccupationPortTest, LeBoutDistantDUnPseudoTerminalNeLeTientPas)
{
    const int esclave = ::open(QFile::encodeName(peripherique()).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(esclave, 0);
    EXPECT_EQ(occupation_.detenteur(ligne_.esclave()).indice, TIndice::eLibre);
    ::close(esclave);

    const QString lien = dossier_.filePath(u"instrument"_s);
    TSimulateur sim;
    ASSERT_TRUE(sim.demarre(lien.toStdString())) << sim.erreur();
    EXPECT_EQ(occupation_.detenteur(lien).indice, TIndice::eLibre);
    TAutreProgramme autre(lien);
    ASSERT_TRUE(autre.pret()) << autre.erreur().toStdString();
    EXPECT_EQ(occupation_.detenteur(lien).pid, autre.pid());
}

// A process that holds the masters of other pseudo-terminals is not the far
// end of this one: the kernel says which line each master drives.
TEST_F(TOccupationPortTest, LeMaitreDUnAutrePseudoTerminalNeCouvrePas)
{
    const int maitre = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(maitre, 0);
    ASSERT_EQ(::grantpt(maitre), 0);
    ASSERT_EQ(::unlockpt(maitre), 0);
    const QString nom = QString::fromLocal8Bit(::ptsname(maitre));
    // The far end lives on in another process; this one keeps the masters
    // of its other lines, and opens the slave.
    const pid_t boutDistant = ::fork();
    if (boutDistant == 0) {
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(boutDistant, 0);
    ::close(maitre);
    const int esclave = ::open(QFile::encodeName(nom).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(esclave, 0);
    const TOccupationPort::TDetenteur d = occupation_.parDescripteur(nom);
    EXPECT_EQ(d.indice, TIndice::eDescripteur);
    EXPECT_EQ(d.pid, ::getpid());
    ::close(esclave);
    ::kill(boutDistant, SIGKILL);
    ::waitpid(boutDistant, nullptr, 0);
}

TEST_F(TOccupationPortTest, CeQuiNEstPasUnPeripheriqueNEstTenuParPersonne)
{
    QFile fichier(dossier_.filePath(u"fichier"_s));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    for (const QString& chemin : {fichier.fileName(), dossier_.filePath(u"absent"_s)})
        EXPECT_EQ(occupation_.detenteur(chemin).indice, TIndice::eLibre) << chemin.toStdString();
}

} // namespace
