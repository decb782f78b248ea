// JCAMP-DX files written by another program, in each encoding it offers,
// open with the points that an independent reader finds in them
// (donnees/README.md says how both were made).
#include "Essais.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, which the
// point-count assertion then rejects.
std::string contenu(const std::string& nom)
{
    std::ifstream f(std::string(LUMKO_DONNEES_IMPORT) + "/" + nom, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

struct TPoints {
    std::vector<double> x;
    std::vector<double> y;
};

// Reads whitespace-separated x y pairs and stops at the first token that is not a number.
TPoints pointsReference(const std::string& nom)
{
    std::istringstream s(contenu(nom));
    TPoints p;
    double x = 0, y = 0;
    while (s >> x >> y) {
        p.x.push_back(x);
        p.y.push_back(y);
    }
    return p;
}

// A few units in the last place: both readers multiply the same integers by
// the same factor.
bool proches(double a, double b)
{
    // Allows four units of epsilon relative to the larger magnitude, about 4.4e-13 at 500. Two
    // zeros compare equal.
    return std::abs(a - b) <= 4 * std::numeric_limits<double>::epsilon() * std::max(std::abs(a), std::abs(b));
}

struct TCas {
    const char* jcamp;
    const char* reference;
};

// The CSV-encoded files are checked against the FIX reference points.
const std::vector<TCas> cas = {
    {"montant-FIX.jdx", "montant-FIX.xy"},
    {"montant-SQZ.jdx", "montant-SQZ.xy"},
    {"montant-DIF.jdx", "montant-DIF.xy"},
    {"montant-DIFDUP.jdx", "montant-DIFDUP.xy"},
    {"montant-PAC.jdx", "montant-PAC.xy"},
    {"montant-PEAK.jdx", "montant-PEAK.xy"},
    {"montant-CSV.jdx", "montant-FIX.xy"},
    {"descendant-FIX.jdx", "descendant-FIX.xy"},
    {"descendant-SQZ.jdx", "descendant-SQZ.xy"},
    {"descendant-DIF.jdx", "descendant-DIF.xy"},
    {"descendant-DIFDUP.jdx", "descendant-DIFDUP.xy"},
    {"descendant-PAC.jdx", "descendant-PAC.xy"},
    {"descendant-PEAK.jdx", "descendant-PEAK.xy"},
    {"descendant-CSV.jdx", "descendant-FIX.xy"},
};

class LecteurIndependant : public testing::TestWithParam<TCas> {};

TEST_P(LecteurIndependant, memesPoints)
{
    const TCas& c = GetParam();
    const TPoints attendus = pointsReference(c.reference);
    // Requiring more than 100 points keeps an empty or truncated reference from passing.
    ASSERT_GT(attendus.x.size(), 100u) << c.reference;
    const TLectureSpectre l = lisJcamp(contenu(c.jcamp));
    ASSERT_TRUE(l.reussie()) << c.jcamp << ", ligne " << l.erreur.ligne << " : " << l.erreur.message;
    ASSERT_EQ(l.spectre->lambda.size(), attendus.x.size()) << c.jcamp;
    // A clean file must produce no remark.
    EXPECT_TRUE(l.spectre->remarques.empty());
    for (std::size_t k = 0; k < attendus.x.size(); ++k) {
        EXPECT_TRUE(proches(l.spectre->lambda[k], attendus.x[k]))
            << c.jcamp << " point " << k << " : " << l.spectre->lambda[k] << " / " << attendus.x[k];
        EXPECT_TRUE(proches(l.spectre->absorbance[k], attendus.y[k]))
            << c.jcamp << " point " << k << " : " << l.spectre->absorbance[k] << " / " << attendus.y[k];
    }
}

INSTANTIATE_TEST_SUITE_P(Encodages, LecteurIndependant, testing::ValuesIn(cas), [](const auto& info) {
    std::string nom = info.param.jcamp;
    // Keeps only letters and digits, so montant-FIX.jdx becomes montantFIXjdx; the listed names
    // stay distinct after stripping.
    std::erase_if(nom, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
    return nom;
});

} // namespace
