#pragma once

#include <limits>
#include <optional>
#include <vector>

// Operations a lab does on a spectrum on the spot: difference and ratio
// against another curve, baseline, smoothing, normalisation, area. Plain
// functions on (wavelength, value) vectors: they never change their input,
// and a window only calls them and words what they say.

// A curve as the operations take and give it: wavelengths in nm and values,
// as many of each, in the curve's order (increasing or decreasing).
struct TCourbe {
    std::vector<double> lambda;
    std::vector<double> valeur;
};

// Why an operation gave nothing.
enum class TRefusOperation {
    aucun,
    tropPeuDePoints,        // fewer than two finite points (a, or b for two curves)
    aucunPointCommun,       // the two curves share no wavelength range
    longueurHorsCourbe,     // a chosen wavelength (valeur) lies outside the curve
    aucuneLongueur,         // no wavelength was given
    fenetreInvalide,        // a smoothing window that is even or below 3 points
    fenetreTropLarge,       // a window wider than the curve (valeur: its point count)
    degreInvalide,          // a degree outside 0..3, or not below the window
    aucunPointDansLaVue,    // no point within the range given
    maximumTropPetit,       // the maximum (valeur) is too small to divide by
    intervalleVide,         // the two ends of the range are the same wavelength
    intervalleHorsCourbe,   // the range goes beyond the curve
};

// What the user should know about how a result was made.
struct TBilanOperation {
    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();

    int nonFinis = 0;       // points of the input left out, not being numbers
    int horsCommun = 0;     // points of the first curve outside the second's range
    int diviseursNuls = 0;  // points left out of a ratio, their divisor near zero
    int nonLisses = 0;      // points whose window could not be fitted, kept as they were
    int degre = 0;          // the baseline's degree (0: constant, 1: line...)
    double diviseur = nan;  // the maximum a normalisation divided by...
    double lambdaDiviseur = nan;  // ...and where it lies
    double debutCommun = nan;     // the range the result covers, in nm
    double finCommun = nan;
};

struct TResultatCourbe {
    std::optional<TCourbe> courbe;
    TRefusOperation refus = TRefusOperation::aucun;
    double valeurRefus = TBilanOperation::nan;  // the wavelength or value the refusal names
    double debutCourbe = TBilanOperation::nan;  // the curve's own range, for the refusal's words
    double finCourbe = TBilanOperation::nan;
    TBilanOperation bilan;
    bool reussi() const { return courbe.has_value(); }
};

// Below this magnitude a divisor counts as zero: an absorbance of a
// thousandth is the instrument's noise, and dividing by it makes a spike.
inline constexpr double diviseurMinimal = 1e-3;

// a - b and a / b: b is linearly interpolated at a's wavelengths; a's points
// outside b's range are left out, and so are those where b is near zero. A
// result of fewer than two points is refused.
TResultatCourbe difference(const TCourbe& a, const TCourbe& b);
TResultatCourbe rapport(const TCourbe& a, const TCourbe& b);

// The curve minus a baseline through its own values at the wavelengths
// given: one gives a constant, two a straight line, more a polynomial of
// degree one less than their number, at most 3 (least squares beyond four
// wavelengths). Repeated wavelengths count once.
TResultatCourbe retireLigneDeBase(const TCourbe& c, const std::vector<double>& lambdas);

// Savitzky–Golay smoothing: each value replaced by that of the polynomial of
// the given degree fitted to the window of points centred on it (the ends by
// the first and last windows). Unequal steps are fitted as they are.
TResultatCourbe lisseSavitzkyGolay(const TCourbe& c, int largeur, int degre);
inline constexpr int largeurLissageMax = 101;

// The curve divided by its largest value between the two wavelengths.
TResultatCourbe normalise(const TCourbe& c, double debut, double fin);

// The area under the curve between two wavelengths, by trapezoids, the ends
// interpolated, in value·nm; positive whichever way round they are given.
struct TAire {
    std::optional<double> aire;
    TRefusOperation refus = TRefusOperation::aucun;
    double debut = TBilanOperation::nan;  // the range, increasing
    double fin = TBilanOperation::nan;
    double debutCourbe = TBilanOperation::nan;
    double finCourbe = TBilanOperation::nan;
    int nonFinis = 0;
};
TAire aireEntre(const TCourbe& c, double debut, double fin);
