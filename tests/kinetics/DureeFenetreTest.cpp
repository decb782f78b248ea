// The time step and the count as the window shows them: typed counts, the
// arrows outside and during a run, and the displays that follow.
#include "CinetiqueFixture.h"

#include "LocaleScope.h"
#include "kinetics/TFleches.h"
#include "kinetics/TextesCinetique.h"

#include <QFocusEvent>
#include <QTest>

class DureeFenetre : public CinetiqueFixture {
protected:
    // Entered after the base setup and held for the whole test, so the windows opened in each
    // test, and the texts compared below, run under the French locale.
    void SetUp() override
    {
        CinetiqueFixture::SetUp();
        francais_ = std::make_unique<LocaleScope>(LocaleScope::francais());
    }
    // Reverse order of SetUp: the form and link go first, and the locale is left only once nothing
    // built under it remains.
    void TearDown() override
    {
        CinetiqueFixture::TearDown();
        francais_.reset();
    }
    std::unique_ptr<LocaleScope> francais_;
};

// A text given in one change (pasted) then Enter: the count rule; a text
// that is not an integer: the error box, and the count in force comes back.
TEST_F(DureeFenetre, unNombreTape)
{
    // One typed text and what must follow Enter: the count and step in force, the field's text,
    // the duration shown, and whether one error box appeared.
    struct Cas {
        const char* texte;
        int nombre;
        int pas;
        const char* champ;
        const char* duree;
        bool erreur;
    };
    // The duration shown is count times step: 95 gives 90 at 2 s, 180 s, 00:03:00; 1000 gives 600
    // at 3 s, 1800 s, 00:30:00. An empty or non-integer text leaves the default 120 at 2 s.
    const Cas cas[] = {
        {"95", 90, 2, "90", "00:03:00", false},      {"305", 300, 2, "300", "00:10:00", false},
        {"5", 10, 2, "10", "00:00:20", false},       {"1000", 600, 3, "600", "00:30:00", false},
        {"12", 12, 2, "12", "00:00:24", false},      {"", 120, 2, "120", "00:04:00", true},
        {"abc", 120, 2, "120", "00:04:00", true},
    };
    for (const Cas& c : cas) {
        // A fresh form for each case, so every text starts from the default count of 120 and an
        // empty error list.
        recommence();
        erreurs_.clear();
        ouvreCinetique();
        // The whole text arrives in one change, as a paste would make it.
        bandeau().NbreEdit->setText(QString::fromUtf8(c.texte));
        EXPECT_EQ(cin().NbreMax(), 120) << c.texte << ": not before Enter";
        QTest::keyClick(bandeau().NbreEdit, Qt::Key_Return);
        EXPECT_EQ(cin().NbreMax(), c.nombre) << c.texte;
        EXPECT_EQ(cin().DeltatMesure(), c.pas) << c.texte;
        EXPECT_EQ(bandeau().NbreEdit->text(), QString::fromUtf8(c.champ)) << c.texte;
        EXPECT_EQ(bandeau().DureeEdit->text(), QString::fromUtf8(c.duree)) << c.texte;
        // The reading clock's period is in milliseconds: a 2 s step gives 2000.
        EXPECT_EQ(minuterie_->periode(), c.pas * 1000) << c.texte;
        if (c.erreur) {
            ASSERT_EQ(erreurs_.size(), 1) << c.texte;
            EXPECT_EQ(erreurs_[0], QStringLiteral("'%1' n'est pas une valeur entière correcte")
                                       .arg(QString::fromUtf8(c.texte)));
        } else {
            EXPECT_TRUE(erreurs_.isEmpty()) << c.texte;
        }
    }
}

