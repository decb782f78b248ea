/*
 * Fits straight lines and kinetic models to measured points with GSL, and returns either results
 * or, in raison, a reason for failure. ajusteDroite fits least-squares lines, weighted or not,
 * with or without an intercept. ajusteCinetique first keeps the points whose time lies in [debut,
 * fin]. It fits order 0 and the initial rate as lines through ajusteDroite, and orders 1 and 2 by
 * a trust-region nonlinear fit with an analytic Jacobian. Each result is built in one order:
 * checks, parameters, residuals, statistics, error scaling, then the criterion that picks a model
 * in automatic mode.
 */
#include "maths/Ajustements.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_fit.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// GSL's default handler aborts the program on a numerical error: every
// status is looked at here instead.
void sansAbandonGsl()
{
    // A function-local static is initialised once, thread-safely since C++11, so the handler is
    // switched off on the first call only. GSL then reports failures through return statuses,
    // which the callers check.
    static const bool fait = [] {
        gsl_set_error_handler_off();
        return true;
    }();
    (void)fait;
}

// Returns an empty string when the columns can be fitted, or else the first problem found: unequal
// lengths, a value that is not finite, a weight that is not finite and positive, or too few
// points. With p parameters, more than p points keep n − p positive, so a line with an intercept
// needs 3.
std::string controle(const std::vector<double>& x, const std::vector<double>& y, int parametres,
                     const std::vector<double>* poids)
{
    if (x.size() != y.size() || (poids != nullptr && poids->size() != x.size()))
        return "les colonnes n'ont pas le même nombre de valeurs";
    const auto finie = [](double v) { return std::isfinite(v); };
    if (!std::all_of(x.begin(), x.end(), finie) || !std::all_of(y.begin(), y.end(), finie))
        return "des valeurs ne sont pas des nombres";
    if (poids != nullptr && !std::all_of(poids->begin(), poids->end(), [](double w) { return std::isfinite(w) && w > 0; }))
        return "des poids ne sont pas des nombres positifs";
    if (x.size() <= static_cast<std::size_t>(parametres))
        return "il faut au moins " + std::to_string(parametres + 1) + " points";
    return {};
}

bool tousEgaux(const std::vector<double>& v)
{
    return std::all_of(v.begin(), v.end(), [&](double e) { return e == v.front(); });
}

// R², the residual standard deviation and the residuals' sum of squares,
// weighted when weights are given.
void statistiques(TAjustement& r, const std::vector<double>& y, const std::vector<double>* poids)
{
    // Precondition: r.residus holds one residual per y, and r.parametres is filled, because its
    // size sets the degrees of freedom n − p.
    const std::size_t n = y.size();
    const auto w = [&](std::size_t i) { return poids != nullptr ? (*poids)[i] : 1.0; };
    double sw = 0, swy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sw += w(i);
        swy += w(i) * y[i];
    }
    const double moyenne = swy / sw;
    double residuel = 0, total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        residuel += w(i) * r.residus[i] * r.residus[i];
        total += w(i) * (y[i] - moyenne) * (y[i] - moyenne);
    }
    r.sommeCarres = residuel;
    r.ecartType = std::sqrt(residuel / static_cast<double>(n - r.parametres.size()));
    // With all y equal the total sum is 0. A fit through every point then gets R² = 1, and any
    // other fit gets NaN.
    r.r2 = total > 0 ? 1 - residuel / total : (residuel == 0 ? 1 : TAjustement::nan);
}

} // namespace

