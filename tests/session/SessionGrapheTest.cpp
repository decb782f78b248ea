// The main graph into a session and back; what tells two sessions' curves
// apart.
#include "ComparaisonSession.h"

#include "graph/Tgraphe.h"
#include "session/SessionGraphe.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infini = std::numeric_limits<double>::infinity();

void pointCourant(Tgraphe& g, int k, double lambda, double a)
{
    const auto i = static_cast<std::size_t>(k);
    g.mondeX->valeur[i] = lambda;
    g.mondeAbs->valeur[i] = a;
    g.MondeTrans->valeur[i] = std::pow(10.0, -a);
    g.nbrePoints = static_cast<indiceVecteur>(k + 1);
}

Tdonnees courbe(std::initializer_list<double> a, const QString& nom)
{
    Tdonnees c;
    for (const double v : a) {
        const auto i = static_cast<std::size_t>(c.nombre);
        c.X[i] = 400 + 10 * c.nombre;
        c.A[i] = v;
        c.T[i] = std::pow(10.0, -v);
        ++c.nombre;
    }
    c.nom = nom;
    return c;
}

// A session file holds numbers only: a point with a value that is none is
// left out and counted, the others keep their order; so is a marker, and a
// zoom that is not finite is no zoom.
TEST(SessionGraphe, lesValeursNonFiniesSontLaisseesDeCoteEtComptees)
{
    Tgraphe g;
    pointCourant(g, 0, 500, 0.5);
    pointCourant(g, 1, 501, nan);
    pointCourant(g, 2, 502, -0.0);
    g.listeDonnees.push_back(courbe({0.1, infini, 0.3, nan}, QStringLiteral("Rapport")));
    g.listeDonnees.back().pointille = true;
    g.listeRepere = {{510, QStringLiteral("pic")}, {nan, QStringLiteral("perdu")}};
    g.zoom = TZoom{400, infini, 0, 1, false};
    g.dataSaved = true;

    TSession s;
    EXPECT_EQ(prendDuGraphe(g, s), 4);
    Tdonnees courante;
    courante.nombre = 2;
    courante.X[0] = 500;
    courante.A[0] = 0.5;
    courante.T[0] = std::pow(10.0, -0.5);
    courante.X[1] = 502;
    courante.A[1] = -0.0;
    courante.T[1] = 1;
    compareCourbe(s.courante, courante, "courante");
    ASSERT_EQ(s.conservees.size(), 1u);
    Tdonnees rapport = courbe({0.1, 0.3}, QStringLiteral("Rapport"));
    rapport.X[1] = 420;
    rapport.pointille = true;
    compareCourbe(s.conservees[0], rapport, "conservée");
    ASSERT_EQ(s.reperes.size(), 1u);
    EXPECT_EQ(s.reperes[0].Text, QStringLiteral("pic"));
    EXPECT_FALSE(s.zoom);
    EXPECT_TRUE(s.derniereCopieCourante);
}

// The kept curves, markers and zoom take the graph's place; the last kept
// curve is the current curve's copy only when there is a current curve.
TEST(SessionGraphe, rendueAuGrapheApresSaCourbeCourante)
{
    TSession s;
    s.conservees = {courbe({0.2, 0.4}, QStringLiteral("Étalon")), courbe({0.5}, QString())};
    s.reperes = {{455.5, QStringLiteral("épaulement")}};
    s.zoom = TZoom{420, 480, 0.1, 0.6, false};
    s.derniereCopieCourante = true;
    const struct {
        const char* nom;
        int pointsCourants;
        bool copie;
    } cas[] = {{"avec courbe courante", 1, true}, {"sans courbe courante", 0, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Tgraphe g;
        g.listeDonnees.push_back(courbe({1, 2, 3}, QStringLiteral("remplacée")));
        g.listeRepere = {{300, QStringLiteral("remplacé")}};
        if (c.pointsCourants > 0) pointCourant(g, 0, 500, 0.5);
        rendAuGraphe(s, g);
        TSession relue;
        prendDuGraphe(g, relue);
        relue.derniereCopieCourante = s.derniereCopieCourante;
        relue.courante = s.courante;
        compareSessions(relue, s);
        EXPECT_EQ(g.dataSaved, c.copie);
    }
}

// Bits, names, strokes and markers count; nothing else does.
TEST(SessionGraphe, memesCourbesAuBitPres)
{
    TSession a;
    a.courante = courbe({0.0, 0.5}, QString());
    a.conservees = {courbe({0.25}, QStringLiteral("Étalon"))};
    a.reperes = {{500, QStringLiteral("pic")}};
    const struct {
        const char* nom;
        std::function<void(TSession&)> change;
        bool memes;
    } cas[] = {
        {"une copie", [](TSession&) {}, true},
        {"d'autres réglages et un zoom", [](TSession& s) { s.reglages.debut = 700; s.zoom = TZoom{}; }, true},
        {"un zéro négatif", [](TSession& s) { s.courante.A[0] = -0.0; }, false},
        {"un dernier chiffre", [](TSession& s) { s.conservees[0].X[0] = std::nextafter(400.0, 500.0); }, false},
        {"un nom", [](TSession& s) { s.conservees[0].nom = QStringLiteral("Étalon 2"); }, false},
        {"un trait", [](TSession& s) { s.conservees[0].points = true; }, false},
        {"une courbe de plus", [](TSession& s) { s.conservees.push_back(courbe({1}, QString())); }, false},
        {"un repère", [](TSession& s) { s.reperes[0].Text = QStringLiteral("pied"); }, false},
        {"la copie de la courante", [](TSession& s) { s.derniereCopieCourante = true; }, false},
    };
    for (const auto& c : cas) {
        TSession b = a;
        c.change(b);
        EXPECT_EQ(memesCourbes(a, b), c.memes) << c.nom;
    }
}

} // namespace