// Typed digit by digit, the count counts once typed: at Enter, when the
// field is left, when a run starts, or before an arrow moves it; until then
// the keystrokes change nothing ("1" on the way to "10" is not made 10, then
// "100" made 90).
TEST_F(DureeFenetre, unNombreTapeCompteUneFoisTape)
{
    // The four ways a typed count is committed.
    enum class Fin { entree, sortie, lancement, flecheHaut };
    const struct {
        const char* nom;
        const char* texte;
        Fin fin;
        int nombre;
    } cas[] = {
        {"10 Entree", "10", Fin::entree, 10},         {"10 sortie", "10", Fin::sortie, 10},
        {"25 Entree", "25", Fin::entree, 25},         {"100 Entree", "100", Fin::entree, 90},
        {"95 lancement", "95", Fin::lancement, 90},   {"10 lancement", "10", Fin::lancement, 10},
        {"25 fleche haut", "25", Fin::flecheHaut, 26},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        recommence();
        erreurs_.clear();
        ouvreCinetique();
        // Only the run-start ending calls lance(), so only that case prepares the window for it.
        if (c.fin == Fin::lancement) prepare();
        QLineEdit& champ = *bandeau().NbreEdit;
        champ.setFocus();
        // Selected so the first keystroke replaces the 120 in the field instead of adding to it.
        champ.selectAll();
        QTest::keyClicks(&champ, QString::fromLatin1(c.texte));
        EXPECT_EQ(champ.text(), QString::fromLatin1(c.texte)) << "each keystroke stays as typed";
        EXPECT_EQ(cin().NbreMax(), 120);
        switch (c.fin) {
        case Fin::entree: QTest::keyClick(&champ, Qt::Key_Return); break;
        case Fin::sortie: {
            // The focus loss is sent to the field directly, so no other widget has to take the
            // focus.
            QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(&champ, &sortie);
            break;
        }
        case Fin::lancement: lance(); break;
        // The typed 25 is committed before the arrow moves it, so one step up gives 26.
        case Fin::flecheHaut: bandeau().NbreSpin->stepBy(1); break;
        }
        EXPECT_EQ(cin().NbreMax(), c.nombre);
        EXPECT_EQ(champ.text(), QString::number(c.nombre));
        // The step stays 2 s in these cases, so 90 readings show 180 s.
        EXPECT_EQ(bandeau().DureeEdit->text(), texteDuree(c.nombre * 2));
        EXPECT_TRUE(erreurs_.isEmpty());
        // Stopped so that the next case's recommence starts with no run under way.
        if (c.fin == Fin::lancement) barreCin().StopBtn->click();
    }
}

TEST_F(DureeFenetre, lesAffichagesSuiventLesFleches)
{
    ouvreCinetique();
    EXPECT_EQ(bandeau().LabelDeltat->text(), QStringLiteral("dt=2 s"));
    EXPECT_EQ(bandeau().DureeEdit->text(), QStringLiteral("00:04:00"));
    // Up to 3 s keeps 120 readings: 360 s, which is also the graph's x span, and a 3000 ms period.
    bandeau().DureeSB->stepBy(1);
    EXPECT_EQ(bandeau().LabelDeltat->text(), QStringLiteral("3 s"));
    EXPECT_EQ(bandeau().DureeEdit->text(), QStringLiteral("00:06:00"));
    EXPECT_EQ(cin().Graphe().mondeX->maxi, 360.0);
    EXPECT_EQ(minuterie_->periode(), 3000);
    bandeau().DureeSB->stepBy(-1);
    // The first Down returns to 2 s; only the second, made at 2 s, changes the count.
    bandeau().DureeSB->stepBy(-1);
    EXPECT_EQ(cin().DeltatMesure(), 2);
    EXPECT_EQ(cin().NbreMax(), 80) << "at 2 s, Down shortens the count by a third";
    EXPECT_EQ(bandeau().NbreEdit->text(), QStringLiteral("80"));
    // The count arrows go 80, 90, 120 and back to 90, not by equal steps; 90 at 2 s shows 180 s.
    bandeau().NbreSpin->stepBy(1);
    EXPECT_EQ(cin().NbreMax(), 90);
    bandeau().NbreSpin->stepBy(1);
    EXPECT_EQ(cin().NbreMax(), 120);
    bandeau().NbreSpin->stepBy(-1);
    EXPECT_EQ(cin().NbreMax(), 90);
    EXPECT_EQ(bandeau().DureeEdit->text(), QStringLiteral("00:03:00"));
}

