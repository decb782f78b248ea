/*
 * Tests for turning COM numbers into device paths and for telling the user about ports. The
 * defaults cover COM1–48, and the settings file's "[Ports]" entries override them. The tests also
 * check which open errors prove a device exists, presence checks on pseudo-terminals, links and
 * ordinary files, and the list texts built from a made-up device enumeration. They also cover
 * recording an adapter by its by-id name in the user's file, and the message given for each cause
 * of a failed open.
 */
#include "link/EchecsOuverture.h"
#include "link/Peripheriques.h"
#include "link/TNomsPorts.h"

#include "TEnumerationEssai.h"
#include "TPtyBrut.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

TEST(Peripheriques, NumerosParDefaut)
{
    // COM1–16 map to ttyS0–15, COM17–32 to ttyUSB0–15 and COM33–48 to ttyACM0–15, so COM17 gives
    // ttyUSB0 (17 − 17 = 0) and COM48 gives ttyACM15; zero, negative and 49 or more give an empty
    // path.
    const std::pair<int, const char*> cas[] = {
        {1, "/dev/ttyS0"},    {16, "/dev/ttyS15"},  {17, "/dev/ttyUSB0"}, {32, "/dev/ttyUSB15"},
        {33, "/dev/ttyACM0"}, {48, "/dev/ttyACM15"}, {49, ""},            {50, ""},
        {0, ""},              {-1, ""},
    };
    for (const auto& [numero, chemin] : cas)
        EXPECT_EQ(peripheriqueParDefaut(numero), QLatin1String(chemin)) << numero;
}

TEST(Peripheriques, ErreursQuiProuventLaPresence)
{
    // Busy, access denied and not permitted mean the node is there but cannot be had now, so the
    // port counts as present; the other errors count as no device.
    const std::pair<int, bool> cas[] = {{EBUSY, true},   {EACCES, true}, {EPERM, true},
                                        {ENOENT, false}, {ENXIO, false}, {EIO, false},
                                        {ENODEV, false}};
    for (const auto& [erreur, present] : cas) EXPECT_EQ(erreurSignalePortPresent(erreur), present) << erreur;
}

// Each test gets a fresh temporary directory, so the settings file does not exist until ecritIni
// writes it; noms_ is built before that, and the tests still see the entries, so names are looked
// up in the file at call time.
class TNomsPortsTest : public ::testing::Test {
protected:
    void ecritIni(const QByteArray& contenu)
    {
        QFile f(ini_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }

    QTemporaryDir dossier_;
    QString ini_ = dossier_.filePath(u"lumko.ini"_s);
    TNomsPorts noms_{ini_};
};

TEST_F(TNomsPortsTest, EntreesDuFichierPuisNomsUsuels)
{
    // CRLF line ends are accepted, an entry may use a number outside the default range (COM50),
    // COM4 without an entry falls back to ttyS3, and COM49 has neither an entry nor a default, so
    // it gives an empty string.
    ecritIni("[Ports]\r\nCOM3=/dev/ttyUSB4\r\nCOM50=/tmp/instrument\r\n");
    EXPECT_EQ(noms_.nomPort(3), u"/dev/ttyUSB4"_s);
    EXPECT_EQ(noms_.nomPort(50), u"/tmp/instrument"_s);
    EXPECT_EQ(noms_.nomPort(4), u"/dev/ttyS3"_s);
    EXPECT_EQ(noms_.nomPort(49), QString());
}

TEST_F(TNomsPortsTest, SansFichierLesNomsUsuels)
{
    // With no settings file at all, COM20 resolves to ttyUSB3 (20 − 17 = 3).
    EXPECT_EQ(noms_.nomPort(20), u"/dev/ttyUSB3"_s);
}

TEST_F(TNomsPortsTest, PresenceDesPeripheriques)
{
    // A pseudo-terminal gives a real terminal device, and a symbolic link to it checks that a link
    // is followed to the device it names.
    TPtyBrut pty(dossier_.filePath(u"instrument"_s));
    ASSERT_TRUE(pty.ok());
    const QString lien = dossier_.filePath(u"autre-nom"_s);
    ASSERT_TRUE(QFile::link(pty.esclave(), lien));
    const QString fichierOrdinaire = dossier_.filePath(u"ordinaire"_s);
    QFile(fichierOrdinaire).open(QIODevice::WriteOnly);
    // COM9 names nothing, COM10 names /dev/null and COM11 names an ordinary file; all three must
    // come out absent, so an existing path alone is not enough.
    ecritIni("[Ports]\nCOM7=" + pty.esclave().toLocal8Bit() + "\nCOM8=" + lien.toLocal8Bit()
             + "\nCOM9=/dev/absent-lumko\nCOM10=/dev/null\nCOM11="
             + fichierOrdinaire.toLocal8Bit() + "\n");
    const std::pair<int, bool> cas[] = {{7, true},   {8, true},  {9, false}, {10, false},
                                        {11, false}, {49, false}, {0, false}};
    for (const auto& [numero, existe] : cas) EXPECT_EQ(noms_.portExiste(numero), existe) << numero;
    // After the hang-up, the same path is no longer counted as present.
    pty.raccroche();
    EXPECT_FALSE(noms_.portExiste(7)) << "the device is gone";
}

} // namespace

