// A run on real time, as the program makes it: the window's own reading clock
// and monotonic clock, the link's 100 ms wait passes and its system clock,
// against the simulator. A run of 10 s, so only what no injected clock shows
// is tried here: a reading's wait sits inside the tick that asked for it.
#include "CinetiqueFixture.h"

#include "link/Tics.h"

#include <QElapsedTimer>
#include <QInputDialog>
#include <QTimer>

#include <functional>

class TempsReel : public CinetiqueFixture {
protected:
    void SetUp() override
    {
        horlogesReelles_ = true;
        CinetiqueFixture::SetUp();
        // 10 readings 1 s apart.
        ecritIni(sectionPorts() + "[Vitesse]\nValeur=1\n[Cinet]\nNombre=10\n");
    }

    void ouvre()
    {
        ouvreCinetique();
        liaison().setDureePasse(100);
        liaison().setHorloge(horlogeSysteme);
        ASSERT_EQ(cin().DureeMesure(), 10);
        ASSERT_EQ(cin().Timer().periode(), 1000);
    }

    // Waits for the run to end by itself. Should it not, Stop is pressed for
    // it long after its end (a wait that never ends would hold the test),
    // and the result says so.
    bool attendLaFin(QStringList& statuts)
    {
        bool stoppee = false;
        QTimer garde;
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, [&] {
            stoppee = true;
            barreCin().StopBtn->click();
        });
        garde.start(25000);
        attendQue(
            [&] {
                if (statuts.isEmpty() || statuts.back() != cin().statut()) statuts << cin().statut();
                if (pendantLaRun_) pendantLaRun_();
                return !cin().acqEnCours();
            },
            30000);
        return !stoppee && !cin().acqEnCours();
    }

    // What the test does between two looks at the run, outside any wait.
    std::function<void()> pendantLaRun_;
};

// The instrument acknowledges the third reading and then says nothing. The
// ticks go on under its wait: the reading is abandoned after its bound
// (2.5 s here), the next tick asks again, and the run ends by itself with
// the reading stamped past 10 s. A marker pressed later, inside a reading's
// wait, keeps its box open while two more readings come.
TEST_F(TempsReel, niUneLectureSansReponseNiUnRepereNArretentLaRun)
{
    sim_.setConfig(configAvec([](TConfigInstrument& c) { c.perdLecture = 3; }));
    ouvre();
    cin().saisieRepere = nullptr;
    prepare();
    cin().setDelaiLectureMinimal(2500);
    QElapsedTimer chrono;
    qint64 appuiMs = -1;
    aChaquePasse_ = [&](int) {
        if (appuiMs >= 0 || nbrePoints() != 3) return;
        appuiMs = chrono.elapsed();
        barreCin().RepereBtn->click();
    };
    int pointsALOuverture = -1;
    int pointsALaFermeture = -1;
    pendantLaRun_ = [&] {
        auto* boite = cin().findChild<QInputDialog*>();
        if (boite == nullptr || !boite->isVisible()) return;
        if (pointsALOuverture < 0) pointsALOuverture = nbrePoints();
        if (nbrePoints() < pointsALOuverture + 2) return;
        pointsALaFermeture = nbrePoints();
        boite->setTextValue(QStringLiteral("ajout"));
        boite->accept();
    };
    chrono.start();
    barreCin().StartBtn->click();
    QStringList statuts;
    ASSERT_TRUE(attendLaFin(statuts)) << statuts.join(u'|').toStdString();
    aChaquePasse_ = nullptr;
    EXPECT_GE(chrono.elapsed(), 10000);
    EXPECT_LT(chrono.elapsed(), 14000);

    EXPECT_TRUE(statuts.contains(TCinetiqueForm::texteLectureAbandonnee.arg(2)))
        << statuts.join(u'|').toStdString();
    EXPECT_EQ(commandesD(), nbrePoints() + 1) << "one reading lost, no other";
    ASSERT_GE(nbrePoints(), 6);
    EXPECT_EQ(temps(0), 0.0);
    EXPECT_EQ(temps(1), 1.0);
    EXPECT_GE(temps(2), 5.0) << "asked again after the bound, not before";
    EXPECT_LE(temps(2), 7.0);
    for (int k = 3; k < nbrePoints(); ++k) EXPECT_GT(temps(k), temps(k - 1)) << k;
    EXPECT_GT(temps(nbrePoints() - 1), 10.0);
    EXPECT_LE(temps(nbrePoints() - 1), 12.0);

    ASSERT_GE(appuiMs, 0);
    EXPECT_EQ(pointsALOuverture, 3);
    EXPECT_EQ(pointsALaFermeture, 5) << "two readings behind the box";
    ASSERT_EQ(cin().Graphe().listeRepere.size(), 1U);
    const double repere = cin().Graphe().listeRepere[0].Valeur;
    EXPECT_LE(repere, static_cast<double>(appuiMs / 1000)) << "the time of the press";
    EXPECT_GE(repere, static_cast<double>(appuiMs / 1000 - 1));
    EXPECT_EQ(cin().Graphe().listeRepere[0].Text, QStringLiteral("ajout"));
}
