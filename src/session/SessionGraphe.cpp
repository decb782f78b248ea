/*
 * Copies a spectrum graph's state into a session and back, and compares two sessions.
 * prendDuGraphe reads the current curve's three columns, every kept curve, the markers and the
 * zoom, leaving out whatever is not finite and counting it. rendAuGraphe puts back the kept
 * curves, markers and zoom, then recomputes dataSaved from what the graph holds. memesCourbes
 * compares numbers through memesBits, so a session read back from its file can be checked against
 * the one taken from the graph.
 */
#include "session/SessionGraphe.h"

#include "graph/Tgraphe.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// The finite points of a curve, in order; how many were not.
int copieFinis(const Tvecteur& x, const Tvecteur& a, const Tvecteur& t, int n, Tdonnees& copie)
{
    // A point is dropped if any of its three values is not finite, and the kept points are packed
    // from index 0: with n = 4 and a NaN absorbance at index 1, copie holds 3 points and 1 is
    // returned.
    int ecartes = 0;
    copie.nombre = 0;
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (!std::isfinite(x[i]) || !std::isfinite(a[i]) || !std::isfinite(t[i])) {
            ++ecartes;
            continue;
        }
        const auto j = static_cast<std::size_t>(copie.nombre++);
        copie.X[j] = x[i];
        copie.A[j] = a[i];
        copie.T[j] = t[i];
    }
    return ecartes;
}

bool zoomFini(const TZoom& z)
{
    return std::isfinite(z.xMin) && std::isfinite(z.xMax) && std::isfinite(z.yMin) && std::isfinite(z.yMax);
}

bool memesBits(double a, double b)
{
    // Comparing bits rather than using == makes a NaN equal to the same NaN, and tells 0.0 from
    // -0.0, which == takes as equal.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool memeColonne(const Tvecteur& a, const Tvecteur& b, int n)
{
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
        if (!memesBits(a[i], b[i])) return false;
    return true;
}

bool memeCourbe(const Tdonnees& a, const Tdonnees& b)
{
    // Only the first a.nombre entries of each column are compared, so anything past the count does
    // not matter.
    return a.nombre == b.nombre && a.nom == b.nom && a.points == b.points && a.pointille == b.pointille
           && memeColonne(a.X, b.X, a.nombre) && memeColonne(a.A, b.A, a.nombre) && memeColonne(a.T, b.T, a.nombre);
}

} // namespace

int prendDuGraphe(const Tgraphe& graphe, TSession& session)
{
    int ecartes = copieFinis(graphe.mondeX->valeur, graphe.mondeAbs->valeur, graphe.MondeTrans->valeur,
                             graphe.nbrePoints, session.courante);
    // Cleared first so the kept curves of an earlier session do not stay ahead of the new ones.
    session.conservees.clear();
    for (const Tdonnees& c : graphe.listeDonnees) {
        Tdonnees& copie = session.conservees.emplace_back();
        ecartes += copieFinis(c.X, c.A, c.T, c.nombre, copie);
        copie.nom = c.nom;
        copie.points = c.points;
        copie.pointille = c.pointille;
    }
    session.derniereCopieCourante = graphe.dataSaved;
    session.reperes.clear();
    for (const Trepere& r : graphe.listeRepere) {
        if (std::isfinite(r.Valeur))
            session.reperes.push_back(r);
        else
            ++ecartes;
    }
    // A zoom with any bound that is not finite becomes no zoom, and it is not counted in the
    // return value.
    session.zoom = graphe.zoom && zoomFini(*graphe.zoom) ? graphe.zoom : std::nullopt;
    return ecartes;
}

void rendAuGraphe(const TSession& session, Tgraphe& graphe)
{
    graphe.listeDonnees = session.conservees;
    graphe.listeRepere = session.reperes;
    graphe.zoom = session.zoom;
    // listeDonnees is assigned above first, so this check sees the session's kept curves: the flag
    // holds only if the graph has current points and at least one kept curve.
    graphe.dataSaved = session.derniereCopieCourante && graphe.nbrePoints > 0 && !graphe.listeDonnees.empty();
}

bool memesCourbes(const TSession& a, const TSession& b)
{
    // The sizes are checked before the loops, because the loops index b with a's counts.
    if (!memeCourbe(a.courante, b.courante) || a.conservees.size() != b.conservees.size()
        || a.reperes.size() != b.reperes.size() || a.derniereCopieCourante != b.derniereCopieCourante)
        return false;
    for (std::size_t k = 0; k < a.conservees.size(); ++k)
        if (!memeCourbe(a.conservees[k], b.conservees[k])) return false;
    for (std::size_t k = 0; k < a.reperes.size(); ++k)
        if (!memesBits(a.reperes[k].Valeur, b.reperes[k].Valeur) || a.reperes[k].Text != b.reperes[k].Text)
            return false;
    return true;
}
