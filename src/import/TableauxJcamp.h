#pragma once

#include "import/BlocsJcamp.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The data tables of a JCAMP-DX block and the labels that describe them.

struct TParametresJcamp {
    double facteurX = 1;
    double facteurY = 1;
    std::optional<double> premierX;
    std::optional<double> dernierX;
    std::optional<double> deltaX;
    std::optional<std::uint64_t> nPoints;
    int ligneNPoints = 0;
    int ligneDernierX = 0;
};

// Points in the file's units, ##XFACTOR= and ##YFACTOR= applied, in the
// file's order; the points with a missing value ("?") are left out and counted.
struct TPointsJcamp {
    std::vector<double> x;
    std::vector<double> y;
    std::size_t manquants = 0;
};

std::optional<TErreurLecture> lisParametres(const TBlocJcamp& bloc, TParametresJcamp& p);
// ##XYDATA=(X++(Y..Y)): abscissae from ##FIRSTX= by equal steps, each
// line's own abscissa checked against them.
std::optional<TErreurLecture> lisXydata(const TEnregistrementJcamp& table, const TParametresJcamp& p,
                                        TPointsJcamp& points);
// ##XYPOINTS= and ##PEAK TABLE=: groups of arite values, X and Y first,
// separated by ";" or blanks, their values by commas (or all by blanks).
std::optional<TErreurLecture> lisGroupes(const TEnregistrementJcamp& table, std::size_t arite,
                                         const TParametresJcamp& p, TPointsJcamp& points);
