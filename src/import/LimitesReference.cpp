#include "import/LimitesReference.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

bool monotone(const std::vector<double>& x)
{
    return std::is_sorted(x.begin(), x.end()) || std::is_sorted(x.rbegin(), x.rend());
}

// Keeps, in the new order, the points whose indices are given.
void garde(TSpectreLu& s, const std::vector<std::size_t>& indices)
{
    std::vector<double> lambda;
    std::vector<double> absorbance;
    lambda.reserve(indices.size());
    absorbance.reserve(indices.size());
    for (const std::size_t i : indices) {
        lambda.push_back(s.lambda[i]);
        absorbance.push_back(s.absorbance[i]);
    }
    s.lambda = std::move(lambda);
    s.absorbance = std::move(absorbance);
}

} // namespace

TBilanLimites limiteReference(TSpectreLu& spectre)
{
    TBilanLimites bilan;
    const std::size_t n = std::min(spectre.lambda.size(), spectre.absorbance.size());
    std::vector<std::size_t> dedans;
    dedans.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double l = spectre.lambda[i];
        if (l >= reference::lambdaMin && l <= reference::lambdaMax && std::isfinite(spectre.absorbance[i]))
            dedans.push_back(i);
    }
    bilan.horsDomaine = n - dedans.size();
    garde(spectre, dedans);

    if (!monotone(spectre.lambda)) {
        std::vector<std::size_t> ordre(spectre.lambda.size());
        std::iota(ordre.begin(), ordre.end(), std::size_t{0});
        std::stable_sort(ordre.begin(), ordre.end(),
                         [&](std::size_t a, std::size_t b) { return spectre.lambda[a] < spectre.lambda[b]; });
        garde(spectre, ordre);
    }

    const std::size_t m = spectre.lambda.size();
    if (m > reference::pointsMax) {
        bilan.avantReduction = m;
        std::vector<std::size_t> retenus(reference::pointsMax);
        // Point j of the result is the one nearest to j/2000 of the way:
        // evenly spread, both ends kept.
        for (std::size_t j = 0; j < reference::pointsMax; ++j)
            retenus[j] = static_cast<std::size_t>(std::llround(static_cast<double>(j) * static_cast<double>(m - 1) /
                                                                static_cast<double>(reference::pointsMax - 1)));
        garde(spectre, retenus);
    }
    return bilan;
}
