// The search for the instrument over real pseudo-terminals: the simulated
// instrument on one, a silent line, a line that answers NAK, one held by
// another program.
#include "link/Commandes.h"
#include "link/TRechercheInstrument.h"
#include "sim/TSimulateur.h"

#include "Attente.h"
#include "TPtyBrut.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSerialPort>
#include <QTemporaryDir>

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

} // namespace