TAjustement ajusteDroite(const std::vector<double>& x, const std::vector<double>& y, TOptionsDroite options)
{
    sansAbandonGsl();
    TAjustement r;
    const int p = options.parOrigine ? 1 : 2;
    r.raison = controle(x, y, p, options.poids);
    // Equal abscissae leave the slope undetermined. Through the origin they still fix it unless
    // they are all 0: x all 2 with y 4, 6, 5 gives a slope of 30/12 = 2.5.
    if (r.raison.empty() && tousEgaux(x) && (!options.parOrigine || x.front() == 0))
        r.raison = "toutes les abscisses sont égales";
    if (!r.raison.empty()) return r;
    const std::size_t n = x.size();
    const double* w = options.poids != nullptr ? options.poids->data() : nullptr;
    // c0 stays 0 through the origin, so the residuals below use one formula for both cases.
    double c0 = 0, c1 = 0, cov00 = 0, cov01 = 0, cov11 = 0, somme = 0;
    int statut = GSL_SUCCESS;
    if (options.parOrigine)
        statut = w != nullptr ? gsl_fit_wmul(x.data(), 1, w, 1, y.data(), 1, n, &c1, &cov11, &somme)
                              : gsl_fit_mul(x.data(), 1, y.data(), 1, n, &c1, &cov11, &somme);
    else
        statut = w != nullptr
                     ? gsl_fit_wlinear(x.data(), 1, w, 1, y.data(), 1, n, &c0, &c1, &cov00, &cov01, &cov11, &somme)
                     : gsl_fit_linear(x.data(), 1, y.data(), 1, n, &c0, &c1, &cov00, &cov01, &cov11, &somme);
    if (statut != GSL_SUCCESS || !std::isfinite(c1) || !std::isfinite(c0)) {
        r.raison = "la droite ne peut pas être calculée";
        return r;
    }
    // Unweighted, GSL scales the covariance by the residual variance already;
    // weighted, it does not: the weights are relative, so it is done here.
    const double echelle = w != nullptr ? somme / static_cast<double>(n - static_cast<std::size_t>(p)) : 1.0;
    // The slope comes first and the intercept second; ajusteLineaire relies on this order.
    r.parametres = options.parOrigine ? std::vector<double>{c1} : std::vector<double>{c1, c0};
    r.erreurs = options.parOrigine ? std::vector<double>{std::sqrt(cov11 * echelle)}
                                   : std::vector<double>{std::sqrt(cov11 * echelle), std::sqrt(cov00 * echelle)};
    for (std::size_t i = 0; i < n; ++i) r.residus.push_back(y[i] - (c1 * x[i] + c0));
    statistiques(r, y, options.poids);
    r.points = static_cast<int>(n);
    r.reussi = r.converge = true;
    return r;
}

