/*
 * Helpers the spectrum readers share: failures carrying a line (0 when none is named), successes
 * that must hold at least one point, the check on the point bound, and the conversion of
 * transmittances to absorbances together with its remarks.
 */
#include "import/LectureCommune.h"

#include <cmath>
#include <utility>

TLectureSpectre echec(int ligne, std::string message)
{
    return TLectureSpectre{std::nullopt, TErreurLecture{ligne, std::move(message)}};
}

TLectureSpectre echec(const TErreurLecture& erreur)
{
    return TLectureSpectre{std::nullopt, erreur};
}

TLectureSpectre reussite(TSpectreLu spectre)
{
    if (spectre.lambda.empty()) return echec(0, "le fichier ne contient aucun point");
    return TLectureSpectre{std::move(spectre), {}};
}

std::string quantite(std::size_t n, const std::string& nom)
{
    // No s below 2: "0 bloc", "1 bloc", "2 blocs".
    return std::to_string(n) + ' ' + nom + (n < 2 ? "" : "s");
}

bool placePourPoints(std::size_t dejaLus, std::size_t enPlus)
{
    // The first test keeps pointsMax - dejaLus from wrapping around when dejaLus has already
    // passed the bound.
    return dejaLus <= lecture::pointsMax && enPlus <= lecture::pointsMax - dejaLus;
}

std::string messageTropDePoints()
{
    return "plus de " + std::to_string(lecture::pointsMax) + " points : fichier trop grand";
}

std::optional<double> absorbanceDeTransmittance(double t)
{
    // !(t > 0) also refuses NaN. t = 0.01 gives 2; t = +infinity gives -infinity, which is refused
    // as not finite.
    if (!(t > 0)) return std::nullopt;
    const double a = -std::log10(t);
    if (!std::isfinite(a)) return std::nullopt;
    return a;
}

std::string remarqueConversionTransmittances()
{
    return "les transmittances ont été converties en absorbances";
}

std::string remarqueTransmittancesNulles(std::size_t n)
{
    return std::to_string(n) +
           (n == 1 ? " point de transmittance nulle ou négative, sans absorbance, a été laissé de côté"
                   : " points de transmittance nulle ou négative, sans absorbance, ont été laissés de côté");
}
