// A kinetics run driven without any window: the link on a pseudo-terminal
// with the simulated instrument at the other end, the run's clocks in the
// test's hands, its journal in a temporary folder.
#include "Attente.h"
#include "HorlogeEssai.h"

#include "common/TJournalMesures.h"
#include "common/TPuitsPoints.h"
#include "kinetics/run/TRunCinetique.h"
#include "link/THoteLiaison.h"
#include "link/TLiaison.h"
#include "mesure/TAccesMesure.h"
#include "mesure/TMesureSpectre.h"
#include "sim/TSimulateur.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// The main window's part, as the link needs it: a status line that keeps
// its history, passed on to the access as the main window does.
class THoteRecorder : public THoteLiaison {
public:
    void ecoute(TLiaison& liaison)
    {
        QObject::connect(&liaison, &TLiaison::messageAffiche, [this](const QString& texte) {
            messages << texte;
            if (acces != nullptr) acces->annonce(texte);
        });
    }
    int choisitPort(const QStringList&) override { return -1; }
    void afficheErreur(const QString& texte) override { erreurs << texte; }

    TAccesMesure* acces = nullptr;
    QStringList messages;
    QStringList erreurs;
};

// A run has no spectrum: no point may reach the sink.
class TPuitsVide : public TPuitsPoints {
public:
    void commenceCourbe() override { ADD_FAILURE() << "a spectrum began during a kinetics run"; }
    void ajoutePoint(int, double, double) override { ADD_FAILURE() << "a spectrum point during a kinetics run"; }
    void remplaceCourbe(const std::array<Tvecteur, 3>&, int) override {}
};

struct TPointRecu {
    int indice;
    int t;
    double absorbance;
};

class RunCinetique : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier_.isValid());
        ASSERT_EQ(QCoreApplication::instance()->inherits("QApplication"), false);
        TConfigInstrument cfg;
        cfg.rapide = true;
        cfg.facteurTemps = 0.001;
        sim_.setConfig(cfg);
        ASSERT_TRUE(sim_.demarre(lien_.toStdString())) << sim_.erreur();
        QFile ini(ini_);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ASSERT_GT(ini.write("[Ports]\nCOM7=" + lien_.toLocal8Bit() + "\n"), 0);
        ini.close();

        mesure_ = std::make_unique<TMesureSpectre>(hote_, puits_, TCheminsIni{ini_, QString()},
                                                   dossier_.filePath(QStringLiteral("journaux")));
        liaison_ = &mesure_->liaison();
        hote_.ecoute(*liaison_);
        liaison_->VoieSerie.setDossierDiagnostic(dossier_.path());
        liaison_->VoieSerie.setComNumber(7);
        liaison_->setDureePasse(1);
        liaison_->setHorloge([this] { return horloge_.maintenant(); });
        QObject::connect(liaison_, &TLiaison::passeTerminee, [this] { horloge_.passe(); });
        acces_ = std::make_unique<TAccesMesure>(*mesure_);
        hote_.acces = acces_.get();

        run_ = std::make_unique<TRunCinetique>(
            *acces_, std::make_unique<TJournalMesures>(dossier_.path(), QStringLiteral("cinetique")));
        run_->horlogeMs = [this] { return ms_; };
        run_->heureDuJour = [] { return 0.25; };
        QObject::connect(run_.get(), &TRunCinetique::pointAjoute,
                         [this](int i, int t, double a) { points_.push_back({i, t, a}); });
        QObject::connect(run_.get(), &TRunCinetique::repereAjoute,
                         [this](int t, const QString& texte) {
                             reperes_ << QStringLiteral("%1 %2").arg(t).arg(texte);
                         });
        QObject::connect(run_.get(), &TRunCinetique::pointsRemplaces, [this] { ++remplacements_; });
        QObject::connect(run_.get(), &TRunCinetique::runTerminee, [this] { ++fins_; });
        QObject::connect(run_.get(), &TRunCinetique::message, [this](const QString& t) { messages_ << t; });
    }

    void TearDown() override
    {
        run_.reset();
        hote_.acces = nullptr;
        acces_.reset();
        mesure_.reset();
        sim_.arrete();
    }

    void prepare()
    {
        liaison_->ConnectBtnClick(true);
        ASSERT_TRUE(liaison_->VoieSerie.Open()) << hote_.messages.join(u'|').toStdString();
        acces_->setLambda(500);
        ASSERT_EQ(liaison_->issue(), TIssueCommande::eFaite);
        acces_->setZero();
        ASSERT_EQ(liaison_->issue(), TIssueCommande::eFaite);
    }

    // The clock moves on by one time step, the reading clock ticks, and the
    // reading comes in.
    void tic()
    {
        ms_ += run_->reglage().DeltatMesure() * 1000;
        run_->tic();
        ASSERT_TRUE(attendQue([this] { return !acces_->enCommande(); }));
    }

    int commandesD() const
    {
        int n = 0;
        for (const std::string& c : sim_.commandes()) n += c == "d" ? 1 : 0;
        return n;
    }

    QTemporaryDir dossier_;
    QString ini_ = dossier_.filePath(QStringLiteral("lumko.ini"));
    QString lien_ = dossier_.filePath(QStringLiteral("orvanne"));
    TSimulateur sim_;
    THoteRecorder hote_;
    TPuitsVide puits_;
    std::unique_ptr<TMesureSpectre> mesure_;
    TLiaison* liaison_ = nullptr;
    std::unique_ptr<TAccesMesure> acces_;
    std::unique_ptr<TRunCinetique> run_;
    THorlogeEssai horloge_;
    qint64 ms_ = 5'000'000;
    std::vector<TPointRecu> points_;
    QStringList reperes_;
    QStringList messages_;
    int remplacements_ = 0;
    int fins_ = 0;
};

