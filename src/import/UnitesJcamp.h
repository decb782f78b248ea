#pragma once

#include <optional>
#include <string_view>

// The units of ##XUNITS= and ##YUNITS= that a UV-visible spectrum can be
// read in; anything else is no spectrum of this program.
namespace unites {

enum class TAbscisse { nanometre, micrometre, nombreOnde };
enum class TOrdonnee { absorbance, transmittance, transmittancePourcent };

std::optional<TAbscisse> abscisse(std::string_view valeur);
std::optional<TOrdonnee> ordonnee(std::string_view valeur);

} // namespace unites
