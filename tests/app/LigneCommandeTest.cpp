// What the command line asks of the program before it starts.
#include "app/LigneCommande.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One command-line case: its name labels the test, its arguments come after the program's name,
// and demande is what analyseLigne must return.
struct CasLigne {
    const char* nom;
    std::vector<const char*> arguments;  // after the program's name
    TDemandeLigne demande;
};

// gtest prints a failing parameter through this, so only the case's name appears in the report.
void PrintTo(const CasLigne& c, std::ostream* os)
{
    *os << c.nom;
}

class LigneCommande : public ::testing::TestWithParam<CasLigne> {};

TEST_P(LigneCommande, demande)
{
    // analyseLigne gets an argv shaped like main's, the program name first, with argc counting it.
    std::vector<const char*> argv{"lumko"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    EXPECT_EQ(analyseLigne(static_cast<int>(argv.size()), argv.data()), GetParam().demande);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, LigneCommande,
    ::testing::Values(CasLigne{"rien", {}, TDemandeLigne::demarrer},
                      CasLigne{"aide", {"--help"}, TDemandeLigne::aide},
                      CasLigne{"aideCourte", {"-h"}, TDemandeLigne::aide},
                      CasLigne{"version", {"--version"}, TDemandeLigne::version},
                      // Qt's own options go on to Qt, wherever the help is asked.
                      CasLigne{"optionsDeQt", {"-platform", "offscreen", "-style", "Fusion"}, TDemandeLigne::demarrer},
                      CasLigne{"aideApresQt", {"-platform", "offscreen", "--help"}, TDemandeLigne::aide}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(TexteAide, nommeSesOptionsEtLaVersion)
{
    EXPECT_NE(texteAide().find("  -h, --help  "), std::string::npos);
    EXPECT_NE(texteAide().find("  --version  "), std::string::npos);
    // rfind with position 0 tests that the version text starts with the program's name and a
    // space.
    EXPECT_EQ(texteVersion().rfind("lumko ", 0), 0u);
    EXPECT_EQ(texteVersion().back(), '\n');
}

} // namespace
