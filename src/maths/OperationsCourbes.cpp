/*
 * Each public operation first keeps a curve's finite points, then sorts them by increasing
 * wavelength wherever a value must be interpolated or a window slid, and builds a new curve
 * without touching its input. A TResultatCourbe holds either the new curve with a TBilanOperation
 * of what was dropped, or a refusal code with the value and curve range it names; aireEntre
 * answers in the same way with a TAire. Difference and ratio share combine, which interpolates the
 * second curve at the first's wavelengths. The baseline comes from a GSL least-squares polynomial,
 * smoothing from ajustementGlissant, and the area from trapezoids.
 */
#include "maths/OperationsCourbes.h"

#include "maths/AjustementGlissant.h"
#include "maths/Interpolation.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace {

using Refus = TRefusOperation;

// The finite points of a curve, in its order; how many were not.
TCourbe pointsFinis(const TCourbe& c, int& nonFinis)
{
    TCourbe f;
    // Stops at the shorter of the two vectors. nonFinis is added to, never reset, so it keeps
    // counting into the caller's tally.
    const std::size_t n = std::min(c.lambda.size(), c.valeur.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (std::isfinite(c.lambda[i]) && std::isfinite(c.valeur[i])) {
            f.lambda.push_back(c.lambda[i]);
            f.valeur.push_back(c.valeur[i]);
        } else {
            ++nonFinis;
        }
    }
    return f;
}

bool monotone(const std::vector<double>& x)
{
    // Equal neighbours pass either test, so a curve with repeated wavelengths still counts as
    // monotone.
    return std::is_sorted(x.begin(), x.end()) || std::is_sorted(x.begin(), x.end(), std::greater<>());
}