namespace {

using Modele = TModeleCinetique;

struct TPoints {
    std::vector<double> t;
    std::vector<double> a;
};

TPoints fenetre(const std::vector<double>& t, const std::vector<double>& a, double debut, double fin)
{
    TPoints p;
    // Keeps the points with debut ≤ t ≤ fin. The negated tests keep a NaN time, which controle
    // then rejects, and a NaN bound excludes nothing on its side. Values beyond the shorter column
    // are ignored.
    for (std::size_t i = 0; i < std::min(t.size(), a.size()); ++i)
        if (!(t[i] < debut) && !(t[i] > fin)) {
            p.t.push_back(t[i]);
            p.a.push_back(a[i]);
        }
    return p;
}

// For orders 1 and 2, q holds A0, Ainf and k, and the curve goes from A0 at t = 0 towards Ainf.
// For order 0 it holds the intercept and the rate of decrease. For the initial rate it holds the
// intercept and the change per 60 time units. automatique gives NaN.
double modele(Modele m, const double* q, double t)
{
    switch (m) {
    case Modele::ordre1: return q[1] + (q[0] - q[1]) * std::exp(-q[2] * t);
    case Modele::ordre2: return q[1] + (q[0] - q[1]) / (1 + q[2] * t);
    case Modele::ordre0: return q[0] - q[1] * t;
    case Modele::vitesseInitiale: return q[0] + q[1] * t / 60;
    case Modele::automatique: break;
    }
    return TAjustement::nan;
}

struct TDonneesNonLineaires {
    Modele m;
    const TPoints* points;
};

int residusNonLineaires(const gsl_vector* q, void* donnees, gsl_vector* f)
{
    const auto& d = *static_cast<const TDonneesNonLineaires*>(donnees);
    // Residuals are model minus data, one per point; fdf.n is the point count, so f has that
    // length.
    for (std::size_t i = 0; i < d.points->t.size(); ++i)
        gsl_vector_set(f, i, modele(d.m, q->data, d.points->t[i]) - d.points->a[i]);
    return GSL_SUCCESS;
}

// The derivatives of the model by A0, Ainf and k.
int jacobienNonLineaire(const gsl_vector* q, void* donnees, gsl_matrix* j)
{
    const auto& d = *static_cast<const TDonneesNonLineaires*>(donnees);
    const double ecart = q->data[0] - q->data[1];
    const double k = q->data[2];
    for (std::size_t i = 0; i < d.points->t.size(); ++i) {
        const double t = d.points->t[i];
        // f is the share of the change still to come. The k column is −(A0−Ainf)·t·f for order 1
        // and −(A0−Ainf)·t·f² for order 2, which is the derivative of (A0−Ainf)/(1+kt).
        const double f = d.m == Modele::ordre1 ? std::exp(-k * t) : 1 / (1 + k * t);
        gsl_matrix_set(j, i, 0, f);
        gsl_matrix_set(j, i, 1, 1 - f);
        gsl_matrix_set(j, i, 2, d.m == Modele::ordre1 ? -ecart * t * f : -ecart * t * f * f);
    }
    return GSL_SUCCESS;
}

// A0 and Ainf from the ends, k from the time the curve takes to cover half
// of its change.
std::vector<double> departNonLineaire(Modele m, const TPoints& p)
{
    const double a0 = p.a.front();
    const double ainf = p.a.back();
    double moitie = p.t.back() - p.t.front();
    // The first point within half the change of the last value marks the half-time, floored at
    // span/n so that an early point cannot give an infinite k. With t from 0 to 10 in 11 points
    // and half reached at t = 3, k starts at ln2/3 ≈ 0.23 for order 1, or 1/3 for order 2.
    for (std::size_t i = 0; i < p.t.size(); ++i)
        if (std::abs(p.a[i] - ainf) <= std::abs(a0 - ainf) / 2) {
            moitie = std::max(p.t[i] - p.t.front(), moitie / p.t.size());
            break;
        }
    // A zero span or decreasing times would give a k that is not positive, so 1 time unit is used
    // instead.
    if (!(moitie > 0)) moitie = 1;
    return {a0, ainf, (m == Modele::ordre1 ? std::log(2.0) : 1.0) / moitie};
}

// Deleter for std::unique_ptr, with one overload per GSL type, so one struct serves both holders
// below.
struct TLibereGsl {
    void operator()(gsl_multifit_nlinear_workspace* w) const { gsl_multifit_nlinear_free(w); }
    void operator()(gsl_matrix* m) const { gsl_matrix_free(m); }
};

void ajusteNonLineaire(TAjustementCinetique& r, const TPoints& p)
{
    const std::size_t n = p.t.size();
    constexpr std::size_t nq = 3;
    TDonneesNonLineaires donnees{r.modele, &p};
    gsl_multifit_nlinear_fdf fdf{};
    fdf.f = residusNonLineaires;
    fdf.df = jacobienNonLineaire;
    fdf.n = n;
    fdf.p = nq;
    fdf.params = &donnees;
    gsl_multifit_nlinear_parameters reglages = gsl_multifit_nlinear_default_parameters();
    const std::unique_ptr<gsl_multifit_nlinear_workspace, TLibereGsl> w(
        gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &reglages, n, nq));
    std::vector<double> depart = departNonLineaire(r.modele, p);
    gsl_vector_view q0 = gsl_vector_view_array(depart.data(), nq);
    int info = 0;
    // If allocation fails, or the start cannot be evaluated, r is left without parameters and with
    // a reason.
    if (w == nullptr || gsl_multifit_nlinear_init(&q0.vector, &fdf, w.get()) != GSL_SUCCESS) {
        r.raison = "l'ajustement ne peut pas commencer";
        return;
    }
    // The fit runs at most 200 iterations, with step and gradient tolerances of 1e-10 and the cost
    // test off. A run that does not converge still yields its last position and covariance, and
    // ajusteUnModele reports it after the other checks.
    r.converge = gsl_multifit_nlinear_driver(200, 1e-10, 1e-10, 0.0, nullptr, nullptr, &info, w.get()) == GSL_SUCCESS;
    const gsl_vector* q = gsl_multifit_nlinear_position(w.get());
    const std::unique_ptr<gsl_matrix, TLibereGsl> covariance(gsl_matrix_alloc(nq, nq));
    // A direction the points do not constrain (a flat curve leaves k free)
    // is dropped by the rank test and comes back with no variance.
    gsl_multifit_nlinear_covar(gsl_multifit_nlinear_jac(w.get()), 1e-12, covariance.get());
    r.parametres.assign(q->data, q->data + nq);
    for (std::size_t i = 0; i < nq; ++i) {
        const double variance = gsl_matrix_get(covariance.get(), i, i);
        // These are unscaled variances, which echelleErreurs turns into standard errors. A dropped
        // direction becomes NaN, which ajusteUnModele reads as an undetermined parameter.
        r.erreurs.push_back(variance > 0 ? variance : TAjustement::nan);
    }
}

// Standard errors: the covariance scaled by the residual variance.
void echelleErreurs(TAjustementCinetique& r)
{
    // Must run after statistiques has set ecartType; each entry goes in as a variance and comes
    // out as a standard error.
    const double variance = r.ecartType * r.ecartType;
    for (double& e : r.erreurs) e = std::sqrt(e * variance);
}

