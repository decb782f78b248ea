// The search for the instrument over real pseudo-terminals: the simulated
// instrument on one, a silent line, a line that answers NAK, one held by
// another program, one opened plainly by another process.
#include "link/Commandes.h"
#include "link/TRechercheInstrument.h"
#include "sim/TSimulateur.h"

#include "Attente.h"
#include "TAutreProgramme.h"
#include "TPtyBrut.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSerialPort>
#include <QTemporaryDir>

#include <termios.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class TRechercheInstrumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TConfigInstrument cfg;
        cfg.rapide = true;
        ASSERT_TRUE(sim_.demarre(lienSim_.toStdString())) << sim_.erreur();
        sim_.setConfig(cfg);
        for (const TPtyBrut* p : {&muet_, &nak_, &tenu_, &apres_}) ASSERT_TRUE(p->ok());
        autreProgramme_.setPortName(QFileInfo(tenu_.esclave()).canonicalFilePath());
        ASSERT_TRUE(autreProgramme_.open(QIODevice::ReadWrite));
        QObject::connect(&recherche_, &TRechercheInstrument::essai, [this](int n) { essais_.push_back(n); });
        QObject::connect(&recherche_, &TRechercheInstrument::terminee, [this](int n, bool arretee) {
            trouve_ = n;
            arretee_ = arretee;
            ++fins_;
        });
        recherche_.setDelaiParPort(150);
    }

    // Runs the search to its end, playing the line that answers NAK and
    // keeping what each silent line received.
    void attendFin()
    {
        ASSERT_TRUE(attendQue([&] {
            recuMuet_ += muet_.lit();
            recuApres_ += apres_.lit();
            const QByteArray n = nak_.lit();
            recuNak_ += n;
            for (char c : n)
                if (c == octetENQ) nak_.ecrit(QByteArray(1, octetNAK));
            return !recherche_.enCours();
        }));
        laissePasser(20);
        recuMuet_ += muet_.lit();
        recuApres_ += apres_.lit();
    }

    bool fermePartout(const std::vector<QString>& chemins)
    {
        for (const QString& c : chemins) {
            QSerialPort p;
            p.setPortName(QFileInfo(c).canonicalFilePath());
            if (!p.open(QIODevice::ReadWrite)) return false;
        }
        return true;
    }

    QTemporaryDir dossier_;
    QString lienSim_ = dossier_.filePath(u"instrument"_s);
    TSimulateur sim_;
    TPtyBrut muet_{dossier_.filePath(u"muet"_s)};
    TPtyBrut nak_{dossier_.filePath(u"nak"_s)};
    TPtyBrut tenu_{dossier_.filePath(u"tenu"_s)};
    TPtyBrut apres_{dossier_.filePath(u"apres"_s)};
    QSerialPort autreProgramme_;
    TRechercheInstrument recherche_;
    std::vector<int> essais_;
    QByteArray recuMuet_, recuNak_, recuApres_;
    int trouve_ = -1;
    bool arretee_ = false;
    int fins_ = 0;
};

TEST_F(TRechercheInstrumentTest, PrendLePremierQuiRepondACK)
{
    recherche_.lance({{2, tenu_.esclave()}, {3, muet_.esclave()}, {5, nak_.esclave()}, {7, lienSim_},
                      {9, apres_.esclave()}});
    attendFin();
    EXPECT_EQ(fins_, 1);
    EXPECT_EQ(trouve_, 7);
    EXPECT_FALSE(arretee_);
    EXPECT_EQ(essais_, (std::vector<int>{3, 5, 7})) << "the held port is passed over";
    EXPECT_EQ(recherche_.bilan().occupes, std::vector<int>{2}) << "and named as in use";
    EXPECT_EQ(recherche_.bilan().essayes, (std::vector<int>{3, 5, 7}));
    EXPECT_TRUE(recherche_.bilan().nonRetablis.empty());
    EXPECT_EQ(recuMuet_, QByteArray(1, octetENQ));
    EXPECT_EQ(recuNak_, QByteArray(7, octetENQ)) << "ENQ sent again after each NAK, six times at most";
    EXPECT_TRUE(recuApres_.isEmpty()) << "nothing is tried after the instrument";
    EXPECT_TRUE(autreProgramme_.readAll().isEmpty()) << "nothing sent to a port another program holds";
    const std::vector<TOctetJournal> journal = sim_.journal();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_FALSE(journal[0].versProgramme);
    EXPECT_EQ(journal[0].octet, octetENQ);
    EXPECT_EQ(journal[1].octet, octetACK);
    EXPECT_TRUE(sim_.commandes().empty());
    EXPECT_TRUE(fermePartout({muet_.esclave(), nak_.esclave(), lienSim_}));
}

