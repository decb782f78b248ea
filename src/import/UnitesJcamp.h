#pragma once

#include <optional>
#include <string_view>

// The units of ##XUNITS= and ##YUNITS= that a UV-visible spectrum can be
// read in; anything else is no spectrum of this program. Spectral databases
// write them as free text ("Wavelength (nm)", "Wavenumber (cm-1)", "LOG
// EPSILON", "L/(MOL*CM)"...): the unit is recognised inside the text, by
// its words and its symbols.
namespace unites {

enum class TAbscisse { nanometre, micrometre, nombreOnde };
// epsilon: the molar absorptivity ε in L·mol⁻¹·cm⁻¹; logEpsilon: its
// decimal logarithm.
enum class TOrdonnee { absorbance, transmittance, transmittancePourcent, epsilon, logEpsilon };

std::optional<TAbscisse> abscisse(std::string_view valeur);
std::optional<TOrdonnee> ordonnee(std::string_view valeur);

} // namespace unites