void ajusteLineaire(TAjustementCinetique& r, const TPoints& p)
{
    const TAjustement droite = ajusteDroite(p.t, p.a);
    // Copies the whole base part, including residuals, statistics, reason and success: the kinetic
    // model is the same line, and only its parameters are reordered below.
    static_cast<TAjustement&>(r) = droite;
    if (!droite.reussi) return;
    const double pente = droite.parametres[0];
    const double erreurPente = droite.erreurs[0];
    // Order 0 stores the rate of decrease so that q0 − q1·t reproduces the line. The initial rate
    // stores the slope per 60 time units, so a slope of 0.002 gives 0.12.
    if (r.modele == Modele::ordre0) {
        r.parametres = {droite.parametres[1], -pente};
        r.erreurs = {droite.erreurs[1], erreurPente};
    } else {
        r.parametres = {droite.parametres[1], pente * 60};
        r.erreurs = {droite.erreurs[1], erreurPente * 60};
    }
}

void critere(TAjustementCinetique& r)
{
    const double n = r.points;
    const double k = static_cast<double>(r.parametres.size());
    // Small-sample Akaike criterion. The floor keeps the logarithm finite for an exact fit. With 5
    // points, 3 parameters cost 6 + 24 = 30 and 2 parameters cost 4 + 6 = 10.
    const double variance = std::max(r.sommeCarres / n, 1e-300);
    // When n ≤ k + 1 the correction is undefined, and infinity ranks the fit below any finite one.
    r.critere = n - k - 1 > 0 ? n * std::log(variance) + 2 * k + 2 * k * (k + 1) / (n - k - 1)
                              : std::numeric_limits<double>::infinity();
}

TAjustementCinetique ajusteUnModele(const TPoints& p, Modele m)
{
    TAjustementCinetique r;
    r.modele = m;
    const bool lineaire = m == Modele::ordre0 || m == Modele::vitesseInitiale;
    // Lines need at least 3 points, and orders 1 and 2, with three parameters, need at least 4.
    r.raison = controle(p.t, p.a, lineaire ? 2 : 3, nullptr);
    if (r.raison.empty() && tousEgaux(p.t)) r.raison = "tous les temps sont égaux";
    if (!r.raison.empty()) return r;
    if (lineaire) {
        ajusteLineaire(r, p);
    } else {
        ajusteNonLineaire(r, p);
        if (!r.raison.empty()) return r;
        // Residuals are data minus model, as for the lines. statistiques needs them, and
        // echelleErreurs needs its standard deviation.
        for (std::size_t i = 0; i < p.t.size(); ++i) r.residus.push_back(p.a[i] - modele(m, r.parametres.data(), p.t[i]));
        statistiques(r, p.a, nullptr);
        r.points = static_cast<int>(p.t.size());
        echelleErreurs(r);
        const bool determine = std::all_of(r.erreurs.begin(), r.erreurs.end(), [](double e) { return std::isfinite(e); })
                               && std::all_of(r.parametres.begin(), r.parametres.end(), [](double q) { return std::isfinite(q); });
        // Undetermined parameters are reported before non-convergence, and either one makes the
        // fit fail.
        if (!determine) r.raison = "ces points ne déterminent pas les paramètres du modèle";
        else if (!r.converge) r.raison = "l'ajustement ne converge pas";
        r.reussi = r.raison.empty();
    }
    if (!r.reussi) return r;
    critere(r);
    // The half-life is computed for first order with k > 0 only. Its error follows from that of k:
    // k = 0.1 ± 0.01 gives 6.93 ± 0.69.
    if (m == Modele::ordre1 && r.parametres[2] > 0) {
        r.demiVie = std::log(2.0) / r.parametres[2];
        r.erreurDemiVie = r.demiVie * r.erreurs[2] / r.parametres[2];
    }
    return r;
}

} // namespace

TAjustementCinetique ajusteCinetique(const std::vector<double>& t, const std::vector<double>& a, TModeleCinetique m,
                                     double debut, double fin)
{
    sansAbandonGsl();
    const TPoints p = fenetre(t, a, debut, fin);
    if (m != Modele::automatique) return ajusteUnModele(p, m);
    // Orders 0, 1 and 2 are compared on the same points; the initial rate never is. The strict <
    // keeps the earlier model on a tie, and if none succeeds the order 0 result is returned with
    // its reason.
    TAjustementCinetique meilleur = ajusteUnModele(p, Modele::ordre0);
    for (const Modele candidat : {Modele::ordre1, Modele::ordre2}) {
        TAjustementCinetique r = ajusteUnModele(p, candidat);
        if (r.reussi && (!meilleur.reussi || r.critere < meilleur.critere)) meilleur = std::move(r);
    }
    return meilleur;
}

double valeurModele(const TAjustementCinetique& ajustement, double t)
{
    // Returns NaN for a failed fit. Otherwise the formula is that of the model stored in the fit,
    // which in automatic mode is the model chosen.
    if (!ajustement.reussi || ajustement.parametres.size() < 2) return TAjustement::nan;
    return modele(ajustement.modele, ajustement.parametres.data(), t);
}
