/*
 * Checks that analyseOptions turns a list of command-line arguments into a TOptionsInstrument.
 * Each accepted option must set its own field and leave erreur empty, each malformed list must
 * leave an error message, and texteAide must name every option along with a [Ports] mapping.
 * Values are accepted both as a separate argument ("--nak 3") and after an equals sign
 * ("--seed=42").
 */
#include "sim/OptionsInstrument.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each case parses its own argument list, so a check sees only what those arguments set. Some
// checks also require that one flag does not switch on another: --lose-eot leaves sansENQ off, for
// example. The last case shows that options combine in one list.
TEST(OptionsInstrument, ChaqueOptionRegleSonChamp)
{
    struct Cas {
        std::vector<std::string> args;
        // Receives the parsed result and returns whether the fields this case is about hold the
        // expected values.
        std::function<bool(const TOptionsInstrument&)> verifie;
    };
    const Cas cas[] = {
        {{}, [](const auto& o) { return !o.config.rapide && o.lien.empty() && !o.aide; }},
        {{"--link", "/tmp/lumko-com7"}, [](const auto& o) { return o.lien == "/tmp/lumko-com7"; }},
        {{"--link=/tmp/x"}, [](const auto& o) { return o.lien == "/tmp/x"; }},
        {{"--fast"}, [](const auto& o) { return o.config.rapide; }},
        {{"--mute"}, [](const auto& o) { return o.config.muet; }},
        {{"--nak", "3"}, [](const auto& o) { return o.config.nakAvantAck == 3; }},
        {{"--no-end"}, [](const auto& o) { return o.config.sansFin; }},
        {{"--noise-bytes"}, [](const auto& o) { return o.config.parasites; }},
        {{"--long-lines"}, [](const auto& o) { return o.config.lignesLongues; }},
        {{"--points", "2100"}, [](const auto& o) { return o.config.pointsForces == 2100; }},
        {{"--hangup-after", "0"}, [](const auto& o) { return o.config.raccrocheApresPoints == 0; }},
        {{"--seed=42"}, [](const auto& o) { return o.config.graine == 42U; }},
        {{"--time-factor", "0.5"}, [](const auto& o) { return o.config.facteurTemps == 0.5; }},
        {{"--half-life", "40"}, [](const auto& o) { return o.config.demiVie == 40.0; }},
        {{"--lose-eot"}, [](const auto& o) { return o.config.perdEOT && !o.config.sansENQ; }},
        {{"--no-enq"}, [](const auto& o) { return o.config.sansENQ && !o.config.sansFin; }},
        {{"--read-delay=0.5"}, [](const auto& o) { return o.config.delaiLecture == 0.5; }},
        {{"--drop-reading", "3"}, [](const auto& o) { return o.config.perdLecture == 3 && !o.config.sansENQ; }},
        {{"--reply-text=ERR"}, [](const auto& o) { return o.config.texteReponse == "ERR"; }},
        {{"--reply-text", "1.2.3"}, [](const auto& o) { return o.config.texteReponse == "1.2.3"; }},
        {{"--help"}, [](const auto& o) { return o.aide; }},
        {{"-h"}, [](const auto& o) { return o.aide; }},
        {{"--fast", "--nak", "2", "--link", "/tmp/y"},
         [](const auto& o) { return o.config.rapide && o.config.nakAvantAck == 2 && o.lien == "/tmp/y"; }},
    };
    for (const Cas& c : cas) {
        const TOptionsInstrument o = analyseOptions(c.args);
        // An empty erreur is what marks a successful parse; printing the arguments names the
        // failing case.
        EXPECT_EQ(o.erreur, "") << testing::PrintToString(c.args);
        EXPECT_TRUE(c.verifie(o)) << testing::PrintToString(c.args);
    }
}

TEST(OptionsInstrument, ErreursExpliquees)
{
    // The lists cover unknown options, missing or non-numeric values, negative, nan or infinite
    // numbers, empty values, a stray extra argument and a control byte in the reply text. Zero is
    // rejected for --points and --drop-reading, although --hangup-after 0 parses above.
    const std::vector<std::vector<std::string>> cas = {
        {"--bogus"}, {"--nak"}, {"--nak", "-1"}, {"--nak", "deux"}, {"--points", "0"},
        {"--hangup-after", "-2"}, {"--seed", "-1"}, {"--time-factor", "-1"}, {"--half-life", "-3"}, {"--link="},
        {"--fast", "extra"}, {"--read-delay=-1"}, {"--read-delay=nan"}, {"--time-factor=inf"},
        {"--reply-text="}, {"--reply-text", "ERR\x04"}, {"--drop-reading", "0"}, {"--drop-reading=-1"},
    };
    for (const auto& args : cas)
        EXPECT_FALSE(analyseOptions(args).erreur.empty()) << testing::PrintToString(args);
}

TEST(OptionsInstrument, AideExpliqueLeBranchement)
{
    const std::string aide = texteAide();
    // Each entry is searched as a substring, so the help text may list them in any order and
    // wording.
    for (const char* attendu : {"--link", "--fast", "--mute", "--nak", "--no-end", "--noise-bytes",
                                "--long-lines", "--points", "--hangup-after", "--lose-eot", "--no-enq", "--read-delay",
                                "--drop-reading", "--reply-text", "--seed", "--half-life", "[Ports]",
                                "COM7=/tmp/lumko-com7", "COM7"})
        EXPECT_NE(aide.find(attendu), std::string::npos) << attendu;
}

} // namespace