// 600 steps of 1 s: 302 readings with a marker, then the step made longer
// during the run thins the points out (one in two, point 0 staying, the
// marker keeping its time), and the run ends by itself past its new
// duration, every reading in its journal as it came.
TEST_F(RunCinetique, unRepereUnEclaircissementEtLaFinALaDuree)
{
    ASSERT_TRUE(run_->reglage().depuisReglages(600, 1));
    prepare();
    run_->commence(500);
    ASSERT_TRUE(run_->acquisitionEnCours);
    EXPECT_EQ(run_->lambda(), 500);
    EXPECT_EQ(run_->pas(), 1);
    run_->tic();
    ASSERT_TRUE(attendQue([this] { return !acces_->enCommande(); }));
    while (run_->nbrePoints() < 302) {
        tic();
        if (run_->nbrePoints() == 150) run_->ajouteRepere(run_->secondes(), QStringLiteral("ajout"));
    }
    ASSERT_EQ(points_.size(), 302U);
    for (std::size_t k = 0; k < points_.size(); ++k) {
        EXPECT_EQ(points_[k].indice, static_cast<int>(k));
        EXPECT_EQ(points_[k].t, static_cast<int>(k));
        EXPECT_EQ(run_->temps()[k], static_cast<double>(k));
        EXPECT_EQ(run_->absorbances()[k], points_[k].absorbance);
    }
    EXPECT_EQ(reperes_, QStringList{QStringLiteral("149 ajout")});
    EXPECT_EQ(commandesD(), 302) << "one reading a tick";

    ASSERT_TRUE(run_->pasHaut());
    EXPECT_EQ(run_->reglage().DeltatMesure(), 2);
    EXPECT_EQ(run_->reglage().DureeMesure(), 1200);
    EXPECT_EQ(remplacements_, 1);
    ASSERT_EQ(run_->nbrePoints(), 151);
    for (int i = 0; i < 151; ++i) {
        EXPECT_EQ(run_->temps()[static_cast<std::size_t>(i)], 2.0 * i) << i;
        EXPECT_EQ(run_->absorbances()[static_cast<std::size_t>(i)], points_[static_cast<std::size_t>(2 * i)].absorbance)
            << i;
    }
    ASSERT_EQ(run_->reperes().size(), 1U);
    EXPECT_EQ(run_->reperes()[0].t, 149.0);

    int tics = 0;
    while (run_->acquisitionEnCours && tics < 1000) {
        tic();
        ++tics;
    }
    EXPECT_FALSE(run_->acquisitionEnCours);
    EXPECT_EQ(fins_, 1);
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'|').toStdString();
    const int n = run_->nbrePoints();
    EXPECT_GT(run_->temps()[static_cast<std::size_t>(n - 1)], 1200.0) << "the reading past the duration ends it";
    EXPECT_LE(run_->temps()[static_cast<std::size_t>(n - 2)], 1200.0);
    EXPECT_TRUE(run_->aSauvegarder());
    // The step of its last readings, not the one set since for the next run.
    ASSERT_TRUE(run_->pasHaut());
    EXPECT_EQ(run_->reglage().DeltatMesure(), 3);
    EXPECT_EQ(run_->pas(), 2);
    EXPECT_EQ(run_->lambda(), 500);

    // What a crash would leave: the journal read back is the run.
    run_->journal().synchronise();
    const TCourbeJournal journal = lisJournalFichier(run_->journal().chemin());
    ASSERT_TRUE(journal.valide);
    EXPECT_EQ(journal.lignesIgnorees, 0);
    EXPECT_EQ(journal.entete.value(QStringLiteral("fenetre")), QStringLiteral("cinetique"));
    EXPECT_EQ(journal.entete.value(QStringLiteral("lambda")), QStringLiteral("500"));
    EXPECT_EQ(journal.entete.value(QStringLiteral("pas")), QStringLiteral("1"));
    EXPECT_EQ(journal.entete.value(QStringLiteral("nombre")), QStringLiteral("600"));
    EXPECT_EQ(journal.entete.value(QStringLiteral("instantDebut")), QStringLiteral("0.25"));
    const TCourbeRejouee rejouee = rejoue(journal);
    ASSERT_EQ(rejouee.nombre, n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(rejouee.colonnes[0][static_cast<std::size_t>(i)], run_->temps()[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(rejouee.colonnes[1][static_cast<std::size_t>(i)], run_->absorbances()[static_cast<std::size_t>(i)])
            << i;
    }
    ASSERT_EQ(rejouee.reperes.size(), 1U);
    EXPECT_EQ(rejouee.reperes[0].valeur, 149.0);
    EXPECT_EQ(rejouee.reperes[0].texte, QStringLiteral("ajout"));
    // Read back, it says its wavelength and the step its journal began with.
    TRunCinetique relu(*acces_, std::make_unique<TJournalMesures>(dossier_.filePath(QStringLiteral("relu")),
                                                                  QStringLiteral("cinetique")));
    relu.restaure(rejouee, journal.entete);
    EXPECT_EQ(relu.lambda(), 500);
    EXPECT_EQ(relu.pas(), 1);
    EXPECT_EQ(relu.nbrePoints(), n);

    // Exported once over: its journal goes.
    const QString chemin = run_->journal().chemin();
    run_->exportee();
    EXPECT_FALSE(run_->aSauvegarder());
    EXPECT_FALSE(QFile::exists(chemin));
}

// A reading that never comes is abandoned after its bound, on the status
// lines, and the next tick asks again; readings outside the run are no
// points.
TEST_F(RunCinetique, uneLectureSansReponseEstAbandonneeEtLaSuivanteDemandee)
{
    prepare();
    acces_->demandeAbs();
    ASSERT_TRUE(attendQue([this] { return !acces_->enCommande(); }));
    EXPECT_EQ(run_->nbrePoints(), 0) << "no run yet";

    run_->commence(500);
    run_->tic();
    ASSERT_TRUE(attendQue([this] { return !acces_->enCommande(); }));
    ASSERT_EQ(run_->nbrePoints(), 1);
    TConfigInstrument muet;
    muet.rapide = true;
    muet.facteurTemps = 0.001;
    muet.sansENQ = true;
    sim_.setConfig(muet);
    const QString abandon = TRunCinetique::texteLectureAbandonnee.arg(10);
    int passes = 0;
    const QMetaObject::Connection pendant = QObject::connect(liaison_, &TLiaison::passeTerminee, [&] {
        if (++passes != 10) return;
        ms_ += TRunCinetique::delaiLectureMs(run_->reglage().periodeMs());
        run_->tic();
    });
    ms_ += 2000;
    run_->tic();
    EXPECT_EQ(hote_.messages.last(), abandon);
    EXPECT_EQ(liaison_->issue(), TIssueCommande::eArretee);
    EXPECT_TRUE(run_->acquisitionEnCours);
    QObject::disconnect(pendant);
    TConfigInstrument rapide;
    rapide.rapide = true;
    rapide.facteurTemps = 0.001;
    sim_.setConfig(rapide);
    tic();
    EXPECT_EQ(run_->nbrePoints(), 2);
}

} // namespace