// ---- The list's texts, from made-up ports --------------------------------------

namespace {

// Two settings files, the user's own and a shared one, and an enumeration held by both the test
// and noms_, so that plugging and unplugging devices during a test changes what noms_ lists.
class ListePortsTest : public ::testing::Test {
protected:
    void ecrit(const QString& chemin, const QByteArray& contenu)
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenu);
    }
    QByteArray lit(const QString& chemin) const
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList textes() const
    {
        QStringList t;
        for (const TNomsPorts::TEntree& e : noms_.liste()) t << e.texte;
        return t;
    }

    QTemporaryDir dossier_;
    QString ini_ = dossier_.filePath(u"lumko.ini"_s);
    QString commun_ = dossier_.filePath(u"commun.ini"_s);
    std::shared_ptr<TEnumerationEssai> systeme_ = std::make_shared<TEnumerationEssai>();
    TNomsPorts noms_{TCheminsIni{ini_, commun_}, systeme_};
};

TEST_F(ListePortsTest, ChaquePortDitCeQuIlEst)
{
    TPtyBrut pty(dossier_.filePath(u"instrument"_s));
    ASSERT_TRUE(pty.ok());
    systeme_->branche({u"/dev/ttyS0"_s, {}, {}, {}, {}});
    systeme_->branche(ftdi());
    systeme_->branche({u"/dev/ttyACM0"_s, u"Uno R3 (CDC ACM)"_s, u"Arduino SA"_s, {}, {}}, TPresence::eRefuse);
    // An adapter that says nothing but its by-id name.
    systeme_->branche({u"/dev/ttyUSB1"_s, {}, {}, {}, u"/dev/serial/by-id/usb-1a86_USB2.0-Ser_-if00-port0"_s});
    ecrit(commun_, "[Ports]\nCOM7=" + pty.esclave().toLocal8Bit() + "\nCOM9=/dev/absent-lumko\n");
    // Entries come in COM number order. COM7 comes from the shared file and is shown by its full
    // path, while COM9 names no device and is left out. The refused port is still listed, with a
    // note.
    EXPECT_EQ(textes(), (QStringList{
                            u"COM1 — ttyS0 (port série intégré)"_s,
                            u"COM7 — "_s + pty.esclave(),
                            u"COM17 — ttyUSB0 (FTDI FT232R USB UART, n° A50285BI)"_s,
                            u"COM18 — ttyUSB1 (1a86 USB2.0-Ser)"_s,
                            u"COM33 — ttyACM0 (Arduino SA Uno R3 (CDC ACM)) (accès refusé)"_s,
                        }));
    EXPECT_TRUE(noms_.portExiste(33)) << "a port refused to this account still exists";
    EXPECT_FALSE(noms_.portExiste(9));
    // numeroDe reads the number back from a list text: "COM17 — …" gives 17.
    EXPECT_EQ(TNomsPorts::numeroDe(textes()[2]), 17);
    // The port just lost stays listed, as absent.
    systeme_->debranche(u"/dev/ttyUSB0"_s);
    // Passing 17 keeps the unplugged COM17 in the list, marked absent, so there are still five
    // entries.
    const std::vector<TNomsPorts::TEntree> apres = noms_.liste(17);
    ASSERT_EQ(apres.size(), 5u);
    EXPECT_EQ(apres[2].texte, u"COM17 — ttyUSB0 (absent)"_s);
    EXPECT_EQ(apres[2].presence, TPresence::eAbsent);
}

