/*
 * Watches a run for its milestones. The first finite reading is stored, and later readings are
 * compared with half of it. Each milestone's message is returned at most once until recommence
 * resets all state.
 */
#include "son/TJalonsCinetique.h"

#include <cmath>

void TJalonsCinetique::recommence()
{
    *this = TJalonsCinetique();
}

std::optional<QString> TJalonsCinetique::lecture(double a)
{
    if (!std::isfinite(a)) return std::nullopt;
    if (!premiere_) {
        premiere_ = a;
        return std::nullopt;
    }
    // A first reading at or below 0 has no half.
    if (moitie_ || !(*premiere_ > 0) || a > *premiere_ / 2) return std::nullopt;
    moitie_ = true;
    return QStringLiteral("L'absorbance a diminué de moitié.");
}

std::optional<QString> TJalonsCinetique::fin()
{
    if (fin_) return std::nullopt;
    fin_ = true;
    return QStringLiteral("Fin de l'acquisition.");
}
