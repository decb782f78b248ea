/*
 * Checks the operations on a graph's curves: which curves a request may name, what
 * appliqueOperation adds to the kept curves, and the French sentence and remarks it reports. The
 * fixture tests share one scan and one named reference, built in SetUp under a French locale, so
 * numbers in the messages carry decimal commas. A parameterised suite runs one request per case
 * and checks whether the list of kept curves grew. The last test covers cleaning and applying a
 * typed curve name.
 */
#include "GrapheEssai.h"
#include "ImpressionQString.h"

#include "graph/LecturePoint.h"
#include "graph/OperationsGraphe.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>

namespace {

// A scan from 400 to 600 nm every 2 nm (a band at 500 nm over a constant
// 0,1) and a reference file on another grid and wider range (the band alone).
class OperationsGraphe : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Needed before any operation runs, since expected texts such as "612,3 nm" use the French
        // decimal comma; TearDown restores the C locale so later tests keep the point.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        configureSpectre(g);
        for (int k = 0; k <= 100; ++k) {
            const double l = 400 + 2 * k;
            g.mondeX->valeur[k] = l;
            // The scan peaks at 0.1 + 0.8 = 0.9 at 500 nm, the maximum the normalisation case
            // divides by.
            g.mondeAbs->valeur[k] = 0.1 + bande(l);
            g.MondeTrans->valeur[k] = std::pow(10.0, -g.mondeAbs->valeur[k]);
        }
        g.nbrePoints = 101;
        Tdonnees reference;
        for (int k = 0; k <= 120; ++k) {
            // 350 to 650 nm every 2.5 nm: these points meet the scan's only every 10 nm, so
            // operations must interpolate the reference.
            reference.X[k] = 350 + 2.5 * k;
            reference.A[k] = bande(reference.X[k]);
            reference.T[k] = std::pow(10.0, -reference.A[k]);
        }
        reference.nombre = 121;
        reference.nom = QStringLiteral("Colorant");
        g.AjouteReference(reference);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Gaussian of height 0.8 centred on 500 nm, down to 0.8/e at 480 and 520 nm.
    static double bande(double l) { return 0.8 * std::exp(-std::pow((l - 500) / 20, 2)); }

    // Requests an operation on the current curve unless an index is given; each test then fills in
    // the other fields that operation reads.
    TDemandeOperation demande(TOperation o, int courbe = TPointLu::courante) const
    {
        TDemandeOperation d;
        d.operation = o;
        d.courbe = courbe;
        return d;
    }

    Tgraphe g;
};

TEST_F(OperationsGraphe, lesCourbesOffertesEtLeursNoms)
{
    auto noms = [this] {
        QStringList n;
        for (const TCourbeGraphe& c : courbesDuGraphe(g)) n << QString::number(c.indice) + u' ' + c.nom;
        return n;
    };
    // Before any copy, the current curve is offered as -1 next to the reference at 0.
    EXPECT_EQ(noms(), (QStringList{QStringLiteral("-1 Courbe courante"), QStringLiteral("0 Colorant")}));
    g.AddCourbeCourante();  // kept: its copy stands for it, and it has no name
    EXPECT_EQ(noms(), (QStringList{QStringLiteral("0 Colorant"), QStringLiteral("1 Courbe 2")}));
}

