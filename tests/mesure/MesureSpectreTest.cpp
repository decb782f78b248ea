// Whole spectrum measurements, as the main window runs them, without any
// window: the simulator on a pseudo-terminal, the measurement, and a sink
// that records what it is given.
#include "mesure/TLectureAbsorbance.h"
#include "mesure/TMesureSpectre.h"

#include "common/TJournalMesures.h"
#include "link/Commandes.h"
#include "sim/TSimulateur.h"

#include "Attente.h"
#include "HorlogeEssai.h"
#include "THoteEssai.h"
#include "TPuitsEnregistreur.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

using D = TMesureSpectre::TDepart;
using E = TEtatSpectre;

// COM7 leads to the simulator, without pacing and with its operations
// shortened; waits run on a virtual clock (each 1 ms pass counts 100 ms).
class MesureSpectre : public ::testing::Test {
protected:
    MesureSpectre() { hote_.ecoute(mesure_.liaison()); }

    void SetUp() override
    {
        liaison().setDureePasse(1);
        liaison().setHorloge([this] { return horloge_.maintenant(); });
        liaison().VoieSerie.setDossierDiagnostic(dossier_.path());
        QObject::connect(&liaison(), &TLiaison::passeTerminee, [this] {
            horloge_.passe();
            ++passes_;
            if (aChaquePasse_) aChaquePasse_(passes_);
        });
        QObject::connect(&mesure_, &TMesureSpectre::pointAjoute,
                         [this](int indice, double, double) { signales_.push_back(indice); });
        QObject::connect(&liaison(), &TLiaison::finResultats, [this] { ++fins_; });
    }

    void demarre(TConfigInstrument cfg = {})
    {
        cfg.rapide = true;
        cfg.facteurTemps = 0.001;
        sim_ = std::make_unique<TSimulateur>(cfg);
        ASSERT_TRUE(sim_->demarre(lien_.toStdString())) << sim_->erreur();
        QFile ini(ini_);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ASSERT_GT(ini.write("[Ports]\nCOM7=" + lien_.toLocal8Bit() + "\n"), 0);
        ini.close();
        liaison().VoieSerie.setComNumber(7);
        liaison().ConnectBtnClick(true);
        ASSERT_TRUE(liaison().VoieSerie.Open());
    }

    TLiaison& liaison() { return mesure_.liaison(); }
    bool auRepos() { return attendQue([this] { return mesure_.etatSpectre == E::esAttente; }, 20000); }

    QTemporaryDir dossier_;
    QString ini_ = dossier_.filePath(QStringLiteral("lumko.ini"));
    QString lien_ = dossier_.filePath(QStringLiteral("instrument"));
    THoteEssai hote_;
    TPuitsEnregistreur puits_;
    TMesureSpectre mesure_{hote_, puits_, ini_, dossier_.filePath(QStringLiteral("journaux"))};
    std::unique_ptr<TSimulateur> sim_;
    THorlogeEssai horloge_;
    int passes_ = 0;
    std::function<void(int)> aChaquePasse_;
    std::vector<int> signales_;
    int fins_ = 0;
};

TEST_F(MesureSpectre, tourneSansInterfaceGraphique)
{
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    EXPECT_FALSE(QCoreApplication::instance()->inherits("QGuiApplication"));
}

