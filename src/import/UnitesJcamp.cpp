#include "import/UnitesJcamp.h"

#include "import/Texte.h"

#include <algorithm>
#include <array>
#include <string>

namespace unites {

namespace {

template <std::size_t N>
bool parmi(const std::string& u, const std::array<std::string_view, N>& noms)
{
    return std::find(noms.begin(), noms.end(), u) != noms.end();
}

constexpr std::array<std::string_view, 5> nanometres = {"NANOMETERS", "NANOMETER", "NANOMETRES", "NANOMETRE", "NM"};
constexpr std::array<std::string_view, 10> micrometres = {"MICROMETERS", "MICROMETER", "MICROMETRES", "MICROMETRE",
                                                          "MICRONS",     "MICRON",     "UM",          "\xC2\xB5M",
                                                          "\xCE\xBCM",   "\xCE\x9CM"};
constexpr std::array<std::string_view, 8> nombresOnde = {
    "1/CM", "CM-1", "CM^-1", "CM**-1", "WAVENUMBERS", "WAVENUMBER", "WAVENUMBERS(1/CM)", "WAVENUMBERS(CM-1)"};
constexpr std::array<std::string_view, 5> absorbances = {"A", "ABS", "AU", "A.U.", "OD"};

} // namespace

std::optional<TAbscisse> abscisse(std::string_view valeur)
{
    const std::string u = texte::majusculesSansBlancs(valeur);
    if (parmi(u, nanometres)) return TAbscisse::nanometre;
    if (parmi(u, micrometres)) return TAbscisse::micrometre;
    if (parmi(u, nombresOnde)) return TAbscisse::nombreOnde;
    return std::nullopt;
}

std::optional<TOrdonnee> ordonnee(std::string_view valeur)
{
    const std::string u = texte::majusculesSansBlancs(valeur);
    if (u.starts_with("ABSORBANCE") || parmi(u, absorbances)) return TOrdonnee::absorbance;
    const bool transmittance = u.find("TRANSMITTANCE") != std::string::npos ||
                               u.find("TRANSMISSION") != std::string::npos || u == "T" || u == "%T";
    if (!transmittance) return std::nullopt;
    if (u.find('%') != std::string::npos || u.find("PERCENT") != std::string::npos)
        return TOrdonnee::transmittancePourcent;
    return TOrdonnee::transmittance;
}

} // namespace unites
