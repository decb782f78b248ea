#pragma once

#include <QString>

#include <optional>

// The moments of a run worth saying while it goes, each once: the
// absorbance down to half its first reading (a fading dye's first
// half-life), and the end of the acquisition.
class TJalonsCinetique {
public:
    // A new run: every moment may be said again.
    void recommence();
    // What reading a says, if anything.
    std::optional<QString> lecture(double a);
    // What the run's end says (only once per run).
    std::optional<QString> fin();

private:
    std::optional<double> premiere_;
    bool moitie_ = false;
    bool fin_ = false;
};
