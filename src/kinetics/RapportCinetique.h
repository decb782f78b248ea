#pragma once

#include "rapport/ContenuRapport.h"

class TAjustementDirect;
class TRunCinetique;

// What the kinetics window's report says besides its graph: the wavelength,
// the time step and the duration, when the run started; the fit on show and
// the run's markers with their texts.
TContenuRapport contenuRapportCinetique(int lambda, const TRunCinetique& run, const TAjustementDirect& ajustement);
