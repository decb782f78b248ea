#pragma once

class TFormEtalonnage;
class TFormMain;

// "Étalonnage…" in the main graph's menu opens the calibration window (one,
// kept while the program runs). It reads absorbances through the spectrum
// measurement, as "Abs ?" does, and on the kept curves at its wavelength.
void brancheEtalonnage(TFormMain& principale);
// The calibration window of that main window, made the first time.
TFormEtalonnage& etalonnage(TFormMain& principale);
