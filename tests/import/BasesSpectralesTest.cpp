// JCAMP-DX as public spectral databases publish UV-visible spectra, written
// by hand: units as free text, ordinates in molar absorptivity or its
// logarithm, a title and an origin that name the spectrum.
#include "Essais.h"

namespace {

// One point, at x in the file's unit, whose wavelength is 500 nm.
std::string fichier(const std::string& xunites, const std::string& yunites, const std::string& point,
                    const std::string& entete = "##TITLE=Benzene\r\n")
{
    return entete + "##JCAMP-DX=4.24\r\n##DATA TYPE=UV/VIS SPECTRUM\r\n##ORIGIN=NIST\r\n##XUNITS=" + xunites +
           "\r\n##YUNITS=" + yunites + "\r\n##XYPOINTS=(XY..XY)\r\n" + point + "\r\n##END=\r\n";
}

// One table row: a unit text put in the file, the point written under it, and what the reader must
// return.
struct TCasUnite {
    std::string unite;
    std::string point;  // "x, y"
    // The expected wavelength in nm after conversion: 0.5 µm gives 500, and 20000 cm-1 gives 1e7 /
    // 20000 = 500.
    double lambda;
    double valeur;  // as the file holds it, ε and log ε unconverted
    // Which quantity the ordinate must be tagged with; the values themselves are not rescaled.
    TGrandeur grandeur;
};

// Lets gtest print a failing parameter as its unit text. Argument-dependent lookup finds it
// because it sits in TCasUnite's namespace.
void PrintTo(const TCasUnite& c, std::ostream* os)
{
    *os << c.unite;
}

void attendUnite(const TLectureSpectre& l, const TCasUnite& c)
{
    attendPoints(l, {c.lambda}, {c.valeur});
    // attendPoints' own ASSERT returns only from attendPoints, so this one is needed before
    // spectre is dereferenced.
    ASSERT_TRUE(l.reussie());
    EXPECT_EQ(l.spectre->grandeur, c.grandeur);
}

// Short aliases so that each table row fits on one line.
constexpr auto A = TGrandeur::absorbance;
constexpr auto E = TGrandeur::epsilon;
constexpr auto LE = TGrandeur::logEpsilon;

// Every row must end at 500 nm with 0.5. Micrometre rows write 0.5 (×1000), and wavenumber rows
// write 20000 (1e7 / 20000).
const std::vector<TCasUnite> abscisses = {
    // nanometres
    {"Wavelength (nm)", "500, 0.5", 500, 0.5, A},
    {"nm", "500, 0.5", 500, 0.5, A},
    {"NANOMETERS", "500, 0.5", 500, 0.5, A},
    {"nanometres", "500, 0.5", 500, 0.5, A},
    {"Wavelength [nm]", "500, 0.5", 500, 0.5, A},
    {"WAVELENGTH, NM", "500, 0.5", 500, 0.5, A},
    {"Longueur d'onde (nm)", "500, 0.5", 500, 0.5, A},
    {"nanom\xC3\xA8tres", "500, 0.5", 500, 0.5, A},
    {"NANO METERS", "500, 0.5", 500, 0.5, A},
    // micrometres
    {"Wavelength (\xC2\xB5m)", "0.5, 0.5", 500, 0.5, A},
    {"Wavelength (\xCE\xBCm)", "0.5, 0.5", 500, 0.5, A},
    {"MICROMETERS", "0.5, 0.5", 500, 0.5, A},
    {"um", "0.5, 0.5", 500, 0.5, A},
    {"microns", "0.5, 0.5", 500, 0.5, A},
    {"Wavelength in micrometres", "0.5, 0.5", 500, 0.5, A},
    // wavenumbers
    {"Wavenumber (cm-1)", "20000, 0.5", 500, 0.5, A},
    {"1/CM", "20000, 0.5", 500, 0.5, A},
    {"cm^-1", "20000, 0.5", 500, 0.5, A},
    {"CM**-1", "20000, 0.5", 500, 0.5, A},
    {"cm\xE2\x81\xBB\xC2\xB9", "20000, 0.5", 500, 0.5, A},
    {"Wavenumbers [cm^(-1)]", "20000, 0.5", 500, 0.5, A},
    {"WAVENUMBERS", "20000, 0.5", 500, 0.5, A},
};

// ε and log ε values come back exactly as written. Only transmittance is converted: 0.1 becomes
// -log10(0.1) = 1 and is tagged absorbance.
const std::vector<TCasUnite> ordonnees = {
    // as read before: absorbance and transmittance, converted
    {"ABSORBANCE", "500, 0.5", 500, 0.5, A},
    {"Absorbance (AU)", "500, 0.5", 500, 0.5, A},
    {"TRANSMITTANCE", "500, 0.1", 500, 1, A},
    // ε
    {"MOLAR ABSORPTIVITY", "500, 12000", 500, 12000, E},
    {"EPSILON", "500, 12000", 500, 12000, E},
    {"\xCE\xB5", "500, 12000", 500, 12000, E},
    {"L/(MOL*CM)", "500, 12000", 500, 12000, E},
    {"L MOL-1 CM-1", "500, 12000", 500, 12000, E},
    {"M-1 CM-1", "500, 12000", 500, 12000, E},
    {"L.mol-1.cm-1", "500, 12000", 500, 12000, E},
    {"L\xC2\xB7mol\xE2\x81\xBB\xC2\xB9\xC2\xB7" "cm\xE2\x81\xBB\xC2\xB9", "500, 12000", 500, 12000, E},
    {"Molar absorption coefficient (dm3 mol-1 cm-1)", "500, 12000", 500, 12000, E},
    {"coefficient d'absorption molaire", "500, 12000", 500, 12000, E},
    // log ε
    {"Logarithm epsilon", "500, 4.08", 500, 4.08, LE},
    {"LOGARITHM EPSILON", "500, 4.08", 500, 4.08, LE},
    {"log \xCE\xB5", "500, 4.08", 500, 4.08, LE},
    {"LOG(EPSILON)", "500, 4.08", 500, 4.08, LE},
    {"log epsilon", "500, 4.08", 500, 4.08, LE},
    {"lg \xCE\xB5", "500, 4.08", 500, 4.08, LE},
    {"LOG10(EPSILON)", "500, 4.08", 500, 4.08, LE},
    {"log(\xCE\xB5 / L mol-1 cm-1)", "500, 4.08", 500, 4.08, LE},
};

// Two fixtures over one row type: the first varies only the abscissa unit, the second only the
// ordinate unit.
class AbscisseLibre : public testing::TestWithParam<TCasUnite> {};
class OrdonneeLibre : public testing::TestWithParam<TCasUnite> {};

TEST_P(AbscisseLibre, uniteReconnueDansLeTexte)
{
    const TCasUnite& c = GetParam();
    // YUNITS stays ABSORBANCE, so any failure comes from the abscissa text.
    attendUnite(lisJcamp(fichier(c.unite, "ABSORBANCE", c.point)), c);
}

TEST_P(OrdonneeLibre, grandeurReconnueEtValeursTellesQuelles)
{
    const TCasUnite& c = GetParam();
    // XUNITS stays a plain nanometre text, so any failure comes from the ordinate text.
    attendUnite(lisJcamp(fichier("Wavelength (nm)", c.unite, c.point)), c);
}

// Tests are named cas0, cas1 and so on by index, because gtest accepts only letters, digits and
// underscores and the unit texts hold spaces and brackets.
INSTANTIATE_TEST_SUITE_P(BasesSpectrales, AbscisseLibre, testing::ValuesIn(abscisses),
                         [](const auto& info) { return "cas" + std::to_string(info.index); });
INSTANTIATE_TEST_SUITE_P(BasesSpectrales, OrdonneeLibre, testing::ValuesIn(ordonnees),
                         [](const auto& info) { return "cas" + std::to_string(info.index); });

// A text that names no unit of a spectrum, or two, or a natural logarithm,
// is refused with the unit quoted, on its line (XUNITS is line 5, YUNITS 6).
TEST(UniteLibreRefusee, messageQuiCiteLUnite)
{
    // ligne is where the error must point: 5 for an XUNITS refusal, 6 for YUNITS, given fichier's
    // default one-line title.
    const struct {
        std::string x;
        std::string y;
        int ligne;
        std::string message;
    } cas[] = {
        {"Wavelength (A)", "ABSORBANCE", 5, "unité d'abscisse impossible pour un spectre : Wavelength (A)"},
        {"Wavelength", "ABSORBANCE", 5, "unité d'abscisse impossible pour un spectre : Wavelength"},
        {"cm", "ABSORBANCE", 5, "unité d'abscisse impossible pour un spectre : cm"},
        {"Time (s)", "ABSORBANCE", 5, "unité d'abscisse impossible pour un spectre : Time (s)"},
        {"nm or cm-1", "ABSORBANCE", 5, "unité d'abscisse impossible pour un spectre : nm or cm-1"},
        {"nm", "ln \xCE\xB5", 6, "unité d'ordonnée impossible pour un spectre : ln \xCE\xB5"},
        {"nm", "Absorptivity (L/(g*cm))", 6, "unité d'ordonnée impossible pour un spectre : Absorptivity (L/(g*cm))"},
        {"nm", "REFLECTANCE", 6, "unité d'ordonnée impossible pour un spectre : REFLECTANCE"},
        {"nm", "log(absorbance)", 6, "unité d'ordonnée impossible pour un spectre : log(absorbance)"},
    };
    // All cases run in one test; SCOPED_TRACE tags any failure with the unit pair under test.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.x + " / " + c.y);
        // The point 500, 1 is valid, so only the unit can cause the refusal.
        attendErreur(lisJcamp(fichier(c.x, c.y, "500, 1")), c.ligne, c.message);
    }
}

