#pragma once

#include "graph/Tdonnees.h"
#include "import/LectureSpectre.h"
#include "import/TConditionsEpsilon.h"

#include <QString>

// How a reference curve is named in the legend, and how the numbers of its
// conversion from ε are written: always the French way, since the legend,
// the prints and the notes are French whatever the desktop's language.

// Its title and its source (« Benzène — NIST »: the source up to its first
// comma), then suffixe, shortened where needed so that the legend shows it
// whole (longueurNomCourbe), the suffix never; the file's base name when the
// file gives no title.
QString nomReference(const TSpectreLu& spectre, const QString& chemin, const QString& suffixe = {});
// ", ε × 1,0e-4 mol/L × 1 cm", what follows the name of a curve drawn from ε.
QString suffixeEpsilon(const TConditionsEpsilon& conditions);
// t on one line, cut after at most caracteresMax characters, at a blank
// when one comes late enough, "…" marking the cut.
QString texteRaccourci(const QString& t, int caracteresMax);
// A concentration in exponent form with decimales decimals at most, one at
// least, and no leading zero in the exponent: "1,0e-4", "2,55e-3".
QString texteConcentration(double c, int decimales);
// A path length in plain form: "1", "0,5".
QString texteTrajet(double l);