TEST_F(TRechercheInstrumentTest, SansReponseOuArreteeElleRendLesPorts)
{
    recherche_.lance({{3, muet_.esclave()}, {5, nak_.esclave()}});
    attendFin();
    EXPECT_EQ(trouve_, 0);
    EXPECT_FALSE(arretee_);

    recherche_.setDelaiParPort(60000);
    recherche_.lance({{3, muet_.esclave()}, {9, apres_.esclave()}});
    ASSERT_TRUE(recherche_.enCours());
    ASSERT_TRUE(attendQue([&] { return !muet_.lit().isEmpty(); }));
    recherche_.arrete();
    EXPECT_FALSE(recherche_.enCours());
    EXPECT_EQ(fins_, 2);
    EXPECT_EQ(trouve_, 0);
    EXPECT_TRUE(arretee_);
    laissePasser(50);
    EXPECT_TRUE(apres_.lit().isEmpty());
    EXPECT_TRUE(fermePartout({muet_.esclave()}));
}

// Most serial programs open a port plainly: no exclusive mode, no lock
// file, so that opening it after them succeeds. Such a port is passed over
// without being opened, whether its program took a flock or not, and named
// as in use: nothing goes out on its line, nothing that comes for its program
// is taken from it, and its settings stay as it set them. The instrument is
// still found after it.
TEST_F(TRechercheInstrumentTest, UnPortOuvertParUnAutreProgrammeNEstPasTouche)
{
    for (const auto verrou : {TAutreProgramme::TVerrou::aucun, TAutreProgramme::TVerrou::flock}) {
        SCOPED_TRACE(int(verrou));
        TPtyBrut ligne(dossier_.filePath(u"ligne"_s));
        ASSERT_TRUE(ligne.ok());
        TAutreProgramme autre(ligne.esclave(), verrou);
        ASSERT_TRUE(autre.pret()) << autre.erreur().toStdString();
        essais_.clear();

        recherche_.lance({{4, ligne.esclave()}, {7, lienSim_}});
        // What the far end sends meanwhile is for the other program.
        ligne.ecrit("bonjour");
        attendFin();
        EXPECT_EQ(trouve_, 7);
        EXPECT_EQ(essais_, std::vector<int>{7});
        EXPECT_EQ(recherche_.bilan().occupes, std::vector<int>{4});
        EXPECT_TRUE(ligne.lit().isEmpty()) << "nothing sent on its line";

        const TAutreProgramme::TRapport rapport = autre.termine();
        ASSERT_TRUE(rapport.complet);
        EXPECT_EQ(rapport.lus, QByteArray("bonjour"));
        EXPECT_FALSE(rapport.changee) << "its line was changed under it";
        EXPECT_TRUE(memeLigne(rapport.fin.reglages, rapport.debut.reglages));
        EXPECT_EQ(::cfgetospeed(&rapport.fin.reglages), speed_t(B115200));
        EXPECT_EQ(rapport.fin.reglages.c_cflag & CSIZE, tcflag_t(CS8));
        EXPECT_EQ(rapport.fin.reglages.c_cflag & PARENB, tcflag_t(0));
        EXPECT_EQ(rapport.fin.modemLu, rapport.debut.modemLu);
        EXPECT_EQ(rapport.fin.modem, rapport.debut.modem);
    }
}

// A port tried that does not answer has its line back exactly as it was
// before the trial, and so has one stopped in the middle of its trial. A
// pseudo-terminal has no modem lines to give back; the line's settings are
// all there is.
TEST_F(TRechercheInstrumentTest, UnPortEssayeRetrouveSaLigne)
{
    const termios avant = ligneCuisinee(muet_);

    recherche_.lance({{3, muet_.esclave()}});
    termios pendant{};
    ASSERT_TRUE(muet_.etat(&pendant));
    EXPECT_FALSE(memeLigne(pendant, avant)) << "the probe sets the instrument's line";
    attendFin();
    EXPECT_EQ(recuMuet_, QByteArray(1, octetENQ));
    EXPECT_TRUE(recherche_.bilan().nonRetablis.empty());
    termios apres{};
    ASSERT_TRUE(muet_.etat(&apres));
    EXPECT_TRUE(memeLigne(apres, avant));

    recherche_.setDelaiParPort(60000);
    recherche_.lance({{3, muet_.esclave()}});
    ASSERT_TRUE(attendQue([&] { return !muet_.lit().isEmpty(); }));
    recherche_.arrete();
    ASSERT_TRUE(muet_.etat(&apres));
    EXPECT_TRUE(memeLigne(apres, avant)) << "stopped";
}

// A port whose line goes in the middle of its trial ends the trial at once;
// its settings cannot be put back, and that is said.
TEST_F(TRechercheInstrumentTest, UnPortPerduPendantSonEssaiEstDitNonRetabli)
{
    TPtyBrut perdu(dossier_.filePath(u"perdu"_s));
    ASSERT_TRUE(perdu.ok());
    recherche_.setDelaiParPort(60000);
    recherche_.lance({{6, perdu.esclave()}, {7, lienSim_}});
    ASSERT_TRUE(attendQue([&] { return !perdu.lit().isEmpty(); }));
    perdu.raccroche();
    attendFin();
    EXPECT_EQ(trouve_, 7);
    EXPECT_EQ(recherche_.bilan().essayes, (std::vector<int>{6, 7}));
    EXPECT_EQ(recherche_.bilan().nonRetablis, std::vector<int>{6});
}

} // namespace