// The adapter picked as COM17 is recorded by its by-id name in the user's
// file (never the shared one): in another USB socket it is still COM17, and
// another adapter at its old device gets a number of its own.
TEST_F(ListePortsTest, LAdaptateurGardeSonNumeroDansUnAutreConnecteur)
{
    const QByteArray commun = "[Ports]\nCOM3=/dev/absent-lumko\n";
    ecrit(commun_, commun);
    systeme_->branche({u"/dev/ttyS0"_s, {}, {}, {}, {}});
    systeme_->branche(ftdi());
    noms_.retientParId(1);
    // ttyS0 has no by-id name, so nothing is written and the user's file is still empty.
    EXPECT_TRUE(lit(ini_).isEmpty()) << "a built-in port has no by-id name";
    noms_.retientParId(17);
    EXPECT_TRUE(lit(ini_).contains("COM17=" + parIdFtdi.toLocal8Bit())) << lit(ini_).toStdString();
    // The shared file is left byte for byte as it was.
    EXPECT_EQ(lit(commun_), commun);
    EXPECT_EQ(noms_.nomPort(17), parIdFtdi);

    systeme_->debranche(u"/dev/ttyUSB0"_s);
    // The same FTDI adapter moves to ttyUSB1 and keeps COM17, while the Prolific adapter now at
    // ttyUSB0 is COM18, which resolves to /dev/ttyUSB0 rather than the default ttyUSB1.
    systeme_->branche(ftdi(u"/dev/ttyUSB1"_s));
    systeme_->branche(prolific(u"/dev/ttyUSB0"_s));
    EXPECT_EQ(textes(), (QStringList{u"COM1 — ttyS0 (port série intégré)"_s,
                                     u"COM17 — ttyUSB1 (FTDI FT232R USB UART, n° A50285BI)"_s,
                                     u"COM18 — ttyUSB0 (Prolific Technology Inc. USB-Serial Controller)"_s}));
    EXPECT_EQ(noms_.nomPort(18), u"/dev/ttyUSB0"_s);
    const QByteArray avant = lit(ini_);
    noms_.retientParId(17);
    EXPECT_EQ(lit(ini_), avant) << "already recorded";
}

TEST(EchecsOuverture, ChaqueCauseDitQuoiFaire)
{
    const QString dev = u"/dev/ttyUSB0"_s;
    // Each refused case with a group name gives a usermod hint naming that group and the account;
    // without a group, it gives advice to ask the administrator. The path holding "%1" must come
    // out exactly as written.
    const std::pair<TEchecOuverture, QString> cas[] = {
        {{17, dev, TCauseEchec::eRefuse, u"dialout"_s, u"marie"_s, {}},
         u"Accès refusé à /dev/ttyUSB0 (COM17) : ajoutez votre compte au groupe dialout puis "
         "reconnectez-vous (sudo usermod -aG dialout marie)"_s},
        {{17, dev, TCauseEchec::eRefuse, u"uucp"_s, u"marie"_s, {}},
         u"Accès refusé à /dev/ttyUSB0 (COM17) : ajoutez votre compte au groupe uucp puis "
         "reconnectez-vous (sudo usermod -aG uucp marie)"_s},
        {{17, dev, TCauseEchec::eRefuse, {}, u"marie"_s, {}},
         u"Accès refusé à /dev/ttyUSB0 (COM17) : demandez à l'administrateur le droit de lire et "
         "d'écrire sur ce port"_s},
        {{17, dev, TCauseEchec::eOccupe, {}, {}, {}},
         u"/dev/ttyUSB0 (COM17) est utilisé par un autre programme : fermez-le puis cliquez sur Connecter"_s},
        {{17, dev, TCauseEchec::eAbsent, {}, {}, {}},
         u"Périphérique /dev/ttyUSB0 absent (COM17) : rebranchez-le ou choisissez un autre port"_s},
        {{7, u"/tmp/x%1"_s, TCauseEchec::eAutre, {}, {}, u"Inappropriate ioctl for device"_s},
         u"Impossible d'ouvrir le port COM7 (/tmp/x%1) : Inappropriate ioctl for device"_s},
    };
    for (const auto& [echec, texte] : cas) EXPECT_EQ(texteEchecOuverture(echec), texte);
}

} // namespace