// A scan minus a reference: the difference on the scan's wavelengths, kept
// and named; the scan, its kept copy's place and the reference untouched. A
// second operation on the first's result is named after it.
TEST_F(OperationsGraphe, deuxOperationsEnChaineSansToucherAuxCourbes)
{
    g.AddCourbeCourante();
    const Tvecteur avant = g.mondeAbs->valeur;
    // Curve 1 is the copy just made and autre = 0 the reference, so (0.1 + band) − band leaves
    // about 0.1 everywhere.
    TDemandeOperation d = demande(TOperation::difference, 1);
    d.autre = 0;
    const TIssueOperation issue = appliqueOperation(g, d);
    ASSERT_TRUE(issue.reussie) << issue.texte.toStdString();
    EXPECT_EQ(issue.nom, QStringLiteral("Courbe 2 − Colorant"));
    EXPECT_EQ(issue.texte, QStringLiteral("« Courbe 2 − Colorant » a été ajoutée aux courbes conservées."));
    EXPECT_TRUE(issue.remarques.isEmpty()) << issue.remarques.join(u'\n').toStdString();
    // Reference, difference and copy: the result goes in ahead of the copy because dataSaved
    // holds.
    ASSERT_EQ(g.listeDonnees.size(), 3u);
    EXPECT_TRUE(g.dataSaved);
    EXPECT_TRUE(g.listeDonnees[2].nom.isEmpty()) << "the current curve's copy stays last";
    const Tdonnees& resultat = g.listeDonnees[1];
    EXPECT_EQ(resultat.nombre, 101);
    for (int k = 0; k < resultat.nombre; ++k) {
        EXPECT_EQ(resultat.X[k], 400 + 2 * k);
        // The reference is interpolated linearly between its own points,
        // 2,5 nm apart: within h²/8 |A''| of the band, 0,003 at most.
        EXPECT_NEAR(resultat.A[k], 0.1, 3.2e-3) << resultat.X[k];
        EXPECT_DOUBLE_EQ(resultat.T[k], std::pow(10.0, -resultat.A[k]));
    }
    EXPECT_EQ(g.mondeAbs->valeur, avant);

    // Smooths the difference, now at index 1; its result takes index 2 and builds its name on the
    // difference's name.
    TDemandeOperation lissage = demande(TOperation::lissage, 1);
    lissage.largeur = 11;
    lissage.degre = 3;
    const TIssueOperation lisse = appliqueOperation(g, lissage);
    ASSERT_TRUE(lisse.reussie) << lisse.texte.toStdString();
    EXPECT_EQ(g.nomCourbe(2), QStringLiteral("Courbe 2 − Colorant lissée (SG 11, 3)"));
    EXPECT_EQ(nomCompletCourbe(g, 2), QStringLiteral("Courbe 2 − Colorant lissée (SG 11, 3)"));
}

// One case of the parameterised suite: autre, lambdas, largeur and debut/fin are the request
// fields, texte and remarque what must come back.
struct CasIssue {
    const char* nom;
    TOperation operation;
    int autre;
    std::vector<double> lambdas;
    int largeur;
    double debut;
    double fin;
    const char* texte;
    const char* remarque;  // the one remark, or none
};

void PrintTo(const CasIssue& c, std::ostream* os)
{
    *os << c.nom;
}

// Inherits OperationsGraphe's SetUp, so each case starts from the same scan and reference.
class IssueOperation : public OperationsGraphe, public ::testing::WithParamInterface<CasIssue> {};

// What the user reads after each operation on the current curve: the result,
// or why there is none, in a whole sentence.
TEST_P(IssueOperation, seLitEnFrancais)
{
    const CasIssue& c = GetParam();
    TDemandeOperation d = demande(c.operation);
    d.autre = c.autre;
    d.lambdas = c.lambdas;
    d.largeur = c.largeur;
    d.degre = 2;
    d.debut = c.debut;
    d.fin = c.fin;
    const std::size_t avant = g.listeDonnees.size();
    const TIssueOperation issue = appliqueOperation(g, d);
    EXPECT_EQ(issue.texte, QString::fromUtf8(c.texte));
    EXPECT_EQ(issue.remarques, c.remarque != nullptr ? QStringList{QString::fromUtf8(c.remarque)} : QStringList());
    // An area only reports a number, so only the other successful operations add a curve.
    const bool ajoute = issue.reussie && c.operation != TOperation::aire;
    EXPECT_EQ(g.listeDonnees.size(), avant + (ajoute ? 1 : 0));
}

