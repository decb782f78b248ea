// JCAMP-DX written by hand in each form of the standard, whose points are known.
#include "Essais.h"

#include <cmath>

namespace {

// Wraps the units and the table between the title, version and data-type headers and the closing
// ##END=, with CR LF line ends, so that each case spells out only what differs from the others.
std::string bloc(const std::string& unites, const std::string& table)
{
    return "##TITLE=essai\r\n##JCAMP-DX=4.24\r\n##DATA TYPE=UV/VIS SPECTRUM\r\n" + unites + table + "##END=\r\n";
}

const std::string nmAbs = "##XUNITS=NANOMETERS\r\n##YUNITS=ABSORBANCE\r\n";
// Ten points, 400 to 409 nm, values in thousandths.
const std::string dixPoints = "##XFACTOR=1\r\n##YFACTOR=0.001\r\n##FIRSTX=400\r\n##LASTX=409\r\n##DELTAX=1\r\n"
                              "##NPOINTS=10\r\n##XYDATA=(X++(Y..Y))\r\n";
// These are the expected points of every case built on dixPoints. FIRSTX 400 and DELTAX 1 give 400
// to 409, and YFACTOR 0.001 turns a raw 100 into 0.1.
const std::vector<double> x400a409 = {400, 401, 402, 403, 404, 405, 406, 407, 408, 409};
const std::vector<double> dixiemes = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};

// Turns a transmittance given as a fraction into an absorbance, for example a(0.5) ≈ 0.301, a(0.1)
// = 1 and a(0.01) = 2. Cases that read transmittance state their expected values through it, so
// the test and the reader share one formula.
double a(double t)
{
    return -std::log10(t);
}

// One parameter of LectureJcamp: the whole JCAMP-DX text and the points expected once it is read,
// in file order.
struct TCas {
    const char* nom;
    std::string texte;
    // Wavelengths are in nm, whatever XUNITS says. For example, 25000 1/CM becomes 1e7 / 25000 =
    // 400 nm, and 0.4 MICROMETERS written as 400 with XFACTOR 0.001 also becomes 400 nm.
    std::vector<double> lambda;
    std::vector<double> absorbance;
    // A fragment of one remark; empty: no remark.
    std::string remarque;
};

// gtest prints a failing case through this overload, so it shows the case's name rather than the
// bytes of its text.
void PrintTo(const TCas& c, std::ostream* os)
{
    *os << c.nom;
}

