// The range rule: each end bounds the other, and a blank stays valid only
// while the range stays inside the one just before it.
#include "FenetreFixture.h"

#include "widgets/TSpinEdit.h"

#include <QImage>
#include <QLineEdit>

#include <vector>

namespace {

struct TPas {
    int debut; // 0: unchanged
    int fin;   // 0: unchanged
    bool blancFait;
};

struct TCasPlage {
    const char* nom;
    std::vector<TPas> pas;
};

const TCasPlage casPlage[] = {
    {"finReculeA790", {{0, 790, true}}},
    {"debutAvanceA600", {{600, 0, true}}},
    {"debutReculeA490", {{490, 0, false}}},
    {"finAvanceA810", {{0, 810, false}}},
    {"retrecirPuisRevenir", {{600, 0, true}, {0, 700, true}, {500, 0, false}, {0, 800, false}}},
};

} // namespace

class Plage : public FenetreFixture, public ::testing::WithParamInterface<TCasPlage> {};

TEST_P(Plage, leBlancSuitLaPlagePrecedente)
{
    ouvreFenetre();
    TSpinEdit& debut = *panneau().DebutSE;
    TSpinEdit& fin = *panneau().FinSE;
    fin.setValue(800);
    debut.setValue(500);
    mesure().BlancFait = true; // a blank made over 500 to 800 nm
    for (const TPas& p : GetParam().pas) {
        if (p.debut != 0) debut.setValue(p.debut);
        if (p.fin != 0) fin.setValue(p.fin);
        EXPECT_EQ(mesure().BlancFait, p.blancFait)
            << "after " << debut.Value() << " to " << fin.Value() << " nm";
        EXPECT_EQ(debut.MaxValue(), fin.Value() - 100);
        EXPECT_EQ(fin.MinValue(), debut.Value() + 100);
        EXPECT_EQ(f().mesure().oldMin, debut.Value());
        EXPECT_EQ(f().mesure().oldMax, fin.Value());
    }
}

INSTANTIATE_TEST_SUITE_P(Cas, Plage, ::testing::ValuesIn(casPlage),
                         [](const auto& info) { return std::string(info.param.nom); });

// "Spectre" follows the blank at the next refresh only.
TEST_F(FenetreFixture, elargirNeGriseSpectreQuAuRafraichissementSuivant)
{
    TFormMain& fen = ouvreFenetre();
    connecte();
    barre().BlancBtn->click();
    ASSERT_TRUE(barre().SpectreBtn->isEnabled());
    panneau().DebutSE->setValue(400);
    EXPECT_FALSE(mesure().BlancFait);
    EXPECT_TRUE(barre().SpectreBtn->isEnabled());
    fen.FormActivate();
    EXPECT_FALSE(barre().SpectreBtn->isEnabled());
}

// Bounds that move never move a value: only setting it does.
TEST(TSpinEditBornes, deplacerUneBorneNeDeplacePasLaValeur)
{
    TSpinEdit s(190, 800, 700);
    int changements = 0;
    QObject::connect(&s, &TSpinEdit::Change, [&] { ++changements; });
    s.setMaxValue(600);
    EXPECT_EQ(s.Value(), 700);
    EXPECT_EQ(changements, 0);
    s.setValue(650);
    EXPECT_EQ(s.Value(), 600);
    EXPECT_EQ(changements, 1);
    s.setValue(600);
    EXPECT_EQ(changements, 1) << "no change, no notification";
    s.findChild<QLineEdit*>()->clear();
    EXPECT_EQ(s.valeurTexte(), 190) << "text that is not a number: the minimum";
    s.valideSaisie();
    EXPECT_EQ(s.text(), QStringLiteral("600")) << "the value is shown again";
}

// A range typed and not yet committed counts at the press: beyond the
// blank's range, nothing is sent and the status line says why.
TEST_F(FenetreFixture, unSpectreHorsDuBlancNEstPasEnvoye)
{
    ouvreFenetre();
    connecte();
    panneau().DebutSE->setValue(500);
    panneau().FinSE->setValue(600);
    barre().BlancBtn->click();
    ASSERT_TRUE(mesure().BlancFait);
    const std::size_t avant = sim_.commandes().size();
    QLineEdit* saisie = panneau().FinSE->findChild<QLineEdit*>();
    saisie->setText(QStringLiteral("700"));
    ASSERT_TRUE(barre().SpectreBtn->isEnabled()) << "typed, not yet committed";
    barre().SpectreBtn->click();
    EXPECT_EQ(sim_.commandes().size(), avant) << "nothing sent";
    EXPECT_EQ(panneau().FinSE->Value(), 700);
    EXPECT_FALSE(mesure().BlancFait);
    EXPECT_EQ(f().statut(), TFormMain::texteHorsBlanc.arg(500).arg(700));
    EXPECT_FALSE(barre().SpectreBtn->isEnabled());
    EXPECT_EQ(f().graphe().nbrePoints, 0);
    // Within the blank's range, the scan goes.
    panneau().FinSE->setValue(600);
    barre().BlancBtn->click();
    barre().SpectreBtn->click();
    ASSERT_TRUE(attendQue([this] { return mesure().etatSpectre == TEtatSpectre::esAttente; }));
    EXPECT_GT(f().graphe().nbrePoints, 0);
}

// After a wide scan, a narrower one: what the view shows is the curve held,
// not the ends of the one before (during the scan and after it).
TEST_F(FenetreFixture, unSpectrePlusEtroitNeLaissePasLesBoutsDuPrecedent)
{
    TFormMain& fen = ouvreFenetre();
    fen.resize(900, 600);
    connecte();
    panneau().DebutSE->setValue(400);
    panneau().FinSE->setValue(700);
    barre().BlancBtn->click();
    barre().SpectreBtn->click();
    ASSERT_TRUE(attendQue([this] { return mesure().etatSpectre == TEtatSpectre::esAttente; }));
    fen.PaintBox1().repaint();
    panneau().DebutSE->setValue(500);
    panneau().FinSE->setValue(600);
    ASSERT_TRUE(mesure().BlancFait) << "narrower: the blank still covers it";
    barre().SpectreBtn->click();
    ASSERT_TRUE(attendQue([this] { return mesure().etatSpectre == TEtatSpectre::esAttente; }));
    const Tgraphe& g = fen.graphe();
    ASSERT_GT(g.nbrePoints, 10);
    fen.PaintBox1().repaint();
    const QImage vue = fen.PaintBox1().grab().toImage();
    int x500 = 0;
    int x600 = 0;
    int y = 0;
    Tgraphe& h = fen.graphe();
    h.WindowXY(500, 0, *h.mondeY, x500, y);
    h.WindowXY(600, 0, *h.mondeY, x600, y);
    const auto courbe = [](QRgb p) { return qBlue(p) > 80 && qRed(p) < 60 && qGreen(p) < 60; };
    int horsPlage = 0;
    for (int x = h.LimiteCourbe.Left + 2; x < h.LimiteCourbe.Right - 2; ++x) {
        if (x > x500 - 3 && x < x600 + 3) continue;
        for (int yy = h.LimiteCourbe.Top + 2; yy < h.LimiteCourbe.Bottom - 2; ++yy)
            horsPlage += courbe(vue.pixel(x, yy)) ? 1 : 0;
    }
    vue.save(fichierSortieEssais(QStringLiteral("spectre-plus-etroit.png")));
    EXPECT_EQ(horsPlage, 0) << "curve pixels outside 500-600 nm";
}
