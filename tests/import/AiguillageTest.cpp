// lisSpectre takes the reader from the content first, then from the extension.
#include "Essais.h"

namespace {

const std::string jcamp = "\xEF\xBB\xBF\r\n##TITLE=x\r\n##XUNITS=NM\r\n##YUNITS=ABSORBANCE\r\n##XYPOINTS=(XY..XY)\r\n"
                          "400,0.5\r\n##END=\r\n";
const std::string echange = "MORVALEN TABRELIX WINDOWS 1.0\r\n\xA3"
                            "2 NOM VAR\r\n?\r\nA\r\n&1 VALEUR VAR\r\n400 0.5\r\n";
const std::string tableau = "400;0,5\r\n";

struct TCas {
    std::string texte;
    const char* extension;
    // Empty: the file opens (one point, 400 nm, 0.5); otherwise the
    // fragment of the error the reader chosen gives.
    const char* erreur;
};

const std::vector<TCas> cas = {
    {jcamp, ".txt", ""},
    {jcamp, "", ""},
    {echange, ".csv", ""},
    {echange, "jdx", ""},
    {tableau, ".txt", ""},
    {tableau, "", ""},
    {tableau, ".CSV", ""},
    {tableau, ".dat", ""},
    {tableau, ".JDX", "aucune étiquette JCAMP-DX"},
    {tableau, "dx", "aucune étiquette JCAMP-DX"},
    {tableau, ".jcm", "aucune étiquette JCAMP-DX"},
    {tableau, ".Tb3", "MORVALEN TABRELIX"},
    // Saved as "Unicode text": read as the same text.
    {utf16(u"\r\n##TITLE=x\r\n##XUNITS=NM\r\n##YUNITS=ABSORBANCE\r\n##XYPOINTS=(XY..XY)\r\n400,0.5\r\n##END=\r\n"),
     ".txt", ""},
    {utf16(u"400\t0,5\r\n", false), ".csv", ""},
    {utf16(u"400;0,5\r\n"), ".jdx", "aucune étiquette JCAMP-DX"},
};

class Aiguillage : public testing::TestWithParam<TCas> {};

TEST_P(Aiguillage, contenuPuisExtension)
{
    const TCas& c = GetParam();
    const TLectureSpectre l = lisSpectre(c.texte, c.extension);
    if (std::string(c.erreur).empty())
        attendPoints(l, {400}, {0.5});
    else
        attendErreur(l, 0 + (std::string(c.erreur) == "MORVALEN TABRELIX"), c.erreur);
}

INSTANTIATE_TEST_SUITE_P(Lecteurs, Aiguillage, testing::ValuesIn(cas),
                         [](const auto& info) { return "cas" + std::to_string(info.index); });

} // namespace
