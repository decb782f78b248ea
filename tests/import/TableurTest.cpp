// Tables as spreadsheets write them, and Lumko's own spreadsheet and
// exchange files as its writers make them (Windows-1252 bytes).
#include "Essais.h"

#include <cmath>

namespace {

struct TCas {
    const char* nom;
    std::string texte;
    std::vector<double> lambda;
    std::vector<double> absorbance;
    std::string remarque;
};

// 401.5 is written "401,5" in decimal-comma dialects. This makes the comma serve both as decimal
// mark and, in some cases, as field separator, which tests the ambiguity.
const std::vector<double> troisX = {400, 401.5, 402};
const std::vector<double> troisA = {0.5, 0.25, 1.125};

// A header with non-ASCII characters (λ, →), tab separators and decimal commas. utf16 encodes it
// in the byte order that the case names give for true and false.
const std::u16string texteUnicode =
    u"Longueur d'onde (nm)\tAbsorbance (λ → A)\r\n400\t0,5\r\n401,5\t0,25\r\n402\t1,125\r\n";

void PrintTo(const TCas& c, std::ostream* os)
{
    *os << c.nom;
}

// Every table must give troisX and troisA. Title lines, blank lines, quotes, a byte-order mark, or
// a CR-only ending must neither add nor lose a point. Only the third and fourth columns of
// "colonnes en plus" produce a remark. In the Lumko files, the comment line "1234\t5" looks
// numeric, yet it must not become a point; likewise, the empty comment line must not end the
// header.
const std::vector<TCas> tableaux = {
    {"virgules, points décimaux", "400,0.5\n401.5,0.25\n402,1.125\n", troisX, troisA, ""},
    {"points-virgules, virgules décimales", "400;0,5\n401,5;0,25\n402;1,125\n", troisX, troisA, ""},
    {"tabulations, virgules décimales", "400\t0,5\n401,5\t0,25\n402\t1,125\n", troisX, troisA, ""},
    {"blancs, points décimaux", "  400   0.5\n 401.5 0.25\n402      1.125   \n", troisX, troisA, ""},
    {"blancs, virgules décimales", "400 0,5\n401,5 0,25\n402 1,125\n", troisX, troisA, ""},
    {"lignes de titre, lignes vides", "Longueur d'onde (nm);Absorbance\n\nnm;\n400;0,5\n\n401,5;0,25\n402;1,125\n\n",
     troisX, troisA, ""},
    {"CR LF, marque d'ordre UTF-8", "\xEF\xBB\xBFlambda,A\r\n400,0.5\r\n401.5,0.25\r\n402,1.125\r\n", troisX, troisA,
     ""},
    {"CR seuls, champs entre guillemets", "\"nm\";\"A\"\r\"400\";\"0,5\"\r\"401,5\";\"0,25\"\r\"402\";\"1,125\"",
     troisX, troisA, ""},
    {"colonnes en plus, signalées", "400,0.5,7\n401.5,0.25,8\n402,1.125,9,10\n", troisX, troisA,
     "deux premières colonnes"},
    {"exposants et signe +", "4e2;+5E-1\n401.5;2.5e-1\n402;1.125\n", troisX, troisA, ""},
    // What LibreOffice and Excel write as "Unicode text", and the other byte order.
    {"texte Unicode UTF-16 petit-boutiste", utf16(texteUnicode, true), troisX, troisA, ""},
    {"texte Unicode UTF-16 gros-boutiste", utf16(texteUnicode, false), troisX, troisA, ""},
    {"UTF-16 avec un caractère hors du plan de base", utf16(u"lambda 😀;A\n400;0,5\n401,5;0,25\n402;1,125\n", true),
     troisX, troisA, ""},
    // Writers quote a field that holds the separator: a decimal comma.
    {"virgules, virgules décimales entre guillemets", "400,\"0,5\"\n\"401,5\",\"0,25\"\n402, \"1,125\" \n", troisX,
     troisA, ""},
    {"titres entre guillemets avec virgules et guillemets doublés",
     "\"Longueur d'onde, nm\",\"Absorbance \"\"A\"\"\"\n400,\"0,5\"\n401.5,0.25\n402,\"1,125\"\n", troisX, troisA, ""},
    // What Lumko's spectrum window writes: title, names, units, comment (here a number), then X, A, T.
    {"fichier tableur de Lumko",
     "Spectre Orvanne 12/12/2026 20:00:00\r\n?\tA\tT\r\nnm\t \t%\r\n1234\t5\r\n400\t0.5\t0.3162278\r\n"
     "401.5\t0.25\t0.5623413\r\n402\t1.125\t0.07498942\r\n",
     troisX, troisA, ""},
    {"fichier tableur de Lumko, commentaire vide",
     "Spectre Orvanne 12/12/2026 20:00:00\r\n?\tA\tT\r\nnm\t \t%\r\n\r\n400\t0.5\t0.3162278\r\n"
     "401.5\t0.25\t0.5623413\r\n402\t1.125\t0.07498942\r\n",
     troisX, troisA, ""},
};

// The value-parameterized fixture: each entry of tableaux runs dialectes once.
class LectureTableur : public testing::TestWithParam<TCas> {};

TEST_P(LectureTableur, dialectes)
{
    const TCas& c = GetParam();
    // Reads the text, compares its points with the expected vectors, and checks its remarks
    // against c.remarque, where an empty text expects none.
    const TLectureSpectre l = lisTableur(c.texte);
    attendPoints(l, c.lambda, c.absorbance);
    attendRemarque(l, c.remarque);
}

// Names are built from the index, because the case names hold characters that gtest test names
// reject.
INSTANTIATE_TEST_SUITE_P(Tableaux, LectureTableur, testing::ValuesIn(tableaux),
                         [](const auto& info) { return "cas" + std::to_string(info.index); });

// A value missing (an empty cell, a sheet's error, nan...) leaves its row
// out wherever the row stands, first, in the middle or last, and the
// remark says how many rows and the first; title lines stay titles.
struct TManquant {
    // The raw text of the bad cell, as it stands between two semicolons; it may be empty or a
    // quoted empty field.
    std::string marque;
    int rangee;  // 0 to 3: the row of four whose absorbance or wavelength is the mark
    // When true the mark replaces the wavelength, otherwise the absorbance.
    bool abscisse;
};

void PrintTo(const TManquant& m, std::ostream* os)
{
    *os << "« " << m.marque << " » en rangée " << m.rangee << (m.abscisse ? ", abscisse" : "");
}

// 11 marks × 4 rows in the absorbance column, plus "#N/A" in each of the 4 rows of the wavelength
// column: 48 cases.
std::vector<TManquant> manquants()
{
    std::vector<TManquant> cas;
    for (const char* marque : {"#N/A", "nan", "", "\"\"", "NaN", "-nan(ind)", "NA", "N/A", "#NV", "#VALEUR!", "#DIV/0!"})
        for (int rangee = 0; rangee < 4; ++rangee) cas.push_back({marque, rangee, false});
    for (int rangee = 0; rangee < 4; ++rangee) cas.push_back({"#N/A", rangee, true});
    return cas;
}

class ValeurManquante : public testing::TestWithParam<TManquant> {};

TEST_P(ValeurManquante, rangeeLaisseeDeCoteOuQuElleSoit)
{
    const TManquant& m = GetParam();
    const std::vector<double> x = {400, 401, 402, 403};
    const std::vector<double> a = {0.5, 0.25, 1.125, 2};
    const std::vector<std::string> champs = {"0,5", "0,25", "1,125", "2"};
    // Two title lines come first, so row k sits on line k + 3 of the file. Row 0 is reported as
    // "la ligne 3".
    std::string texte = "Longueur d'onde (nm);Absorbance\r\nnm;\r\n";
    std::vector<double> lambda, absorbance;
    for (int k = 0; k < 4; ++k) {
        const bool manque = k == m.rangee;
        // Each row is the wavelength and the absorbance joined by ";", with the mark in place of
        // whichever field m.abscisse names. Every other field is written normally, with a decimal
        // comma.
        texte += (manque && m.abscisse ? m.marque : std::to_string(400 + k)) + ";" +
                 (manque && !m.abscisse ? m.marque : champs[static_cast<std::size_t>(k)]) + "\r\n";
        // The row carrying the mark is still written to the text but left out of the expected
        // points.
        if (manque) continue;
        lambda.push_back(x[static_cast<std::size_t>(k)]);
        absorbance.push_back(a[static_cast<std::size_t>(k)]);
    }
    const TLectureSpectre l = lisTableur(texte);
    attendPoints(l, lambda, absorbance);
    // Exactly one remark is expected: only the missing row is reported, and never the two title
    // lines.
    ASSERT_EQ(l.spectre->remarques.size(), 1u);
    EXPECT_EQ(l.spectre->remarques[0], "1 ligne incomplète (cellule vide, #N/A, nan…) a été laissée de côté : la ligne " +
                                           std::to_string(m.rangee + 3));
}

INSTANTIATE_TEST_SUITE_P(Marques, ValeurManquante, testing::ValuesIn(manquants()),
                         [](const auto& info) { return "cas" + std::to_string(info.index); });

struct TCasIncompletes {
    const char* nom;
    std::string texte;
    std::vector<double> lambda;
    std::vector<double> absorbance;
    // A non-empty remark must also be the only remark; see compteesEtLaisseesDeCote.
    std::string remarque;  // empty: none
};

void PrintTo(const TCasIncompletes& c, std::ostream* os)
{
    *os << c.nom;
}

const std::vector<TCasIncompletes> incompletes = {
    {"plusieurs, comptées depuis la première", "400;#N/A\n401;0,5\n402;\n403;0,25\n404;nan\n", {401, 403}, {0.5, 0.25},
     "3 lignes incomplètes (cellule vide, #N/A, nan…) ont été laissées de côté, la première à la ligne 1"},
    {"les deux valeurs manquantes", "400\t0,5\n#N/A\t#N/A\n402\t1\n", {400, 402}, {0.5, 1},
     "1 ligne incomplète (cellule vide, #N/A, nan…) a été laissée de côté : la ligne 2"},
    {"par blancs", "400 0.5\n401 nan\n402 1\n", {400, 402}, {0.5, 1},
     "1 ligne incomplète (cellule vide, #N/A, nan…) a été laissée de côté : la ligne 2"},
    {"virgules, cellule vide entre guillemets", "\"400\",\"\"\n\"401\",\"0,5\"\n", {401}, {0.5},
     "1 ligne incomplète (cellule vide, #N/A, nan…) a été laissée de côté : la ligne 1"},
    {"rangées sans aucune valeur : des lignes vides", "lambda;A\n;\n400;0,5\n;;\n\"\";\"\"\n401;0,25\n", {400, 401},
     {0.5, 0.25}, ""},
    {"titres qui contiennent un nombre", "Points;2\nÉchantillon;#1\n400;0,5\n401;0,25\n", {400, 401}, {0.5, 0.25}, ""},
    {"UTF-16, cellule vide",
     utf16(u"λ\tA\r\n400\t0,5\r\n401\t\r\n402\t1\r\n", true), {400, 402}, {0.5, 1},
     "1 ligne incomplète (cellule vide, #N/A, nan…) a été laissée de côté : la ligne 3"},
};

class RangeesIncompletes : public testing::TestWithParam<TCasIncompletes> {};

TEST_P(RangeesIncompletes, compteesEtLaisseesDeCote)
{
    const TCasIncompletes& c = GetParam();
    const TLectureSpectre l = lisTableur(c.texte);
    attendPoints(l, c.lambda, c.absorbance);
    attendRemarque(l, c.remarque);
    // attendRemarque only finds a fragment, so this adds that the remark is alone.
    if (!c.remarque.empty()) {
        EXPECT_EQ(l.spectre->remarques.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Tableaux, RangeesIncompletes, testing::ValuesIn(incompletes),
                         [](const auto& info) { return "cas" + std::to_string(info.index); });

// Lumko's exchange file of a spectrum scanned downwards, as ecritEntete and
// ecritPage write it: "£" is 0xA3, "λ" "?", "é" 0xE9.
std::string echangeLumko(const std::string& noms, const std::string& valeurs)
{
    // Builds a Windows-1252 exchange file. Each section starts with 0xA3, its line count and its
    // name. noms fills the three variable names; the units are nm, blank and %. The caller's
    // valeurs section follows the page comment.
    return "MORVALEN TABRELIX WINDOWS 1.0\r\n"
           "\xA3"
           "3 NOM VAR\r\n" +
           noms +
           "\xA3"
           "3 UNITE VAR\r\nnm\r\n\r\n%\r\n"
           "\xA3"
           "3 SIGNIF VAR\r\nLongueur d'onde\r\nAbsorbance\r\nTransmittance\r\n"
           "\xA3"
           "1 ACQUISITION\r\n/usr/bin/lumko\r\n"
           "\xA3"
           "1 PAGE COMMENT\r\nsolution d'\xE9preuve 1\r\n" +
           valeurs;
}

// Three rows of wavelength, absorbance and transmittance in falling wavelength, as a downward scan
// writes them.
const std::string valeursLumko =
    "&3 VALEUR VAR\r\n402 1.125 0.07498942\r\n401.5 0.25 0.5623413\r\n400 0.5 0.3162278\r\n";

TEST(LectureTb3, fichierDeLumkoDansLOrdreDuFichier)
{
    const TLectureSpectre l = lisTb3(echangeLumko("?\r\nA\r\nT\r\n", valeursLumko));
    // The points stay in file order, falling, rather than being sorted.
    attendPoints(l, {402, 401.5, 400}, {1.125, 0.25, 0.5});
    attendRemarque(l, "");
}

// The same file with LF line ends and UTF-8 bytes. The name is λ, and each 0xA3 gets 0xC2 before
// it, the two bytes of "£" in UTF-8.
TEST(LectureTb3, finsDeLigneLFEtLivreEnUtf8)
{
    std::string texte = echangeLumko("\xCE\xBB\r\nA\r\nT\r\n", valeursLumko);
    std::erase(texte, '\r');
    // The insertion moves the found 0xA3 to i + 1, so the next search starts at i + 2; starting at
    // i + 1 would find the same byte again and never end.
    for (std::size_t i = texte.find('\xA3'); i != std::string::npos; i = texte.find('\xA3', i + 2))
        texte.insert(i, "\xC2");
    attendPoints(lisTb3(texte), {402, 401.5, 400}, {1.125, 0.25, 0.5});
}

// Only a wavelength and a transmittance are given. 0.1 gives A = 1, 0 is dropped and reported, and
// 1 gives 0; hence the two remarks.
TEST(LectureTb3, transmittanceSeuleConvertie)
{
    const std::string texte = "MORVALEN TABRELIX WINDOWS 1.0\r\n\xA3"
                              "2 NOM VAR\r\n?\r\nT\r\n&3 VALEUR VAR\r\n400 0.1\r\n401 0\r\n402 1\r\n";
    const TLectureSpectre l = lisTb3(texte);
    attendPoints(l, {400, 402}, {1, 0});
    attendRemarque(l, "converties en absorbances");
    attendRemarque(l, "transmittance nulle");
}

// A second PAGE COMMENT section with its own values adds no point; it produces only the remark
// that the first page alone was read.
TEST(LectureTb3, deuxiemePageSignalee)
{
    const TLectureSpectre l =
        lisTb3(echangeLumko("?\r\nA\r\nT\r\n", valeursLumko + "\xA3"
                                                              "1 PAGE COMMENT\r\nautre\r\n&1 VALEUR VAR\r\n1 2 3\r\n"));
    attendPoints(l, {402, 401.5, 400}, {1.125, 0.25, 0.5});
    attendRemarque(l, "seule la première");
}

} // namespace
