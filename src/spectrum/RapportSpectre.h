#pragma once

#include "rapport/ContenuRapport.h"

class TMesureSpectre;
class TPanneauSpectre;
class TPicsGraphe;

// What the main window's report says besides its graph: the range and the
// speed its fields hold, the range the blank still covers, and the current
// curve's peaks.
TContenuRapport contenuRapportSpectre(const TPanneauSpectre& panneau, const TMesureSpectre& mesure, TPicsGraphe* pics);
