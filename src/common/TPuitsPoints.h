#pragma once

#include "common/Vecteur.h"

#include <array>

// Where a spectrum's points go as they arrive: the graph on screen, or a
// recorder in tests. The measurement decides the indices; the sink keeps
// what it is given and shows it.
class TPuitsPoints {
public:
    virtual ~TPuitsPoints() = default;

    // A new current curve begins with its first point, which follows: the
    // curve before is no longer the current one, nor the last kept curve a
    // copy of it.
    virtual void commenceCourbe() = 0;
    // Point `indice` of the current curve; the curve then holds indice + 1
    // points.
    virtual void ajoutePoint(int indice, double lambda, double absorbance) = 0;
    // A whole curve read back (wavelength, absorbance, transmittance) takes
    // the place of the current one.
    virtual void remplaceCourbe(const std::array<Tvecteur, 3>& colonnes, int nombre) = 0;
};
