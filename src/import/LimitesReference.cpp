#include "import/LimitesReference.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

bool monotone(const std::vector<double>& x)
{
    return std::is_sorted(x.begin(), x.end()) || std::is_sorted(x.rbegin(), x.rend());
}

// Puts the values in the new order, one array at a time.
void ordonne(std::vector<double>& valeurs, const std::vector<std::size_t>& ordre)
{
    std::vector<double> ordonnees;
    ordonnees.reserve(ordre.size());
    for (const std::size_t i : ordre) ordonnees.push_back(valeurs[i]);
    valeurs = std::move(ordonnees);
}

// Keeps the points for which garder(i) holds, in their order, in place: a
// file's million points are not copied.
template <typename F>
void retient(TSpectreLu& s, std::size_t n, F garder)
{
    std::size_t m = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!garder(i)) continue;
        s.lambda[m] = s.lambda[i];
        s.absorbance[m] = s.absorbance[i];
        ++m;
    }
    s.lambda.resize(m);
    s.absorbance.resize(m);
}

} // namespace

TBilanLimites limiteReference(TSpectreLu& spectre)
{
    TBilanLimites bilan;
    const std::size_t n = std::min(spectre.lambda.size(), spectre.absorbance.size());
    retient(spectre, n, [&](std::size_t i) {
        const double l = spectre.lambda[i];
        return l >= reference::lambdaMin && l <= reference::lambdaMax && std::isfinite(spectre.absorbance[i]);
    });
    bilan.horsDomaine = n - spectre.lambda.size();

    if (!monotone(spectre.lambda)) {
        std::vector<std::size_t> ordre(spectre.lambda.size());
        std::iota(ordre.begin(), ordre.end(), std::size_t{0});
        std::stable_sort(ordre.begin(), ordre.end(),
                         [&](std::size_t a, std::size_t b) { return spectre.lambda[a] < spectre.lambda[b]; });
        ordonne(spectre.lambda, ordre);
        ordonne(spectre.absorbance, ordre);
    }

    const std::size_t m = spectre.lambda.size();
    if (m > reference::pointsMax) {
        bilan.avantReduction = m;
        // Point j of the result is the one nearest to j/2000 of the way:
        // evenly spread, both ends kept. Those indices rise, so the points
        // move down in place.
        for (std::size_t j = 0; j < reference::pointsMax; ++j) {
            const auto i = static_cast<std::size_t>(std::llround(static_cast<double>(j) * static_cast<double>(m - 1) /
                                                                 static_cast<double>(reference::pointsMax - 1)));
            spectre.lambda[j] = spectre.lambda[i];
            spectre.absorbance[j] = spectre.absorbance[i];
        }
        spectre.lambda.resize(reference::pointsMax);
        spectre.absorbance.resize(reference::pointsMax);
        spectre.lambda.shrink_to_fit();
        spectre.absorbance.shrink_to_fit();
    }
    return bilan;
}
