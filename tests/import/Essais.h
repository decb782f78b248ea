/*
 * Helpers shared by the reader tests: utf16 builds UTF-16 input bytes, and the attend* functions
 * check a TLectureSpectre for its points, its remarks or its error. Each check first asserts
 * whether reading succeeded. A fatal failure inside a helper returns only from that helper, not
 * from the calling test.
 */
#pragma once

#include "import/LectureSpectre.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Checks shared by the readers' tests.

// Text saved as "Unicode text": UTF-16 with its byte-order mark.
inline std::string utf16(const std::u16string& t, bool petitBout = true)
{
    // The two bytes of each code unit follow the mark's order: for U+00E9, little-endian writes E9
    // then 00, big-endian writes 00 then E9.
    std::string s = petitBout ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t u : t) {
        const char fort = static_cast<char>(u >> 8);
        const char faible = static_cast<char>(u & 0xFF);
        s += petitBout ? faible : fort;
        s += petitBout ? fort : faible;
    }
    return s;
}

inline void attendPoints(const TLectureSpectre& l, const std::vector<double>& lambda,
                         const std::vector<double>& absorbance, double tolerance = 1e-12)
{
    ASSERT_TRUE(l.reussie()) << "ligne " << l.erreur.ligne << " : " << l.erreur.message;
    ASSERT_EQ(l.spectre->lambda.size(), lambda.size());
    ASSERT_EQ(l.spectre->absorbance.size(), absorbance.size());
    for (std::size_t k = 0; k < lambda.size(); ++k) {
        // The tolerance is relative above 1 and absolute below it: 4e-10 at 400 nm, 1e-12 for an
        // absorbance of 0.5.
        EXPECT_NEAR(l.spectre->lambda[k], lambda[k], tolerance * std::max(1.0, std::abs(lambda[k]))) << "point " << k;
        EXPECT_NEAR(l.spectre->absorbance[k], absorbance[k], tolerance * std::max(1.0, std::abs(absorbance[k])))
            << "point " << k;
    }
}

// Whether one of the remarks holds the fragment; an empty fragment asks for no remark at all.
inline void attendRemarque(const TLectureSpectre& l, const std::string& fragment)
{
    ASSERT_TRUE(l.reussie());
    const auto& r = l.spectre->remarques;
    if (fragment.empty()) {
        // The streamed front() is evaluated only when the expectation fails, that is, only when r
        // is not empty.
        EXPECT_TRUE(r.empty()) << r.front();
        return;
    }
    const bool trouvee =
        std::any_of(r.begin(), r.end(), [&](const std::string& t) { return t.find(fragment) != std::string::npos; });
    EXPECT_TRUE(trouvee) << "aucune remarque ne contient « " << fragment << " »";
}

inline void attendErreur(const TLectureSpectre& l, int ligne, const std::string& fragment)
{
    // The message is built only on failure, when reading succeeded and a spectrum is there to
    // count.
    ASSERT_FALSE(l.reussie()) << "lu " << l.spectre->lambda.size() << " points";
    EXPECT_EQ(l.erreur.ligne, ligne) << l.erreur.message;
    EXPECT_NE(l.erreur.message.find(fragment), std::string::npos)
        << "« " << l.erreur.message << " » ne contient pas « " << fragment << " »";
}
