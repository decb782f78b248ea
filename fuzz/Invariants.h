#pragma once

#include "import/LectureSpectre.h"

#include <cmath>
#include <cstdlib>
#include <string>

// Messages quote pieces of the file: they must stay valid UTF-8 whatever
// the file's bytes.
inline bool utf8Valide(const std::string& t)
{
    for (std::size_t i = 0; i < t.size();) {
        const auto o = static_cast<unsigned char>(t[i]);
        const std::size_t n = o < 0x80                ? 1
                              : o >= 0xC2 && o < 0xE0 ? 2
                              : o >= 0xE0 && o < 0xF0 ? 3
                              : o >= 0xF0 && o < 0xF5 ? 4
                                                      : 0;
        if (n == 0 || i + n > t.size()) return false;
        char32_t c = n == 1 ? o : o & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto suite = static_cast<unsigned char>(t[i + k]);
            if ((suite & 0xC0) != 0x80) return false;
            c = (c << 6) | (suite & 0x3F);
        }
        const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < minimum[n] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return false;
        i += n;
    }
    return true;
}

// What every reader's answer must hold, whatever the bytes: a spectrum of
// finite values, as many wavelengths as absorbances, within the bound, its
// texts in UTF-8; or an
// error with a message, a line number that is not negative, and no spectrum.
inline void verifieLecture(const TLectureSpectre& l)
{
    if (!l.reussie()) {
        if (l.erreur.message.empty() || l.erreur.ligne < 0 || !utf8Valide(l.erreur.message)) std::abort();
        return;
    }
    for (const std::string& r : l.spectre->remarques)
        if (!utf8Valide(r)) std::abort();
    // The title and the source are quoted in the legend.
    if (!utf8Valide(l.spectre->titre) || !utf8Valide(l.spectre->source)) std::abort();
    const TSpectreLu& s = *l.spectre;
    if (s.lambda.size() != s.absorbance.size() || s.lambda.empty() || s.lambda.size() > lecture::pointsMax)
        std::abort();
    for (std::size_t k = 0; k < s.lambda.size(); ++k)
        if (!std::isfinite(s.lambda[k]) || !std::isfinite(s.absorbance[k])) std::abort();
}
