#pragma once

#include "import/LectureSpectre.h"

#include <cstddef>

// What a reference curve may hold: the instrument's wavelengths, and no more
// points than a curve has slots.
namespace reference {
inline constexpr double lambdaMin = 190;
inline constexpr double lambdaMax = 1100;
inline constexpr std::size_t pointsMax = 2001;
}

// What limiteReference changed, for the user to be told.
struct TBilanLimites {
    std::size_t horsDomaine = 0;   // points outside 190-1100 nm, left out
    std::size_t avantReduction = 0; // the count before thinning; 0: not thinned
};

// Leaves out the points outside 190-1100 nm and thins what remains evenly to
// at most 2001 points, the first and last kept. Points whose wavelengths
// neither rise nor fall all the way (a peak table, say) are put in order of
// wavelength, so that the curve is drawn as one line; a curve scanned
// downwards stays as it is.
TBilanLimites limiteReference(TSpectreLu& spectre);
