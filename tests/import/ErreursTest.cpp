// Files a reader refuses: each says why, at which line (0: the file as a
// whole), and gives no spectrum.
#include "Essais.h"

#include <functional>

namespace {

using TLecteur = std::function<TLectureSpectre(std::string_view)>;

// One refused input: the reader to run, its text, and the line and message fragment its error must
// carry.
struct TCas {
    const char* nom;
    TLecteur lecteur;
    std::string texte;
    int ligne;
    // Matched as a substring of the message, so only its distinctive part need be given.
    std::string fragment;
};

// Prints a failing parameter by its case name instead of its raw text.
void PrintTo(const TCas& c, std::ostream* os)
{
    *os << c.nom;
}

// Lines 1 to 5: title, version, data type, units; 6 to 12 the parameters
// of ten points and the table's label; its data from line 13.
std::string jcamp(const std::string& table,
                  const std::string& unites = "##XUNITS=NANOMETERS\r\n##YUNITS=ABSORBANCE\r\n",
                  const std::string& fin = "##END=\r\n")
{
    return "##TITLE=essai\r\n##JCAMP-DX=4.24\r\n##DATA TYPE=UV/VIS SPECTRUM\r\n" + unites + table + fin;
}

std::string dixPoints(const std::string& donnees, const std::string& nPoints = "10")
{
    return "##XFACTOR=1\r\n##YFACTOR=0.001\r\n##FIRSTX=400\r\n##LASTX=409\r\n##DELTAX=1\r\n##NPOINTS=" + nPoints +
           "\r\n##XYDATA=(X++(Y..Y))\r\n" + donnees;
}

// Lumko's exchange file: the header on lines 1 to 17, "&n VALEUR VAR" on 18.
std::string tb3(const std::string& valeurs, const std::string& noms = "?\r\nA\r\nT\r\n",
                const std::string& unites = "nm\r\n\r\n%\r\n")
{
    return "MORVALEN TABRELIX WINDOWS 1.0\r\n\xA3"
           "3 NOM VAR\r\n" +
           noms +
           "\xA3"
           "3 UNITE VAR\r\n" +
           unites +
           "\xA3"
           "3 SIGNIF VAR\r\nLongueur d'onde\r\nAbsorbance\r\nTransmittance\r\n\xA3"
           "1 ACQUISITION\r\n"
           "/usr/bin/lumko\r\n\xA3"
           "1 PAGE COMMENT\r\nessai\r\n" +
           valeurs;
}

// Three rows with one value for each of the three declared columns.
const std::string troisValeurs = "400 0.5 0.3162278\r\n401 0.25 0.5623413\r\n402 1 0.1\r\n";

const std::string difJuste = "400A00J00J00J00J00\r\n404E00J00J00J00J00J00\r\n";

// n title lines; titres(21) puts the error on the 21st, before the number line at 22 is reached.
std::string titres(int n)
{
    std::string t;
    for (int k = 0; k < n; ++k) t += "titre\n";
    return t;
}

// One-letter aliases keep the table rows short; each wraps a reader that takes the whole text.
const TLecteur J = lisJcamp;
const TLecteur T = lisTb3;
const TLecteur C = lisTableur;

const std::vector<TCas> cas = {
    // JCAMP-DX
    {"contrôle DIF faux", J, jcamp(dixPoints("400A00J00J00J00J00\r\n404E10J00J00J00J00J00\r\n409A010\r\n")), 14,
     "valeur de contrôle DIF fausse : 500 attendu, 510 lu"},
    {"ligne de contrôle finale fausse", J, jcamp(dixPoints(difJuste + "409A001\r\n")), 15,
     "valeur de contrôle DIF fausse : 1000 attendu, 1001 lu"},
    {"unité d'abscisse en hertz", J, jcamp(dixPoints(difJuste), "##XUNITS=HZ\r\n##YUNITS=ABSORBANCE\r\n"), 4,
     "unité d'abscisse impossible pour un spectre : HZ"},
    {"unité d'abscisse en secondes", J, jcamp(dixPoints(difJuste), "##XUNITS=SECONDS\r\n##YUNITS=ABSORBANCE\r\n"), 4,
     "unité d'abscisse impossible pour un spectre : SECONDS"},
    {"unité d'ordonnée arbitraire", J, jcamp(dixPoints(difJuste), "##XUNITS=NM\r\n##YUNITS=ARBITRARY UNITS\r\n"), 5,
     "unité d'ordonnée impossible pour un spectre : ARBITRARY UNITS"},
    {"cinétique écrite par Lumko", J,
     jcamp("##XYPOINTS=(XY..XY)\r\n0, 0.1\r\n1, 0.2\r\n",
           "##$KINETICS=ABSORBANCE AGAINST TIME AT ONE WAVELENGTH\r\n##XUNITS=SECONDS\r\n##YUNITS=ABSORBANCE\r\n"),
     0, "ce fichier est une cinétique, pas un spectre"},
    {"pas de ##END=", J, jcamp(dixPoints(difJuste + "409A000\r\n"), "##XUNITS=NM\r\n##YUNITS=ABSORBANCE\r\n", ""), 0,
     "le fichier s'arrête avant ##END="},
    {"pas de tableau", J, jcamp(""), 0, "aucun tableau de données"},
    {"NTUPLES", J, jcamp("##NTUPLES=UV/VIS SPECTRUM\r\n##VAR_NAME=X, Y\r\n"), 6,
     "##NTUPLES= ne sont pas pris en charge"},
    {"NPOINTS faux", J, jcamp(dixPoints(difJuste + "409A000\r\n", "11")), 11, "##NPOINTS= annonce 11 points, 10 lus"},
    {"NPOINTS pas entier", J, jcamp(dixPoints(difJuste + "409A000\r\n", "9.5")), 11, "pas un nombre de points"},
    {"NPOINTS au-delà de la borne", J, jcamp(dixPoints(difJuste, "2000000")), 11, "plus de 1000000 points"},
    {"DUP au-delà de la borne", J, jcamp("##FIRSTX=400\r\n##DELTAX=1\r\n##XYDATA=(X++(Y..Y))\r\n400A5s999999999\r\n"),
     9, "plus de 1000000 points"},
    {"abscisse de ligne sautée", J, jcamp(dixPoints("400 100 200 300 400 500\r\n407 600 700 800 900 1000\r\n")), 14,
     "abscisse 407 inattendue"},
    {"LASTX loin du dernier point", J,
     jcamp("##FIRSTX=400\r\n##LASTX=500\r\n##XYPOINTS=(XY..XY)\r\n400,1\r\n410,2\r\n"), 7, "##LASTX=500"},
    {"FIRSTX absent de XYDATA", J, jcamp("##DELTAX=1\r\n##XYDATA=(X++(Y..Y))\r\n400 1 2\r\n"), 7, "##FIRSTX= manque"},
    {"XFACTOR illisible", J, jcamp("##XFACTOR=un\r\n##XYPOINTS=(XY..XY)\r\n400,1\r\n"), 6,
     "valeur illisible pour ##XFACTOR="},
    {"DIF sans valeur avant", J, jcamp(dixPoints("400J00\r\n")), 13, "différence (DIF) sans valeur"},
    {"caractère étranger", J, jcamp(dixPoints("400A00!B00\r\n")), 13, "caractère inattendu dans les données : !"},
    {"forme de tableau inconnue", J, jcamp("##FIRSTX=0\r\n##DELTAX=1\r\n##XYDATA=(X++(R..R))\r\n0 1\r\n"), 8,
     "forme de tableau non prise en charge"},
    {"groupe incomplet", J, jcamp("##XYPOINTS=(XY..XY)\r\n400,0.1,3\r\n"), 7, "groupe incomplet"},
    {"valeur non finie", J, jcamp("##XYPOINTS=(XY..XY)\r\n400,0.1\r\n401,nan\r\n"), 8, "valeur non finie : nan"},
    {"ligne trop longue", J, jcamp(dixPoints("400 " + std::string(5000, '1') + "\r\n")), 13, "ligne trop longue"},
    {"étiquette avant le titre", J, "##JCAMP-DX=4.24\r\n##TITLE=x\r\n##END=\r\n", 1, "##TITLE= attendu"},
    {"aucune étiquette", J, "", 0, "aucune étiquette JCAMP-DX"},
    // Bytes that are no UTF-8 are quoted as Windows-1252, never passed on raw.
    {"octets hors UTF-8 cités", J, "##\xFF\xAC\xAF\xFF\xAC\xAF", 1, "étiquette sans « = » : ##ÿ¬¯ÿ¬¯"},
    {"composé sans spectre UV-visible", J,
     "##TITLE=c\r\n##DATA TYPE=LINK\r\n##TITLE=ir\r\n##DATA TYPE=INFRARED SPECTRUM\r\n##END=\r\n##END=\r\n", 0,
     "aucun spectre UV-visible"},
    // Lumko's exchange file
    {"cinétique de Lumko", T,
     "MORVALEN TABRELIX WINDOWS 1.0\r\n\xA3"
     "2 NOM VAR\r\nt\r\nA\r\n\xA3"
     "2 UNITE VAR\r\ns\r\n\r\n\xA3"
     "2 SIGNIF VAR\r\n"
     "dur\xE9"
     "e\r\nAbsorbance\r\n\xA3"
     "1 ACQUISITION\r\n/usr/bin/lumko\r\n\xA3"
     "1 PAGE COMMENT\r\nx\r\n"
     "&2 VALEUR VAR\r\n0 0.1\r\n1 0.2\r\n&1 REPERE\r\n0.5\tajout\r\n",
     0, "ce fichier est une cinétique, pas un spectre"},
    {"valeur au-delà du compte", T, tb3("&2 VALEUR VAR\r\n" + troisValeurs), 21, "valeur au-delà des 2 annoncées"},
    {"fichier coupé dans les valeurs", T, tb3("&5 VALEUR VAR\r\n" + troisValeurs), 18,
     "le fichier s'arrête après 3 lignes de valeurs sur 5 annoncées"},
    {"compte au-delà de la borne", T, tb3("&2000000 VALEUR VAR\r\n" + troisValeurs), 18, "plus de 1000000 points"},
    {"pas un nombre", T, tb3("&3 VALEUR VAR\r\n400 0.5 0.3\r\n401 abc 0.5\r\n402 1 0.1\r\n"), 20,
     "nombre illisible : abc"},
    {"infini", T, tb3("&3 VALEUR VAR\r\n400 0.5 0.3\r\n401 inf 0.5\r\n402 1 0.1\r\n"), 20, "valeur non finie : inf"},
    {"valeurs en moins sur une ligne", T, tb3("&3 VALEUR VAR\r\n400 0.5\r\n"), 19, "3 valeurs attendues, 2 lues"},
    {"unité d'abscisse en micromètres", T,
     tb3("&1 VALEUR VAR\r\n0.4 0.5 0.3\r\n", "?\r\nA\r\nT\r\n", "\xB5m\r\n\r\n%\r\n"), 7,
     "unité d'abscisse impossible pour un spectre : µm"},
    {"ni A ni T", T, tb3("&1 VALEUR VAR\r\n400 0.5 0.3\r\n", "?\r\nB\r\nC\r\n"), 2,
     "ni absorbance (A) ni transmittance (T)"},
    {"pas l'en-tête de Lumko", T, "MORVALEN\r\n", 1, "MORVALEN TABRELIX"},
    {"coupé dans une section", T,
     "MORVALEN TABRELIX WINDOWS 1.0\r\n\xA3"
     "3 NOM VAR\r\n?\r\n",
     2, "s'arrête dans la section « NOM VAR » : 3 lignes annoncées, 1 lue"},
    {"pas de valeurs", T, tb3(""), 0, "aucune valeur"},
    {"section au nom hors UTF-8 coupée", T,
     "MORVALEN TABRELIX WINDOWS 1.0\r\n\xA3"
     "2 SECTION \xCE"
     "1\r\nx\r\n",
     2, "s'arrête dans la section « SECTION Î1 » : 2 lignes annoncées, 1 lue"},
    {"ligne hors des sections", T, "MORVALEN TABRELIX WINDOWS 1.0\r\nbonjour\r\n", 2, "ligne inattendue"},
    // Tables
    {"cinétique de Lumko en tableur", C, "Cin\xE9tique avec orvanne\r\nt\tA\r\ns\t\r\n0\t0.1\r\n", 0,
     "ce fichier est une cinétique, pas un spectre"},
    {"texte après les nombres", C, "400,0.5\n401,0.6\nfin\n", 3, "deux nombres attendus"},
    {"infini en ordonnée", C, "400;0,5\n401;-inf\n", 2, "valeur non finie : -inf"},
    {"texte à la place d'une absorbance", C, "400;0,5\n401;0,6\n402;abc\n", 3, "deux nombres attendus"},
    {"inf en abscisse", C, "400\t0.5\ninf\t0.5\n", 2, "valeur non finie : inf"},
    {"séparateur qui change", C, "400;0,5\n401\t0,6\n", 2, "deux nombres attendus"},
    {"trop de lignes de titre", C, titres(21) + "400,1\n", 21, "aucune ligne de deux nombres"},
    {"fichier vide", C, "", 0, "le fichier est vide"},
    {"titres seuls", C, "lambda;A\n\n", 0, "aucun point"},
    {"tableur de Lumko coupé dans ses titres", C, "Spectre Orvanne 12/12/2026\r\n?\tA\tT\r\n", 0, "lignes de titre"},
    {"ligne trop longue", C, "400,1\n" + std::string(5000, '1') + "\n", 2, "ligne trop longue"},
};

// Every case runs through the same check: attendErreur asserts that no reading succeeded, then
// compares the line and the fragment.
class MauvaisFichier : public testing::TestWithParam<TCas> {};

TEST_P(MauvaisFichier, messageLigneEtAucunSpectre)
{
    const TCas& c = GetParam();
    attendErreur(c.lecteur(c.texte), c.ligne, c.fragment);
}

// Named by index, as the case names hold spaces and accents.
INSTANTIATE_TEST_SUITE_P(Refus, MauvaisFichier, testing::ValuesIn(cas),
                         [](const auto& info) { return "cas" + std::to_string(info.index); });

} // namespace
