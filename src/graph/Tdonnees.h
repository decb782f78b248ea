#pragma once

#include "common/Vecteur.h"

#include <QString>

// The longest name the legend shows whole: a reference opened from ε says
// its title, its source and what made absorbances of it within that; the
// legend cuts anything longer, so that it never covers the graph.
inline constexpr int longueurNomCourbe = 52;

// A kept curve: a copy of the three value vectors (all slots) and the count,
// so later acquisition never alters it. A curve opened from a file carries
// the file's name, which the legend shows; a kept scan has none.
struct Tdonnees {
    Tvecteur X{};
    Tvecteur A{};
    Tvecteur T{};
    int nombre = 0;
    QString nom;
    bool points = false;     // drawn as separate marks, not joined (a calibration's standards)
    bool pointille = false;  // drawn dashed (a fitted curve over the measured points)
};