// Ratio: 0.8·e^(−u²) < 0.001 needs u > 2.585, that is |λ − 500| > 51.7 nm, which holds at 25 scan
// points on each side (400–448 and 552–600 nm), hence 50. Area: 0.1 × 100 nm = 10 plus the band's
// 16·√π·erf(2.5) ≈ 28.35 gives 38.35 A·nm. A window of 101, the scan's number of points, is
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Cas, IssueOperation,
    ::testing::Values(
        CasIssue{"rapportHorsDeLaBande", TOperation::rapport, 0, {}, 0, 0, 0,
                 "« Courbe courante / Colorant » a été ajoutée aux courbes conservées.",
                 "50 points où « Colorant » est presque nulle ont été laissés de côté (moins de 0,001 en valeur absolue)"},
        CasIssue{"ligneDeBaseConstante", TOperation::ligneDeBase, 0, {420}, 0, 0, 0,
                 "« Courbe courante − ligne de base (420 nm) » a été ajoutée aux courbes conservées.",
                 "la ligne de base retirée est une constante"},
        CasIssue{"ligneDeBaseHorsCourbe", TOperation::ligneDeBase, 0, {420, 612.25}, 0, 0, 0,
                 "Ligne de base impossible : 612,3 nm est hors de la courbe (de 400 à 600 nm).", nullptr},
        CasIssue{"lissageFenetrePaire", TOperation::lissage, 0, {}, 12, 0, 0,
                 "Lissage impossible : la fenêtre doit être un nombre impair de points, de 3 à 101.", nullptr},
        CasIssue{"lissageDeToutLaCourbe", TOperation::lissage, 0, {}, 101, 0, 0,
                 "« Courbe courante lissée (SG 101, 2) » a été ajoutée aux courbes conservées.", nullptr},
        CasIssue{"normalisation", TOperation::normalisation, 0, {}, 0, 450, 550,
                 "« Courbe courante normalisée » a été ajoutée aux courbes conservées.",
                 "divisée par 0,9, son maximum dans la vue (à 500 nm)"},
        CasIssue{"aire", TOperation::aire, 0, {}, 0, 450, 550, "Aire sous « Courbe courante » de 450 à 550 nm : 38,35 A·nm", nullptr},
        CasIssue{"aireHorsCourbe", TOperation::aire, 0, {}, 0, 380, 550,
                 "Aire impossible : l'intervalle de 380 à 550 nm dépasse la courbe (de 400 à 600 nm).", nullptr}),
    [](const auto& info) { return std::string(info.param.nom); });

} // namespace

namespace {

// A typed name goes into the legend, files and journals: on one line,
// without its outer blanks; nothing left is no name.
TEST(NomNettoye, surUneLigneSansBlancsAuxBouts)
{
    const struct {
        const char* tape;
        const char* attendu;  // none: refused
    } cas[] = {{"Témoin", "Témoin"},
               {"  Colorant E131  ", "Colorant E131"},
               {"ligne\nsuivante\tet\rtab", "ligne suivante et tab"},
               {"   ", nullptr},
               {"\n\t", nullptr},
               {"", nullptr}};
    // Line breaks and tabs each become one space, outer blanks go, and a name left empty is
    // refused.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        const std::optional<QString> n = nomNettoye(QString::fromUtf8(c.tape));
        ASSERT_EQ(n.has_value(), c.attendu != nullptr);
        if (n) {
            EXPECT_EQ(*n, QString::fromUtf8(c.attendu));
        }
    }
    Tgraphe g;
    g.listeDonnees.push_back(Tdonnees{});
    EXPECT_TRUE(renommeCourbe(g, 0, QStringLiteral(" Étalon 2 ")));
    EXPECT_EQ(g.nomCourbe(0), QStringLiteral("Étalon 2"));
    // A blank name, and index 1 past the only curve, are both refused without touching the stored
    // name.
    EXPECT_FALSE(renommeCourbe(g, 0, QStringLiteral(" ")));
    EXPECT_FALSE(renommeCourbe(g, 1, QStringLiteral("x")));
    EXPECT_EQ(g.nomCourbe(0), QStringLiteral("Étalon 2"));
}

} // namespace
