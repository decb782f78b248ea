#pragma once

#include <QString>

class TPanneauAjustement;
class TRunCinetique;

// The run in one sentence for the screen reader: its duration, points,
// first and last absorbances, and the fit's line when the fit is on.
QString resumeRun(const TRunCinetique& run, const TPanneauAjustement& ajustement);