// Connect, blank, scan, EOT: every line of the scan becomes a point of one
// new curve, in order, from the long wavelengths down, and its journal holds
// the same points under the scan's settings.
TEST_F(MesureSpectre, blancBalayageEtFin)
{
    demarre();
    EXPECT_TRUE(mesure_.blanc(500, 800));
    EXPECT_TRUE(mesure_.BlancFait);
    EXPECT_EQ(mesure_.etatSpectre, E::esAttente);
    EXPECT_FALSE(mesure_.spectreFait);

    ASSERT_EQ(mesure_.lanceSpectre(500, 800, 2), D::eAnnonce);
    EXPECT_TRUE(mesure_.spectreFait);
    ASSERT_TRUE(auRepos());
    EXPECT_TRUE(mesure_.auRepos());
    EXPECT_GE(fins_, 3) << "blank, set-up and scan each end with EOT";

    const std::vector<TPuitsEnregistreur::TPoint> p = puits_.courbe();
    const int n = static_cast<int>(p.size());
    ASSERT_GT(n, 100);
    EXPECT_EQ(puits_.courbesCommencees(), 1);
    EXPECT_EQ(puits_.appels.front().indice, -1) << "the curve begins before its first point";
    EXPECT_EQ(mesure_.iCourant, n);
    EXPECT_EQ(static_cast<int>(signales_.size()), n);
    EXPECT_NEAR(p.front().lambda, 800.0, 1.0);
    EXPECT_NEAR(p.back().lambda, 500.0, 1.0);
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        ASSERT_EQ(p[i].indice, k);
        ASSERT_EQ(signales_[i], k);
        if (k > 0) {
            ASSERT_LT(p[i].lambda, p[i - 1].lambda) << k;
        }
    }

    const TCourbeJournal j = lisJournalFichier(mesure_.journal().chemin());
    EXPECT_EQ(j.entete.value(QStringLiteral("fenetre")), QStringLiteral("spectre"));
    EXPECT_EQ(j.entete.value(QStringLiteral("debut")), QStringLiteral("500"));
    EXPECT_EQ(j.entete.value(QStringLiteral("fin")), QStringLiteral("800"));
    EXPECT_EQ(j.entete.value(QStringLiteral("vitesse")), QStringLiteral("2"));
    const TCourbeRejouee c = rejoue(j);
    ASSERT_EQ(c.nombre, n);
    EXPECT_EQ(c.manquants, 0);
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        ASSERT_EQ(c.colonnes[0][i], p[i].lambda) << k;
        ASSERT_EQ(c.colonnes[1][i], p[i].absorbance) << k;
        ASSERT_EQ(c.colonnes[2][i], std::pow(10.0, -p[i].absorbance)) << k;
    }
}

// A second scan is a new curve with a journal of its own; a curve handed
// over drops it, and one read back takes the place of the current curve.
TEST_F(MesureSpectre, leJournalSuitLaCourbeCourante)
{
    demarre();
    ASSERT_TRUE(mesure_.blanc(190, 1100));
    ASSERT_EQ(mesure_.lanceSpectre(500, 800, 2), D::eAnnonce);
    ASSERT_TRUE(auRepos());
    ASSERT_EQ(mesure_.lanceSpectre(600, 700, 4), D::eAnnonce);
    ASSERT_TRUE(auRepos());
    EXPECT_EQ(puits_.courbesCommencees(), 2);
    const int n = static_cast<int>(puits_.courbe().size());
    const QString chemin = mesure_.journal().chemin();
    const TCourbeJournal j = lisJournalFichier(chemin);
    EXPECT_EQ(j.entete.value(QStringLiteral("debut")), QStringLiteral("600"));
    EXPECT_EQ(j.entete.value(QStringLiteral("vitesse")), QStringLiteral("4"));
    const TCourbeRejouee c = rejoue(j);
    EXPECT_EQ(c.nombre, n) << "only the second scan's points";

    mesure_.courbeTransmise();
    EXPECT_FALSE(QFile::exists(chemin));

    TMesureSpectre autre(hote_, puits_, ini_, dossier_.filePath(QStringLiteral("journaux-2")));
    autre.restaure(c);
    EXPECT_EQ(puits_.appels.back().indice, -2);
    EXPECT_EQ(puits_.appels.back().lambda, n);
    EXPECT_EQ(puits_.appels.back().absorbance, c.colonnes[1][0]);
    EXPECT_EQ(autre.iCourant, n) << "the next point would follow the restored ones";
    EXPECT_TRUE(autre.spectreFait) << "ready to be saved";
}

