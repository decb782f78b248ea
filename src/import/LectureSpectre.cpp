#include "import/LectureSpectre.h"

#include "import/Texte.h"

#include <algorithm>
#include <string>

namespace {

// How far the content is looked at to recognise a JCAMP-DX file: its first
// label comes at the top, after a few blank or stray lines at most.
constexpr int lignesExaminees = 20;

bool commenceCommeJcamp(std::string_view octets)
{
    int examinees = 0;
    std::size_t i = 0;
    while (examinees < lignesExaminees) {
        // Blank lines do not count, and are crossed a byte at a time: a
        // file may hold millions.
        while (i < octets.size() && (texte::estBlanc(octets[i]) || octets[i] == '\r' || octets[i] == '\n')) ++i;
        if (i == octets.size()) return false;
        if (octets.substr(i).starts_with("##")) return true;
        ++examinees;
        i = std::min(octets.find_first_of("\r\n", i), octets.size());
    }
    return false;
}

std::string extensionDe(std::string_view extension)
{
    if (extension.starts_with('.')) extension.remove_prefix(1);
    std::string e = texte::majuscules(extension);
    return e;
}

} // namespace

TLectureSpectre lisSpectre(std::string_view octets, std::string_view extension)
{
    if (const auto texte = texte::depuisUtf16(octets)) return lisSpectre(*texte, extension);
    const std::string_view contenu = texte::sansBom(octets);
    if (commenceCommeJcamp(contenu)) return lisJcamp(octets);
    if (contenu.starts_with("MORVALEN TABRELIX")) return lisTb3(octets);
    const std::string e = extensionDe(extension);
    if (e == "JDX" || e == "DX" || e == "JCM") return lisJcamp(octets);
    if (e == "TB3") return lisTb3(octets);
    return lisTableur(octets);
}