// During a run: the count arrows are off, the step arrows lengthen the run
// under way; past 400 steps the step grows, and more than 300 points taken
// keep one in two (0, 2 ... 348), markers untouched.
TEST_F(DureeFenetre, pendantUneRunLesFlechesDuPasAllongentEtEclaircissent)
{
    ouvreCinetique();
    prepare();
    lance();
    EXPECT_FALSE(bandeau().NbreSpin->isEnabled());
    EXPECT_FALSE(bandeau().NbreEdit->isEnabled());
    EXPECT_TRUE(bandeau().DureeSB->isEnabled());
    // During the run each Up keeps the 2 s step and adds half the count: 120, 180, 270, then 405,
    // which comes down to 360.
    bandeau().DureeSB->stepBy(1);
    EXPECT_EQ(cin().NbreMax(), 180);
    EXPECT_EQ(cin().DeltatMesure(), 2);
    bandeau().DureeSB->stepBy(1);
    EXPECT_EQ(cin().NbreMax(), 270);
    bandeau().DureeSB->stepBy(1);
    EXPECT_EQ(cin().NbreMax(), 360) << "405 goes down to the grid";
    barreCin().StopBtn->click();

    // Typed while stopped and committed by the start: 600 readings at 2 s make 1200 s.
    bandeau().NbreEdit->setText(QStringLiteral("600"));
    lance();
    ASSERT_EQ(cin().NbreMax(), 600);
    EXPECT_EQ(cin().DureeMesure(), 1200);

    // Texts for the two markers, placed once 101 and then 301 points are in.
    textesReperes_ = {QStringLiteral("a"), QStringLiteral("b")};
    while (nbrePoints() < 350) {
        tic();
        if (nbrePoints() == 101 || nbrePoints() == 301) barreCin().RepereBtn->click();
    }
    // The first 350 points and the markers, kept to compare after the step change.
    std::vector<std::pair<double, double>> avant;
    for (int k = 0; k < 350; ++k) avant.emplace_back(temps(k), absorbance(k));
    const auto reperes = cin().Graphe().listeRepere;
    const int lancements = minuterie_->lancements;

    // At 600 readings Up lengthens the step to 3 s instead of the count, so 1200 s becomes 1800 s;
    // with 350 points, over 300, every second one is kept, 175 in all, markers unchanged.
    bandeau().DureeSB->stepBy(1);
    EXPECT_EQ(cin().DeltatMesure(), 3);
    EXPECT_EQ(cin().NbreMax(), 600);
    EXPECT_EQ(cin().DureeMesure(), 1800);
    EXPECT_EQ(minuterie_->periode(), 3000);
    EXPECT_EQ(minuterie_->lancements, lancements + 1) << "a new period counts from now";
    ASSERT_EQ(nbrePoints(), 175);
    for (int i = 0; i < 175; ++i) {
        EXPECT_EQ(temps(i), avant[static_cast<std::size_t>(2 * i)].first) << i;
        EXPECT_EQ(absorbance(i), avant[static_cast<std::size_t>(2 * i)].second) << i;
    }
    ASSERT_EQ(cin().Graphe().listeRepere.size(), reperes.size());
    for (std::size_t k = 0; k < reperes.size(); ++k)
        EXPECT_EQ(cin().Graphe().listeRepere[k].Valeur, reperes[k].Valeur);
    EXPECT_TRUE(cin().acqEnCours());

    // The run now ends past 1800 s.
    jusquALaFin();
    EXPECT_GT(temps(nbrePoints() - 1), 1800.0);
    EXPECT_LE(temps(nbrePoints() - 2), 1800.0);
}