// A curve opened from a session file takes the current curve's place when
// nothing runs, and the journal of the curve it replaces goes; during a
// blank or a scan it is refused and their curve and journal stay whole. A
// journal another run left for the next start-up stays too.
TEST_F(MesureSpectre, uneCourbeOuverteNeRemplacePasUneMesureEnCours)
{
    demarre();
    std::array<Tvecteur, 3> ouverte{};
    ouverte[0][0] = 500;
    ouverte[1][0] = 0.5;
    ouverte[2][0] = std::pow(10.0, -0.5);
    bool refuseAuBlanc = false;
    aChaquePasse_ = [&](int) {
        if (mesure_.etatSpectre == E::esBlancEnCours) refuseAuBlanc = !mesure_.remplaceCourbe(ouverte, 1);
    };
    ASSERT_TRUE(mesure_.blanc(500, 800));
    aChaquePasse_ = nullptr;
    bool refuseAuSpectre = false;
    const QMetaObject::Connection c =
        QObject::connect(&mesure_, &TMesureSpectre::pointAjoute, [&](int indice, double, double) {
            if (indice == 5) refuseAuSpectre = !mesure_.remplaceCourbe(ouverte, 1);
        });
    ASSERT_EQ(mesure_.lanceSpectre(500, 800, 2), D::eAnnonce);
    ASSERT_TRUE(auRepos());
    QObject::disconnect(c);
    EXPECT_TRUE(refuseAuBlanc);
    EXPECT_TRUE(refuseAuSpectre);
    const int n = static_cast<int>(puits_.courbe().size());
    EXPECT_EQ(puits_.appels.back().indice, n - 1) << "nothing replaced the scan";
    const QString chemin = mesure_.journal().chemin();
    EXPECT_EQ(rejoue(lisJournalFichier(chemin)).nombre, n);

    const QString dossierAutre = dossier_.filePath(QStringLiteral("journaux-2"));
    ASSERT_TRUE(QDir().mkpath(dossierAutre));
    const QString laisse = dossierAutre + QStringLiteral("/spectre.journal");
    ASSERT_TRUE(QFile::copy(chemin, laisse));
    TMesureSpectre autre(hote_, puits_, ini_, dossierAutre);
    EXPECT_TRUE(autre.remplaceCourbe(ouverte, 1));
    EXPECT_EQ(rejoue(lisJournalFichier(laisse)).nombre, n) << "left for the next start-up";

    EXPECT_TRUE(mesure_.remplaceCourbe(ouverte, 1));
    EXPECT_EQ(puits_.appels.back().indice, -2);
    EXPECT_EQ(puits_.appels.back().lambda, 1);
    EXPECT_EQ(puits_.appels.back().absorbance, 0.5);
    EXPECT_EQ(mesure_.iCourant, 1);
    EXPECT_TRUE(mesure_.spectreFait);
    EXPECT_FALSE(QFile::exists(chemin));
}

// Stop ends the wait at once; the lines the instrument still sends belong to
// the scan and keep coming in, in order, until its EOT.
TEST_F(MesureSpectre, stopPendantLeBalayage)
{
    demarre();
    ASSERT_TRUE(mesure_.blanc(500, 800));
    ASSERT_EQ(mesure_.lanceSpectre(500, 800, 2), D::eAnnonce);
    ASSERT_TRUE(attendQue([this] { return mesure_.iCourant >= 20; }));
    const int finsAvant = fins_;
    liaison().StopBtnClick();
    const int aLArret = mesure_.iCourant;
    EXPECT_EQ(mesure_.etatSpectre, E::esAttente);
    EXPECT_FALSE(liaison().enCommande());
    ASSERT_TRUE(attendQue([&] { return fins_ > finsAvant; }, 20000)) << "the instrument still ends its scan";
    const std::vector<TPuitsEnregistreur::TPoint> p = puits_.courbe();
    EXPECT_GT(static_cast<int>(p.size()), aLArret);
    for (std::size_t k = 0; k < p.size(); ++k) ASSERT_EQ(p[k].indice, static_cast<int>(k));
    EXPECT_EQ(rejoue(lisJournalFichier(mesure_.journal().chemin())).nombre, static_cast<int>(p.size()));
}

// The line lost in the middle of a scan: what came stays, in the curve and
// in its journal, and the measurement is idle.
TEST_F(MesureSpectre, lignePerdueEnCoursDeBalayage)
{
    TConfigInstrument cfg;
    cfg.raccrocheApresPoints = 40;
    demarre(cfg);
    ASSERT_TRUE(mesure_.blanc(500, 800));
    ASSERT_EQ(mesure_.lanceSpectre(500, 800, 2), D::eAnnonce);
    ASSERT_TRUE(attendQue([this] { return liaison().liaisonPerdue(); }, 20000));
    laissePasser(50);
    EXPECT_EQ(mesure_.etatSpectre, E::esAttente);
    EXPECT_TRUE(mesure_.auRepos());
    EXPECT_EQ(puits_.courbe().size(), 40U);
    EXPECT_EQ(mesure_.iCourant, 40);
    EXPECT_EQ(rejoue(lisJournalFichier(mesure_.journal().chemin())).nombre, 40);
    EXPECT_EQ(hote_.statut, TLiaison::textePerte);
}

// No blank, or a set-up that does not go through: nothing starts and the
// previous curve stays whole.
TEST_F(MesureSpectre, rienNeCommenceSansBlancNiReglage)
{
    demarre();
    EXPECT_EQ(mesure_.lanceSpectre(500, 800, 2), D::eHorsBlanc);
    EXPECT_FALSE(mesure_.spectreFait);
    EXPECT_EQ(mesure_.etatSpectre, E::esAttente);
    ASSERT_TRUE(mesure_.blanc(500, 800));
    aChaquePasse_ = [this](int) { liaison().StopBtnClick(); };
    EXPECT_EQ(mesure_.lanceSpectre(500, 800, 2), D::eReglageEchoue);
    aChaquePasse_ = nullptr;
    EXPECT_FALSE(mesure_.spectreFait);
    EXPECT_EQ(mesure_.etatSpectre, E::esAttente);
    EXPECT_EQ(puits_.courbesCommencees(), 0);
    EXPECT_FALSE(QFile::exists(mesure_.journal().chemin()));
}