// The curve by increasing wavelength (a table typed in any order).
TCourbe croissante(const TCourbe& c)
{
    if (std::is_sorted(c.lambda.begin(), c.lambda.end())) return c;
    std::vector<std::size_t> ordre(c.lambda.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    // A stable sort keeps repeated wavelengths in the order they were typed.
    std::stable_sort(ordre.begin(), ordre.end(), [&](std::size_t i, std::size_t j) { return c.lambda[i] < c.lambda[j]; });
    TCourbe t;
    for (std::size_t i : ordre) {
        t.lambda.push_back(c.lambda[i]);
        t.valeur.push_back(c.valeur[i]);
    }
    return t;
}

std::optional<double> valeurEn(const TCourbe& croissante, double lambda)
{
    // interpoleEn expects monotone abscissae, so callers pass the curve made by croissante.
    return interpoleEn(croissante.lambda.data(), croissante.valeur.data(), static_cast<int>(croissante.lambda.size()),
                       lambda);
}

void etendue(const TCourbe& c, double& debut, double& fin)
{
    // Callers make sure the curve has at least one point before calling this.
    const auto [mini, maxi] = std::minmax_element(c.lambda.begin(), c.lambda.end());
    debut = *mini;
    fin = *maxi;
}

TResultatCourbe refus(Refus raison, double valeur = TBilanOperation::nan)
{
    TResultatCourbe r;
    r.refus = raison;
    r.valeurRefus = valeur;
    return r;
}

// The finite points of c, or the refusal when fewer than two are left.
std::optional<TResultatCourbe> prepare(const TCourbe& c, TCourbe& finis, TBilanOperation& bilan)
{
    // A returned refusal is for the caller to return as it is; nullopt means there are at least
    // two finite points to work on.
    finis = pointsFinis(c, bilan.nonFinis);
    if (finis.lambda.size() < 2) return refus(Refus::tropPeuDePoints);
    return std::nullopt;
}

TResultatCourbe reussite(TCourbe courbe, TBilanOperation bilan)
{
    TResultatCourbe r;
    // The result's own wavelength span becomes debutCommun and finCommun.
    if (!courbe.lambda.empty()) etendue(courbe, bilan.debutCommun, bilan.finCommun);
    r.courbe = std::move(courbe);
    r.bilan = bilan;
    return r;
}

template <typename Operation>
TResultatCourbe combine(const TCourbe& a, const TCourbe& b, Operation operation)
{
    TBilanOperation bilan;
    TCourbe pa, pb;
    if (auto r = prepare(a, pa, bilan)) return *r;
    int nonFinisB = 0;
    // Only b is sorted, because only b is interpolated; the output keeps a's order. Only a's
    // non-finite points reach bilan.nonFinis.
    pb = croissante(pointsFinis(b, nonFinisB));
    if (pb.lambda.size() < 2) return refus(Refus::tropPeuDePoints);
    TCourbe sortie;
    for (std::size_t i = 0; i < pa.lambda.size(); ++i) {
        const auto vb = valeurEn(pb, pa.lambda[i]);
        if (!vb) {
            ++bilan.horsCommun;
            continue;
        }
        // The operation may drop a point by returning nullopt and may count why in bilan.
        const std::optional<double> v = operation(pa.valeur[i], *vb, bilan);
        if (!v) continue;
        sortie.lambda.push_back(pa.lambda[i]);
        sortie.valeur.push_back(*v);
    }
    // A single point is no curve to draw or to compare.
    if (sortie.lambda.size() < 2) {
        // If any point fell outside b, the refusal blames the lack of overlap. For example, a over
        // 400–500 nm and b over 600–700 nm gives aucunPointCommun; otherwise the points were
        // dropped by the operation.
        TResultatCourbe r = refus(bilan.horsCommun > 0 ? Refus::aucunPointCommun : Refus::tropPeuDePoints);
        r.bilan = bilan;
        return r;
    }
    return reussite(std::move(sortie), bilan);
}

// The polynomial of the given degree through the points (least squares when
// there are more than degree + 1), in powers of a centred, scaled abscissa so
// that wavelengths in the hundreds do not spoil the equations.
struct TPolynome {
    // centre is the midpoint and echelle the half-range of the fitted abscissae, so u runs from −1
    // to 1 across them.
    double centre = 0;
    double echelle = 1;
    std::vector<double> c;
    double valeur(double x) const
    {
        const double u = (x - centre) / echelle;
        double v = 0;
        // Horner's rule from the highest power; c[k] multiplies u^k. For example, c {1, 2}, centre
        // 500, echelle 100 and x = 550 give u = 0.5 and a value of 2.
        for (auto k = c.rbegin(); k != c.rend(); ++k) v = v * u + *k;
        return v;
    }
};

std::optional<TPolynome> polynomePar(const std::vector<double>& x, const std::vector<double>& y, int degre)
{
    // Switches off GSL's default handler, which aborts the program, so that failures come back as
    // status codes; the setting is global.
    gsl_set_error_handler_off();
    const std::size_t n = x.size();
    const auto p = static_cast<std::size_t>(degre + 1);
    TPolynome poly;
    const auto [mini, maxi] = std::minmax_element(x.begin(), x.end());
    poly.centre = (*mini + *maxi) / 2;
    // A single distinct abscissa would give a zero scale, so 1 is used instead.
    poly.echelle = *maxi > *mini ? (*maxi - *mini) / 2 : 1;
    const auto libereMatrice = [](gsl_matrix* m) { gsl_matrix_free(m); };
    const auto libereVecteur = [](gsl_vector* v) { gsl_vector_free(v); };
    // Each GSL object is freed on every return path by its deleter.
    std::unique_ptr<gsl_matrix, decltype(libereMatrice)> X(gsl_matrix_alloc(n, p), libereMatrice);
    std::unique_ptr<gsl_matrix, decltype(libereMatrice)> cov(gsl_matrix_alloc(p, p), libereMatrice);
    std::unique_ptr<gsl_vector, decltype(libereVecteur)> Y(gsl_vector_alloc(n), libereVecteur);
    std::unique_ptr<gsl_vector, decltype(libereVecteur)> C(gsl_vector_alloc(p), libereVecteur);
    std::unique_ptr<gsl_multifit_linear_workspace, decltype(&gsl_multifit_linear_free)> espace(
        gsl_multifit_linear_alloc(n, p), &gsl_multifit_linear_free);
    if (!X || !cov || !Y || !C || !espace) return std::nullopt;
    for (std::size_t i = 0; i < n; ++i) {
        const double u = (x[i] - poly.centre) / poly.echelle;
        double puissance = 1;
        // Row i holds 1, u, u², … up to the degree; with n equal to p the fit passes through every
        // point.
        for (std::size_t k = 0; k < p; ++k, puissance *= u) gsl_matrix_set(X.get(), i, k, puissance);
        gsl_vector_set(Y.get(), i, y[i]);
    }
    double chi2 = 0;
    if (gsl_multifit_linear(X.get(), Y.get(), C.get(), cov.get(), &chi2, espace.get()) != GSL_SUCCESS)
        return std::nullopt;
    for (std::size_t k = 0; k < p; ++k) poly.c.push_back(gsl_vector_get(C.get(), k));
    // A non-finite coefficient counts as a failed fit.
    if (!std::all_of(poly.c.begin(), poly.c.end(), [](double v) { return std::isfinite(v); })) return std::nullopt;
    return poly;
}

std::vector<double> distinctes(std::vector<double> lambdas)
{
    // Sorting first lets unique remove every exact repeat, not only adjacent ones.
    std::sort(lambdas.begin(), lambdas.end());
    lambdas.erase(std::unique(lambdas.begin(), lambdas.end()), lambdas.end());
    return lambdas;
}

} // namespace

