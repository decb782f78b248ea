#pragma once

#include "common/TFichierIni.h"

#include <functional>

class TCinetiqueForm;
class TFormMain;

// Gives the main window its "Cinétique" button: the first press creates the
// kinetics window as a child of the main window, over the main window's link
// and status line (then passes it to apresCreation), every press shows it.
// The kinetics window as that first press creates it, not shown yet.
TCinetiqueForm& creeCinetique(TFormMain& principale, const TCheminsIni& cheminIni);

void brancheCinetique(TFormMain& principale, const TCheminsIni& cheminIni,
                      std::function<void(TCinetiqueForm&)> apresCreation = {});