// The blank counts only while the range stays within what it covered.
TEST_F(MesureSpectre, laPlageDuBlanc)
{
    const struct {
        int debut, fin;
        bool blancFait;
    } pas[] = {
        {550, 800, true}, {550, 750, true}, {500, 750, false}, {500, 800, false},
    };
    mesure_.changePlage(500, 800);
    mesure_.BlancFait = true;
    for (const auto& p : pas) {
        mesure_.changePlage(p.debut, p.fin);
        EXPECT_EQ(mesure_.BlancFait, p.blancFait) << p.debut << "-" << p.fin;
        EXPECT_EQ(mesure_.oldMin, p.debut);
        EXPECT_EQ(mesure_.oldMax, p.fin);
    }
}

// Closing during a command ends its wait, and a command whose handshake
// failed is ended too: nothing is left waiting for Stop.
TEST_F(MesureSpectre, laFermetureNeLaisseRienEnAttente)
{
    TConfigInstrument cfg;
    cfg.muet = true;
    demarre(cfg);
    mesure_.setZero();
    EXPECT_EQ(mesure_.etatSpectre, E::esEcriture) << "left for Stop";
    EXPECT_FALSE(mesure_.auRepos());
    mesure_.setFermeture();
    EXPECT_TRUE(mesure_.seFerme());
    EXPECT_TRUE(mesure_.auRepos());
    EXPECT_FALSE(mesure_.blanc(500, 800)) << "nothing starts once closing";
}

} // namespace

namespace {

// One absorbance for the calibration: the wavelength, then the reading; its
// value once the instrument has ended it, none when it could not be had.
TEST_F(MesureSpectre, uneAbsorbanceAUneLongueurDOnde)
{
    TLectureAbsorbance lecture(mesure_);
    EXPECT_FALSE(lecture.lance(520, [](std::optional<double>) { ADD_FAILURE() << "not connected: nothing starts"; }));
    demarre();
    std::vector<std::optional<double>> lues;
    ASSERT_TRUE(lecture.lance(520, [&](std::optional<double> v) { lues.push_back(v); }));
    ASSERT_TRUE(attendQue([&] { return !lues.empty(); }, 20000));
    ASSERT_EQ(lues.size(), 1u);
    ASSERT_TRUE(lues[0].has_value());
    EXPECT_NEAR(*lues[0], hote_.absEdit.toDouble(), 1e-12) << "the value the window shows";
    EXPECT_EQ(sim_->commandes(), (std::vector<std::string>{"w5200", "d"}));
    EXPECT_TRUE(auRepos());
    EXPECT_FALSE(lecture.enCours());
}

TEST_F(MesureSpectre, uneAbsorbanceQuiNeVientPas)
{
    // The Nth reading after the zero is acknowledged and nothing follows:
    // Stop ends it, and the calibration hears that there is no value.
    TConfigInstrument cfg;
    cfg.perdLecture = 1;
    demarre(cfg);
    mesure_.setZero();
    TLectureAbsorbance lecture(mesure_);
    std::vector<std::optional<double>> lues;
    // The wait keeps the program alive: the user may press Stop meanwhile.
    bool uneSeuleALaFois = false;
    aChaquePasse_ = [&](int n) {
        if (n == 10) uneSeuleALaFois = !lecture.lance(600, [](std::optional<double>) {}) && lecture.enCours();
        if (n == 30) liaison().StopBtnClick();
    };
    passes_ = 0;
    ASSERT_TRUE(lecture.lance(600, [&](std::optional<double> v) { lues.push_back(v); }));
    aChaquePasse_ = nullptr;
    EXPECT_TRUE(uneSeuleALaFois);
    sim_->arrete();
    TConfigInstrument muet;
    muet.sansFin = true;
    demarre(muet);
    ASSERT_TRUE(lecture.lance(600, [&](std::optional<double> v) { lues.push_back(v); }));
    EXPECT_EQ(lues.size(), 2u) << "the wavelength never done: no reading asked";
    EXPECT_FALSE(lues.back().has_value());
}

} // namespace