// The title and the origin, as the legend will show them: on one line,
// in UTF-8 whatever the file's bytes, a compound file's when its block
// says nothing; none for other formats.
TEST(TitreEtSource, luesPourLaLegende)
{
    // titre and source are the exact UTF-8 strings expected, and empty when the file has none.
    const struct {
        const char* nom;
        std::string texte;
        std::string titre;
        std::string source;
    } cas[] = {
        {"titre et origine", fichier("nm", "ABSORBANCE", "500, 1", "##TITLE= Benz\xC3\xA8ne  \r\n"), "Benz\xC3\xA8ne",
         "NIST"},
        {"titre sur deux lignes, commentaires, tabulation",
         fichier("nm", "ABSORBANCE", "500, 1", "##TITLE=Bleu de $$ nom courant\r\n\tm\xC3\xA9thyl\xC3\xA8ne\r\n"),
         "Bleu de m\xC3\xA9thyl\xC3\xA8ne", "NIST"},
        {"octets Windows-1252", fichier("nm", "ABSORBANCE", "500, 1", "##TITLE=\xE9thanol\r\n"), "\xC3\xA9thanol",
         "NIST"},
        {"titre vide", fichier("nm", "ABSORBANCE", "500, 1", "##TITLE=\r\n"), "", "NIST"},
        {"sans origine",
         "##TITLE=Cafeine\r\n##XUNITS=NM\r\n##YUNITS=ABSORBANCE\r\n##XYPOINTS=(XY..XY)\r\n500, 1\r\n##END=\r\n",
         "Cafeine", ""},
        {"fichier composé",
         "##TITLE=collection\r\n##DATA TYPE=LINK\r\n##ORIGIN=Sadtler, Philadelphie\r\n"
         "##TITLE=infrarouge\r\n##DATA TYPE=INFRARED SPECTRUM\r\n##ORIGIN=autre\r\n##XYPOINTS=(XY..XY)\r\n4000,0.1\r\n"
         "##END=\r\n##TITLE=Toluene\r\n##DATA TYPE=UV/VIS SPECTRUM\r\n##XUNITS=NM\r\n##YUNITS=ABSORBANCE\r\n"
         "##XYPOINTS=(XY..XY)\r\n500,1\r\n##END=\r\n##END=\r\n",
         "Toluene", "Sadtler, Philadelphie"},
    };
    // In the compound case the infrared block is passed over. The title comes from the UV/VIS
    // block, and the origin from the enclosing LINK block, since the UV/VIS block gives none.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const TLectureSpectre l = lisJcamp(c.texte);
        ASSERT_TRUE(l.reussie()) << l.erreur.message;
        EXPECT_EQ(l.spectre->titre, c.titre);
        EXPECT_EQ(l.spectre->source, c.source);
    }
    // The table reader has no title tag: the title stays empty and the quantity is absorbance.
    const TLectureSpectre tableau = lisSpectre("400;0,5\n500;0,25\n", ".csv");
    ASSERT_TRUE(tableau.reussie());
    EXPECT_TRUE(tableau.spectre->titre.empty());
    EXPECT_EQ(tableau.spectre->grandeur, TGrandeur::absorbance);
}

// A title of a thousand lines is a name, not a text: a few lines and a
// bounded length, cut with "…".
TEST(TitreEtSource, bornes)
{
    // 300 letters on the title line, then 1000 lines not starting with ##, which continue the
    // title.
    std::string titre = "##TITLE=" + std::string(300, 'a') + "\r\n";
    for (int k = 0; k < 1000; ++k) titre += "ligne\r\n";
    const TLectureSpectre l = lisJcamp(fichier("nm", "ABSORBANCE", "500, 1", titre));
    ASSERT_TRUE(l.reussie()) << l.erreur.message;
    // size() counts bytes, so the 200 bound also covers the multi-byte "…" at the end.
    EXPECT_LT(l.spectre->titre.size(), 200u);
    EXPECT_TRUE(l.spectre->titre.ends_with("…"));
}

} // namespace