TResultatCourbe difference(const TCourbe& a, const TCourbe& b)
{
    return combine(a, b, [](double va, double vb, TBilanOperation&) { return std::optional<double>(va - vb); });
}

TResultatCourbe rapport(const TCourbe& a, const TCourbe& b)
{
    return combine(a, b, [](double va, double vb, TBilanOperation& bilan) -> std::optional<double> {
        // For example, a divisor of 0.0005 is dropped and counted, and the point is left out.
        if (std::abs(vb) < diviseurMinimal) {
            ++bilan.diviseursNuls;
            return std::nullopt;
        }
        return va / vb;
    });
}

TResultatCourbe retireLigneDeBase(const TCourbe& c, const std::vector<double>& lambdas)
{
    TBilanOperation bilan;
    TCourbe finis;
    if (auto r = prepare(c, finis, bilan)) return *r;
    const std::vector<double> choisies = distinctes(lambdas);
    if (choisies.empty()) return refus(Refus::aucuneLongueur);
    const TCourbe triee = croissante(finis);
    std::vector<double> valeurs;
    for (double l : choisies) {
        const auto v = valeurEn(triee, l);
        if (!v) {
            // The first chosen wavelength outside the curve is named, together with the curve's
            // range, for the message.
            TResultatCourbe r = refus(Refus::longueurHorsCourbe, l);
            etendue(finis, r.debutCourbe, r.finCourbe);
            return r;
        }
        valeurs.push_back(*v);
    }
    // The degree is one less than the number of distinct wavelengths, capped at degreGlissantMax.
    // Two wavelengths give a line; more wavelengths than the cap allows are fitted by least
    // squares.
    bilan.degre = std::min(static_cast<int>(choisies.size()) - 1, degreGlissantMax);
    const auto ligne = polynomePar(choisies, valeurs, bilan.degre);
    // A failed polynomial fit is reported with the same refusal, naming the smallest chosen
    // wavelength.
    if (!ligne) return refus(Refus::longueurHorsCourbe, choisies.front());
    TCourbe sortie = finis;
    // The baseline is subtracted at every finite point, including those outside the chosen
    // wavelengths, where the polynomial is extrapolated.
    for (std::size_t i = 0; i < sortie.lambda.size(); ++i) sortie.valeur[i] -= ligne->valeur(sortie.lambda[i]);
    return reussite(std::move(sortie), bilan);
}

