/*
 * Maps the text of a ##XUNITS= or ##YUNITS= label to an abscissa or ordinate kind, or to nothing.
 * abscisse and ordonnee first compare the label, upper-cased and without blanks, with fixed lists
 * of whole values. Only when nothing matches is the raw text given to TTexteUnite, which
 * normalises it once and keeps two readings: a list of words and a string of symbols with the
 * separators removed. The free recognition functions search those readings, refusing a label that
 * names more than one length or a natural logarithm.
 */
#include "import/UnitesJcamp.h"

#include "import/Texte.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace unites {

namespace {

// Exact whole-string comparison, so u must already be upper-cased and without blanks.
template <std::size_t N>
bool parmi(const std::string& u, const std::array<std::string_view, N>& noms)
{
    return std::find(noms.begin(), noms.end(), u) != noms.end();
}

// Whole values, blanks aside, that files written by instruments' programs
// use; they keep their meaning whatever the free text recognition below
// would make of them.
constexpr std::array<std::string_view, 5> nanometres = {"NANOMETERS", "NANOMETER", "NANOMETRES", "NANOMETRE", "NM"};
constexpr std::array<std::string_view, 10> micrometres = {"MICROMETERS", "MICROMETER", "MICROMETRES", "MICROMETRE",
                                                          "MICRONS",     "MICRON",     "UM",          "\xC2\xB5M",
                                                          "\xCE\xBCM",   "\xCE\x9CM"};
constexpr std::array<std::string_view, 8> nombresOnde = {
    "1/CM", "CM-1", "CM^-1", "CM**-1", "WAVENUMBERS", "WAVENUMBER", "WAVENUMBERS(1/CM)", "WAVENUMBERS(CM-1)"};
// Matched whole, so a unit that merely contains "A" is not taken as absorbance.
constexpr std::array<std::string_view, 5> absorbances = {"A", "ABS", "AU", "A.U.", "OD"};

// What units are written with beyond ASCII, as the recognition reads it:
// micro signs, accented E, superscript minus and digits, the minus sign,
// the middle dot and the multiplication sign, ε.
struct TEquivalent {
    std::string_view utf8;
    std::string_view ascii;
};
// A replacement can be longer than the bytes it replaces; the ε entries add spaces so that ε
// becomes a word of its own even when glued to other text.
constexpr std::array<TEquivalent, 18> equivalents = {{{"\xC2\xB5", "U"},
                                                      {"\xCE\xBC", "U"},
                                                      {"\xCE\x9C", "U"},
                                                      {"\xC3\xA9", "E"},
                                                      {"\xC3\xA8", "E"},
                                                      {"\xC3\x89", "E"},
                                                      {"\xC3\x88", "E"},
                                                      {"\xE2\x81\xBB", "-"},
                                                      {"\xE2\x88\x92", "-"},
                                                      {"\xC2\xB9", "1"},
                                                      {"\xC2\xB2", "2"},
                                                      {"\xC2\xB3", "3"},
                                                      {"\xC2\xB7", "."},
                                                      {"\xE2\x8B\x85", "."},
                                                      {"\xC3\x97", "*"},
                                                      {"\xCE\xB5", " EPSILON "},
                                                      {"\xCF\xB5", " EPSILON "},
                                                      {"\xCE\x95", " EPSILON "}}};

// A unit's text in upper-case ASCII; bytes of other characters are kept
// and only part words.
std::string normalise(std::string_view valeur)
{
    std::string n;
    // At each position the multi-byte equivalents are tried first; otherwise one byte is copied,
    // with a to z upper-cased.
    for (std::size_t i = 0; i < valeur.size();) {
        const auto e = std::find_if(equivalents.begin(), equivalents.end(),
                                    [&](const TEquivalent& q) { return valeur.substr(i).starts_with(q.utf8); });
        if (e != equivalents.end()) {
            // For example "log ε" becomes "LOG  EPSILON ", whose words are LOG and EPSILON.
            n += e->ascii;
            i += e->utf8.size();
            continue;
        }
        const char c = valeur[i++];
        n += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return n;
}

// Only upper-case letters and digits count, since normalise has already upper-cased ASCII; every
// other byte splits words.
bool alphanumerique(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::vector<std::string> motsDe(const std::string& n)
{
    std::vector<std::string> mots;
    std::string mot;
    // The appended space flushes the last word, so nothing is needed after the loop: "WAVELENGTH
    // (NM)" gives WAVELENGTH and NM, and "CM-1" gives CM and 1.
    for (const char c : n + ' ') {
        if (alphanumerique(c)) {
            mot += c;
        } else if (!mot.empty()) {
            mots.push_back(std::move(mot));
            mot.clear();
        }
    }
    return mots;
}

// The symbols alone: "L mol^-1 cm^-1", "L·mol⁻¹·cm⁻¹" and "L.MOL-1.CM-1"
// are all "LMOL-1CM-1", "cm**(-1)" is "CM-1".
std::string seulsSymboles(std::string n)
{
    // Blanks and the separators *, . and ^ are all removed, so the lists of forms need one entry
    // per order of symbols but none per separator.
    std::erase_if(n, [](char c) { return c == ' ' || c == '\t' || c == '*' || c == '.' || c == '^'; });
    // The search resumes at the shorter replacement, which cannot match again, so the loop ends.
    for (std::size_t i = n.find("(-1)"); i != std::string::npos; i = n.find("(-1)", i)) n.replace(i, 4, "-1");
    return n;
}

struct TTexteUnite {
    std::vector<std::string> mots;
    std::string symboles;

    // Words serve names such as NANOMETRE, and symbols serve forms such as CM-1 that the word
    // split would break apart.
    explicit TTexteUnite(std::string_view valeur)
    {
        const std::string n = normalise(valeur);
        mots = motsDe(n);
        symboles = seulsSymboles(n);
    }

    template <typename F>
    bool unMot(F f) const
    {
        return std::any_of(mots.begin(), mots.end(), f);
    }
    bool mot(std::string_view m) const
    {
        return unMot([&](const std::string& x) { return x == m; });
    }
    bool motCommencant(std::string_view debut) const
    {
        return unMot([&](const std::string& x) { return x.starts_with(debut); });
    }
    template <std::size_t N>
    bool symbole(const std::array<std::string_view, N>& formes) const
    {
        // This is a substring test: "Wavenumber (1/cm)" gives the symbols "WAVENUMBER(1/CM)",
        // which contains "/CM".
        return std::any_of(formes.begin(), formes.end(),
                           [&](std::string_view f) { return symboles.find(f) != std::string::npos; });
    }
};

constexpr std::array<std::string_view, 3> parCentimetre = {"/CM", "CM-1", "CM(-1)"};
constexpr std::array<std::string_view, 14> unitesEpsilon = {
    "L/(MOLCM)",  "L/(CMMOL)",  "L/MOL/CM", "L/CM/MOL", "L/MOLCM", "(L/MOL)/CM",   "LMOL-1CM-1",
    "LCM-1MOL-1", "M-1CM-1",    "CM-1M-1",  "1/(MCM)",  "1/(CMM)", "DM3MOL-1CM-1", "DM3/(MOLCM)"};

// The one unit of length the text names; none when it names none, or
// several.
std::optional<TAbscisse> abscisseLibre(const TTexteUnite& t)
{
    // The prefix catches NANOMETER, NANOMETRE and their plurals at once.
    const bool nm = t.mot("NM") || t.motCommencant("NANOMET");
    const bool um = t.mot("UM") || t.mot("MICRON") || t.mot("MICRONS") || t.motCommencant("MICROMET");
    // For example "Wavelength (nm)" sets only nm and gives nanometre, while "nm and cm-1" sets nm
    // and cm1 (its symbols contain "CM-1") and gives none.
    const bool cm1 = t.motCommencant("WAVENUMBER") || t.symbole(parCentimetre);
    // The booleans are summed as ints so that exactly one of the three is required.
    if (int{nm} + int{um} + int{cm1} != 1) return std::nullopt;
    return nm ? TAbscisse::nanometre : um ? TAbscisse::micrometre : TAbscisse::nombreOnde;
}

bool nommeEpsilon(const TTexteUnite& t)
{
    // A molar coefficient needs both halves: "molar absorptivity" qualifies, "absorptivity" alone
    // does not.
    const bool molaire = t.motCommencant("MOLAR") || t.mot("MOLAIRE");
    const bool coefficient =
        t.motCommencant("ABSORPTI") || t.motCommencant("EXTINCTION") || t.motCommencant("COEFFICIENT");
    // For example "L/(mol*cm)" normalises to "L/(MOL*CM)", and losing the "*" gives "L/(MOLCM)",
    // which is in the list.
    return t.mot("EPSILON") || (molaire && coefficient) || t.symbole(unitesEpsilon);
}

// ε or its decimal logarithm; a natural logarithm is none of them.
std::optional<TOrdonnee> ordonneeLibre(const TTexteUnite& t)
{
    // "LN EPSILON" names ε but is refused because of the LN word.
    if (!nommeEpsilon(t) || t.mot("LN") || t.motCommencant("NATURAL")) return std::nullopt;
    // Any word starting with LOG counts, so "LOG10 EPSILON" gives logEpsilon as well.
    const bool logarithme = t.motCommencant("LOG") || t.mot("LG");
    return logarithme ? TOrdonnee::logEpsilon : TOrdonnee::epsilon;
}

} // namespace

std::optional<TAbscisse> abscisse(std::string_view valeur)
{
    // The compacted form lets "Nano meters" match "NANOMETERS".
    const std::string u = texte::majusculesSansBlancs(valeur);
    if (parmi(u, nanometres)) return TAbscisse::nanometre;
    if (parmi(u, micrometres)) return TAbscisse::micrometre;
    if (parmi(u, nombresOnde)) return TAbscisse::nombreOnde;
    // The free reading gets the raw value rather than u, because it needs the blanks and
    // separators to split the words.
    return abscisseLibre(TTexteUnite(valeur));
}

std::optional<TOrdonnee> ordonnee(std::string_view valeur)
{
    const std::string u = texte::majusculesSansBlancs(valeur);
    // A prefix test: "Absorbance (AU)" and "Absorbance units" both give absorbance.
    if (u.starts_with("ABSORBANCE") || parmi(u, absorbances)) return TOrdonnee::absorbance;
    // Tested on the compacted text, so "% Transmittance" contains TRANSMITTANCE.
    const bool transmittance = u.find("TRANSMITTANCE") != std::string::npos ||
                               u.find("TRANSMISSION") != std::string::npos || u == "T" || u == "%T";
    // What is neither absorbance nor transmittance can still be read as ε or log ε.
    if (!transmittance) return ordonneeLibre(TTexteUnite(valeur));
    // For example "%T" and "Percent Transmission" give transmittancePourcent, and plain "T" gives
    // transmittance.
    if (u.find('%') != std::string::npos || u.find("PERCENT") != std::string::npos)
        return TOrdonnee::transmittancePourcent;
    return TOrdonnee::transmittance;
}

} // namespace unites
