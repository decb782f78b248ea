/*
 * Reads and writes numbers through std::from_chars and std::to_chars, so no locale changes the
 * decimal point; reel keeps only what lis finds finite.
 */
#include "import/Nombres.h"

#include <charconv>
#include <cmath>

namespace nombres {

TNombre lis(std::string_view t)
{
    // from_chars takes no leading '+', so it is dropped first: "+1.5" reads 1.5.
    if (t.starts_with('+')) {
        t.remove_prefix(1);
        // "+-1" is no number.
        if (t.starts_with('-') || t.starts_with('+')) return {};
    }
    double x = 0;
    const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), x);
    // All of t must be read: "12abc" is refused, and so is a value beyond a double's range, which
    // from_chars reports as an error.
    if (t.empty() || erreur != std::errc() || fin != t.data() + t.size()) return {};
    if (!std::isfinite(x)) return {TEtat::nonFini, x};
    return {TEtat::lu, x};
}

std::optional<double> reel(std::string_view t)
{
    const TNombre n = lis(t);
    if (n.etat != TEtat::lu) return std::nullopt;
    return n.valeur;
}

std::optional<std::uint64_t> entier(std::string_view t)
{
    std::uint64_t n = 0;
    const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (t.empty() || t.front() == '-' || erreur != std::errc() || fin != t.data() + t.size()) return std::nullopt;
    return n;
}

std::string texte(double x)
{
    char tampon[32];
    const auto [fin, erreur] = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::general, 10);
    if (erreur != std::errc()) return "?";
    return std::string(tampon, fin);
}

} // namespace nombres
