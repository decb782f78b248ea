#pragma once

#include <limits>
#include <string>
#include <vector>

// Least-squares fits of measured curves, on the GNU Scientific Library. No
// exception on bad data: a fit that cannot be made says why, in the user's
// words, and holds no numbers.

// What every fit gives back.
struct TAjustement {
    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();

    bool reussi = false;
    std::string raison;              // why there is no fit; empty when reussi
    bool converge = false;           // the solver met its tolerances (a linear fit always does)
    std::vector<double> parametres;  // in the order its function documents
    std::vector<double> erreurs;     // standard errors, from the covariance, same order
    double r2 = nan;                 // coefficient of determination
    double ecartType = nan;          // residual standard deviation, sqrt(RSS / (n - p))
    double sommeCarres = nan;        // residual sum of squares (weighted when weights are given)
    std::vector<double> residus;     // y - fit, one per point used
    int points = 0;
};

struct TOptionsDroite {
    bool parOrigine = false;             // y = a x, no intercept
    const std::vector<double>* poids = nullptr;  // relative weights (1/σ²), one per point
};

// y = a x + b; parametres {a, b}, or {a} through the origin. With weights the
// errors are scaled by the reduced chi-square, so that only the weights'
// ratios count.
TAjustement ajusteDroite(const std::vector<double>& x, const std::vector<double>& y, TOptionsDroite options = {});

enum class TModeleCinetique {
    ordre0,           // A = A0 - k t                     parametres {A0, k}
    ordre1,           // A = Ainf + (A0 - Ainf) e^(-k t)  parametres {A0, Ainf, k}
    ordre2,           // A = Ainf + (A0 - Ainf)/(1 + k t) parametres {A0, Ainf, k}
    vitesseInitiale,  // A = A0 + v t/60, v in A/min       parametres {A0, v}
    automatique,      // ordre0, ordre1 or ordre2, whichever the AICc prefers
};

struct TAjustementCinetique : TAjustement {
    TModeleCinetique modele = TModeleCinetique::ordre1;  // the model fitted (never automatique)
    double demiVie = nan;        // first order: ln 2 / k, in the time's unit
    double erreurDemiVie = nan;
    // Akaike's criterion corrected for small samples: n ln(RSS/n) + 2p +
    // 2p(p+1)/(n-p-1). Lower is better; it penalises each parameter.
    double critere = nan;
};

// The model fitted to the points whose time lies in [debut, fin] (t in
// seconds). Points of the window only; the residuals are theirs.
TAjustementCinetique ajusteCinetique(const std::vector<double>& t, const std::vector<double>& a,
                                     TModeleCinetique modele,
                                     double debut = -std::numeric_limits<double>::infinity(),
                                     double fin = std::numeric_limits<double>::infinity());

// The fitted model's value at t.
double valeurModele(const TAjustementCinetique& ajustement, double t);
