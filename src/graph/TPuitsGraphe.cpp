/*
 * Feeds a spectrum into the graph's current curve, either point by point, each new segment drawn
 * at once with TraceUnPoint, or as three whole columns at once; starting a curve and replacing it
 * both clear dataSaved.
 */
#include "graph/TPuitsGraphe.h"

#include "graph/Tgraphe.h"

#include <cmath>

void TPuitsGraphe::commenceCourbe()
{
    graphe_.dataSaved = false;
}

// The transmittance is kept as a fraction, as the exchange files carry it.
void TPuitsGraphe::ajoutePoint(int indice, double lambda, double absorbance)
{
    const auto i = static_cast<std::size_t>(indice);
    graphe_.mondeX->valeur[i] = lambda;
    graphe_.mondeAbs->valeur[i] = absorbance;
    // Example: absorbance 1 gives 0.1, absorbance 2 gives 0.01.
    graphe_.MondeTrans->valeur[i] = std::pow(10.0, -absorbance);
    graphe_.TraceUnPoint(indice);
    // The count follows the last index written, so index 0 makes one point.
    graphe_.nbrePoints = static_cast<indiceVecteur>(indice + 1);
}

void TPuitsGraphe::remplaceCourbe(const std::array<Tvecteur, 3>& colonnes, int nombre)
{
    graphe_.mondeX->valeur = colonnes[0];
    graphe_.mondeAbs->valeur = colonnes[1];
    graphe_.MondeTrans->valeur = colonnes[2];
    graphe_.nbrePoints = static_cast<indiceVecteur>(nombre);
    graphe_.dataSaved = false;
}