// In SQZ a letter carries the sign and first digit (A = 1, a = −1). In DIF it is a difference from
// the previous value (J = +1, j = −1, % = 0). DUP gives a total count (T = 2, U = 3, V = 4). So
// "400A00J00V%UJ00T" reads 100, then J00 four times up to 500, % three times at 500, then J00 to
// 600 and twice to 700, each times 0.001. A line starting with DIF repeats the previous line's
// last value as a check, not as a new point.
const std::vector<TCas> cas = {
    {"AFFN", bloc(nmAbs, dixPoints + "400 100 200 300 400 500\r\n405 600 700 800 900 1000\r\n"), x400a409, dixiemes,
     ""},
    {"AFFN, virgules et exposants",
     bloc(nmAbs, dixPoints + "400 1.0E+02,200 300, 4.0e+02 500\r\n405 600 700 800 900 1000.0\r\n"), x400a409, dixiemes,
     ""},
    {"PAC", bloc(nmAbs, dixPoints + "400+100+200+300+400+500\r\n405+600+700+800+900+1000\r\n"), x400a409, dixiemes, ""},
    {"SQZ", bloc(nmAbs, dixPoints + "400A00B00C00D00E00\r\n405F00G00H00I00A000\r\n"), x400a409, dixiemes, ""},
    {"DIF, valeur de contrôle en tête de la ligne suivante et ligne de contrôle finale",
     bloc(nmAbs, dixPoints + "400A00J00J00J00J00\r\n404E00J00J00J00J00J00\r\n409A000\r\n"), x400a409, dixiemes, ""},
    {"DIF et DUP",
     bloc(nmAbs, dixPoints + "400A00J00V%UJ00T\r\n409G00\r\n"),
     x400a409,
     {0.1, 0.2, 0.3, 0.4, 0.5, 0.5, 0.5, 0.5, 0.6, 0.7},
     ""},
    {"SQZ et DIF négatifs",
     bloc(nmAbs, "##YFACTOR=0.001\r\n##FIRSTX=400\r\n##LASTX=404\r\n##NPOINTS=5\r\n##XYDATA=(X++(Y..Y))\r\n"
                 "400a00j00J50N0K5\r\n404B5\r\n"),
     {400, 401, 402, 403, 404},
     {-0.1, -0.2, -0.05, 0, 0.025},
     ""},
    {"DUP d'une valeur SQZ, abscisses décroissantes",
     bloc(nmAbs, "##FIRSTX=410\r\n##LASTX=400\r\n##NPOINTS=3\r\n##XYDATA=(X++(Y..Y))\r\n410A5U\r\n"),
     {410, 405, 400},
     {15, 15, 15},
     ""},
    {"XYPOINTS en micromètres et transmittance, un point sans valeur",
     bloc("##XUNITS=MICROMETERS\r\n##YUNITS=TRANSMITTANCE\r\n",
          "##XFACTOR=0.001\r\n##FIRSTX=0.4\r\n##LASTX=0.404\r\n##NPOINTS=5\r\n##XYPOINTS=(XY..XY)\r\n"
          "400, 0.5; 401, 0.25\r\n402,0.1 403,?\r\n404, 0.01\r\n"),
     {400, 401, 402, 404},
     {a(0.5), a(0.25), 1, 2},
     "sans valeur (?)"},
    {"PEAK TABLE en nombres d'onde et %T",
     bloc("##XUNITS=1/CM\r\n##YUNITS=%T\r\n",
          "##NPOINTS=3\r\n##PEAK TABLE=(XYW..XYW)\r\n25000,50,1 20000,10,2\r\n15000,1,1\r\n"),
     {400, 500, 1e7 / 15000},
     {a(0.5), 1, 2},
     "nombres d'onde"},
    {"XYPOINTS par blancs seuls, en CM-1",
     bloc("##XUNITS=CM-1\r\n##YUNITS=ABSORBANCE\r\n", "##XYPOINTS=(XY..XY)\r\n20000 0.5 25000 0.25\r\n"),
     {500, 400},
     {0.5, 0.25},
     "longueurs d'onde"},
    {"transmittance sans pourcentage dite, manifestement en pourcentage",
     bloc("##XUNITS=NM\r\n##YUNITS=TRANSMITTANCE\r\n", "##XYPOINTS=(XY..XY)\r\n400,50\r\n401,10\r\n"),
     {400, 401},
     {a(0.5), 1},
     "manifestement en pourcentage"},
    {"transmittance nulle : point laissé de côté",
     bloc("##XUNITS=NM\r\n##YUNITS=TRANSMITTANCE\r\n", "##XYPOINTS=(XY..XY)\r\n400,0.1\r\n401,0\r\n402,1\r\n"),
     {400, 402},
     {1, 0},
     "transmittance nulle"},
    {"étiquettes écrites librement, commentaires, titre sur deux lignes",
     "$$ avant le titre\r\n##TITLE= un titre\r\nsur deux lignes\r\n##JCAMP-DX= 5.01 $$ version\r\n"
     "##Data_Type= UV/VIS SPECTRUM\r\n##x units= nanometers\r\n##Y-Units= absorbance\r\n##First X= 400\r\n"
     "##delta/x= 1\r\n##N Points= 3\r\n##Y_FACTOR= 0.5\r\n##xy data= (X++(Y..Y)) $$ la table\r\n"
     "400 1 2 3 $$ fin\r\n\r\n##END=\r\n",
     {400, 401, 402},
     {0.5, 1, 1.5},
     ""},
    {"fichier composé : le premier bloc UV-visible",
     "##TITLE=compose\r\n##JCAMP-DX=5.01\r\n##DATA TYPE=LINK\r\n##BLOCKS=3\r\n"
     "##TITLE=ir\r\n##DATA TYPE=INFRARED SPECTRUM\r\n##XUNITS=1/CM\r\n##YUNITS=ABSORBANCE\r\n"
     "##XYPOINTS=(XY..XY)\r\n4000,0.1\r\n##END=\r\n"
     "##TITLE=uv\r\n##DATA TYPE=UV/VISIBLE SPECTRUM\r\n##XUNITS=NM\r\n##YUNITS=ABSORBANCE\r\n"
     "##XYPOINTS=(XY..XY)\r\n300,0.3 310,0.4\r\n##END=\r\n"
     "##TITLE=uv2\r\n##DATA TYPE=UV-VIS\r\n##XUNITS=NM\r\n##YUNITS=ABSORBANCE\r\n"
     "##XYPOINTS=(XY..XY)\r\n500,1\r\n##END=\r\n##END=\r\n",
     {300, 310},
     {0.3, 0.4},
     "le bloc 2 sur 3"},
};

// The value-parameterized fixture: each TCas in cas runs pointsConnus once.
class LectureJcamp : public testing::TestWithParam<TCas> {};

TEST_P(LectureJcamp, pointsConnus)
{
    const TCas& c = GetParam();
    const TLectureSpectre l = lisJcamp(c.texte);
    // attendPoints compares the reading with both expected vectors, and attendRemarque looks for
    // c.remarque among the remarks. An empty fragment stands for no remark, as the field's comment
    // says.
    attendPoints(l, c.lambda, c.absorbance);
    attendRemarque(l, c.remarque);
}

// Cases are named cas0, cas1… by index, because gtest names take only letters, digits and
// underscores, while nom holds spaces, accents and punctuation.
INSTANTIATE_TEST_SUITE_P(Formes, LectureJcamp, testing::ValuesIn(cas),
                         [](const auto& info) { return "cas" + std::to_string(info.index); });

} // namespace
