// A fading dye heard live in the kinetics window: with "Son à chaque
// lecture" each reading plays its note as it comes, lower as the dye fades,
// the halving of the absorbance and the end of the run are said once each,
// and "Résumé" reads the run and its fit. What would have been played is
// recorded and measured.
#include "CinetiqueFixture.h"
#include "MesuresSon.h"
#include "SortieSonEnregistree.h"

#include "graph/TVueGraphe.h"
#include "kinetics/TPanneauAjustement.h"
#include "kinetics/run/TRunCinetique.h"
#include "widgets/TActionsSon.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

namespace {

class SonCinetique : public CinetiqueFixture {
protected:
    // The dye fades with a half-life of 30 s on the test's clock; 650 nm,
    // where its absorbance stays below 0,7.
    TCinetiqueForm& ouvre()
    {
        colorantSurLHorloge(30);
        TCinetiqueForm& c = ouvreCinetique();
        sortie_ = new TSortieSonEnregistree;
        c.actionsSon().son().setSortie(std::unique_ptr<TSortieSon>(sortie_));
        bandeau().LambdaSE->setValue(650);
        return c;
    }

    // Readings one step apart.
    void lectures(int n)
    {
        for (int k = 0; k < n; ++k) {
            tic();
        }
    }

    void touche(int cle)
    {
        cin().Oscillo().setFocus();
        QTest::keyClick(&cin().Oscillo(), static_cast<Qt::Key>(cle));
        QApplication::processEvents();
    }

    // What the status line shows once each reading is stored, and once the
    // run has ended: the window and the sound have had their say.
    void ecouteLigneEtat()
    {
        QObject::connect(&cin().run(), &TRunCinetique::pointAjoute, &cin(),
                         [this](int, int, double) { annonces_ << cin().statut(); });
        QObject::connect(&cin().run(), &TRunCinetique::runTerminee, &cin(),
                         [this] { annonces_ << cin().statut(); });
    }

    TSortieSonEnregistree* sortie_ = nullptr;
    QStringList annonces_;
};

double hauteur(const std::vector<std::int16_t>& s)
{
    const auto notes = segmentsSonores(s, 40);
    return notes.size() == 1 ? frequenceDominante(s, notes[0], 44100, 150, 1000) : 0;
}

} // namespace

TEST_F(SonCinetique, ChaqueLectureJoueSaNoteEtLesEtapesSontDitesUneFois)
{
    TCinetiqueForm& c = ouvre();
    TActionsSon& a = c.actionsSon();
    ASSERT_NE(a.ChaqueLectureItem, nullptr);
    EXPECT_TRUE(c.OscilloMenu().actions().contains(a.ChaqueLectureItem));
    EXPECT_FALSE(a.ChaqueLectureItem->isChecked());
    prepare();
    touche(Qt::Key_V);
    EXPECT_TRUE(a.ChaqueLectureItem->isChecked());
    EXPECT_EQ(c.statut(), QStringLiteral("Son à chaque lecture : chaque nouvelle lecture joue sa note."));
    lance();
    ASSERT_EQ(sortie_->joues.size(), 1u) << "the first reading";
    ecouteLigneEtat();
    lectures(60);
    ASSERT_EQ(sortie_->joues.size(), 61u) << "one note per reading";
    // Four half-lives: the notes go down to the scale's bottom.
    const double premiere = hauteur(sortie_->joues.front());
    const double derniere = hauteur(sortie_->joues.back());
    EXPECT_GT(premiere, 1.2 * derniere) << premiere << " Hz, then " << derniere << " Hz";
    EXPECT_GE(derniere, 219);
    const QString moitie = QStringLiteral("L'absorbance a diminué de moitié.");
    EXPECT_EQ(annonces_.count(moitie), 1) << annonces_.join(u'\n').toStdString();
    // At 30 s, the fifteenth reading after the first, give or take the noise.
    EXPECT_NEAR(static_cast<double>(annonces_.indexOf(moitie) + 1), 15, 2) << annonces_.join(u'\n').toStdString();

    // The whole run played on E holds the live notes back until it ends.
    touche(Qt::Key_E);
    ASSERT_EQ(sortie_->joues.size(), 62u);
    EXPECT_GT(segmentsSonores(sortie_->joues.back(), 40).size(), 30u);
    lectures(1);
    EXPECT_EQ(sortie_->joues.size(), 62u);
    sortie_->termine();
    const int avant = nbrePoints();
    lectures(1);
    ASSERT_EQ(nbrePoints(), avant + 1);
    EXPECT_EQ(sortie_->joues.size(), 63u);
    EXPECT_EQ(segmentsSonores(sortie_->joues.back(), 40).size(), 1u);

    barreCin().StopBtn->click();
    QApplication::processEvents();
    EXPECT_EQ(annonces_.count(QStringLiteral("Fin de l'acquisition.")), 1) << annonces_.join(u'\n').toStdString();
}

// Without the live sound the run is silent; the summary reads the run, and
// the fit when it is on.
TEST_F(SonCinetique, SansSonEtResumeAvecAjustement)
{
    TCinetiqueForm& c = ouvre();
    c.ajustement().AjustementCB->setChecked(true);
    prepare();
    lance();
    lectures(20);
    EXPECT_TRUE(sortie_->joues.empty());
    touche(Qt::Key_M);
    const QString t = c.statut();
    EXPECT_TRUE(t.startsWith(QStringLiteral("Cinétique de 40 s, 21 points, A = "))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral(" ; Premier ordre : k = "))) << t.toStdString();
    EXPECT_TRUE(t.contains(c.ajustement().Resultat->text())) << t.toStdString();

    c.ajustement().AjustementCB->setChecked(false);
    touche(Qt::Key_M);
    EXPECT_FALSE(c.statut().contains(QStringLiteral("ordre"))) << c.statut().toStdString();
}

// The switch comes back from the settings file.
TEST_F(SonCinetique, LeSonAChaqueLectureResteChoisi)
{
    ecritIni(sectionPorts() + "[Son]\nChaqueLecture=1\n");
    TCinetiqueForm& c = ouvre();
    EXPECT_TRUE(c.actionsSon().ChaqueLectureItem->isChecked());
    EXPECT_TRUE(c.actionsSon().son().chaqueLecture);
}