TResultatCourbe lisseSavitzkyGolay(const TCourbe& c, int largeur, int degre)
{
    // These checks come before any filtering, so a bad window or degree is refused even for an
    // empty curve.
    if (largeur < 3 || largeur % 2 == 0 || largeur > largeurLissageMax) return refus(Refus::fenetreInvalide, largeur);
    if (degre < 0 || degre > degreGlissantMax || degre >= largeur) return refus(Refus::degreInvalide, degre);
    TBilanOperation bilan;
    TCourbe finis;
    if (auto r = prepare(c, finis, bilan)) return *r;
    // The window slides along the points as they lie on the wavelength
    // axis; a table typed out of order is put in order first.
    if (!monotone(finis.lambda)) finis = croissante(finis);
    const int n = static_cast<int>(finis.lambda.size());
    if (largeur > n) {
        TResultatCourbe r = refus(Refus::fenetreTropLarge, largeur);
        r.bilan.nonFinis = bilan.nonFinis;
        // The refusal names the curve's point count rather than the width, and carries nonFinis so
        // the message can mention the dropped points.
        r.valeurRefus = n;
        return r;
    }
    TCourbe sortie = finis;
    ajustementGlissant(finis.lambda.data(), finis.valeur.data(), n, largeur, degre,
                       [&](int k, const TpolynomeLocal& p) {
                           const auto i = static_cast<std::size_t>(k);
                           // A window whose fit failed, or whose value is not finite, leaves the
                           // point as it was and counts it.
                           const double v = p.ajuste ? p.valeur(finis.lambda[i]) : TBilanOperation::nan;
                           if (std::isfinite(v))
                               sortie.valeur[i] = v;
                           else
                               ++bilan.nonLisses;
                       });
    return reussite(std::move(sortie), bilan);
}

TResultatCourbe normalise(const TCourbe& c, double debut, double fin)
{
    TBilanOperation bilan;
    TCourbe finis;
    if (auto r = prepare(c, finis, bilan)) return *r;
    const double bas = std::min(debut, fin);
    const double haut = std::max(debut, fin);
    std::optional<std::size_t> plusGrand;
    for (std::size_t i = 0; i < finis.lambda.size(); ++i) {
        if (finis.lambda[i] < bas || finis.lambda[i] > haut) continue;
        // The strict comparison keeps the first of several equal maxima, in curve order.
        if (!plusGrand || finis.valeur[i] > finis.valeur[*plusGrand]) plusGrand = i;
    }
    if (!plusGrand) return refus(Refus::aucunPointDansLaVue);
    const double maximum = finis.valeur[*plusGrand];
    // Negative maxima are refused too; for example, a maximum of −0.2 is below diviseurMinimal.
    if (maximum < diviseurMinimal) return refus(Refus::maximumTropPetit, maximum);
    bilan.diviseur = maximum;
    bilan.lambdaDiviseur = finis.lambda[*plusGrand];
    TCourbe sortie = finis;
    // Every finite point is divided, not only those in the range, so the peak becomes 1.
    for (double& v : sortie.valeur) v /= maximum;
    return reussite(std::move(sortie), bilan);
}

TAire aireEntre(const TCourbe& c, double debut, double fin)
{
    TAire r;
    r.debut = std::min(debut, fin);
    r.fin = std::max(debut, fin);
    // nonFinis is filled even when a later step refuses.
    const TCourbe triee = croissante(pointsFinis(c, r.nonFinis));
    if (triee.lambda.size() < 2) {
        r.refus = Refus::tropPeuDePoints;
        return r;
    }
    r.debutCourbe = triee.lambda.front();
    r.finCourbe = triee.lambda.back();
    // NaN or infinite ends, or ends that are equal, give intervalleVide.
    if (!std::isfinite(r.debut) || !std::isfinite(r.fin) || r.debut == r.fin) {
        r.refus = Refus::intervalleVide;
        return r;
    }
    const auto vDebut = valeurEn(triee, r.debut);
    const auto vFin = valeurEn(triee, r.fin);
    // Both ends must lie within the curve; interpoleEn gives nothing outside it.
    if (!vDebut || !vFin) {
        r.refus = Refus::intervalleHorsCourbe;
        return r;
    }
    double aire = 0;
    double x0 = r.debut;
    double y0 = *vDebut;
    for (std::size_t i = 0; i < triee.lambda.size(); ++i) {
        // Points on the ends are skipped because the interpolated end values already stand for
        // them. For example, points (400, 0), (410, 1), (420, 1) over 405–415 give 3.75 + 5 =
        // 8.75.
        if (triee.lambda[i] <= r.debut || triee.lambda[i] >= r.fin) continue;
        aire += (triee.lambda[i] - x0) * (triee.valeur[i] + y0) / 2;
        x0 = triee.lambda[i];
        y0 = triee.valeur[i];
    }
    // The last trapezoid closes on the interpolated end; with no point inside, this is the only
    // one.
    aire += (r.fin - x0) * (*vFin + y0) / 2;
    r.aire = aire;
    return r;
}
