/*
 * Builds a Beer–Lambert calibration and reads concentrations back from it. etalonne fits
 * absorbance against concentration with ajusteDroite and stores the standards' count, range, means
 * and spread, which concentration and epsilonMolaire need later. Both of those read a TEtalonnage
 * made by etalonne and give no numbers when its fit failed.
 */
#include "maths/Etalonnage.h"

#include <gsl/gsl_cdf.h>

#include <algorithm>
#include <cmath>

TEtalonnage etalonne(const std::vector<double>& c, const std::vector<double>& a, bool parOrigine)
{
    TEtalonnage e;
    e.parOrigine = parOrigine;
    e.droite = ajusteDroite(c, a, {parOrigine, nullptr});
    // A failed fit returns here with only droite and parOrigine set; every other field keeps its
    // NaN or zero default.
    if (!e.droite.reussi) return e;
    const auto n = static_cast<double>(c.size());
    e.etalons = static_cast<int>(c.size());
    const auto [mini, maxi] = std::minmax_element(c.begin(), c.end());
    e.cMin = *mini;
    e.cMax = *maxi;
    e.moyenneC = 0;
    e.moyenneA = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        e.moyenneC += c[i] / n;
        e.moyenneA += a[i] / n;
    }
    e.sommeEcartsC = 0;
    // Through the origin the spread is taken about zero, not about the mean, because the line has
    // no intercept.
    for (const double ci : c) e.sommeEcartsC += parOrigine ? ci * ci : (ci - e.moyenneC) * (ci - e.moyenneC);
    return e;
}

TConcentration concentration(const TEtalonnage& e, double absorbance, double limiteLineaire, int mesures)
{
    TConcentration r;
    const double pente = e.droite.reussi ? e.droite.parametres[0] : 0;
    if (!e.droite.reussi) r.raison = "pas de droite d'étalonnage";
    else if (pente == 0) r.raison = "la droite d'étalonnage est horizontale";
    else if (!std::isfinite(absorbance)) r.raison = "l'absorbance n'est pas un nombre";
    else if (mesures < 1) r.raison = "aucune mesure";
    if (!r.raison.empty()) return r;
    const double ordonnee = e.parOrigine ? 0 : e.droite.parametres[1];
    r.valeur = (absorbance - ordonnee) / pente;
    const double libertes = e.etalons - (e.parOrigine ? 1 : 2);
    const double ecartLu = e.parOrigine ? absorbance : absorbance - e.moyenneA;
    // Standard error of a read-back value, s/|b|·√(1/m + 1/n + (A − Ā)²/(b²·Sxx)); through the
    // origin the 1/n term and Ā drop out.
    const double sousRacine = 1.0 / mesures + (e.parOrigine ? 0 : 1.0 / e.etalons)
                              + ecartLu * ecartLu / (pente * pente * e.sommeEcartsC);
    const double erreur = e.droite.ecartType / std::abs(pente) * std::sqrt(sousRacine);
    // The 0.975 quantile gives a two-sided 95 % interval; for example, 5 standards with an
    // intercept give 3 degrees of freedom.
    r.demiIntervalle = gsl_cdf_tdist_Pinv(0.975, libertes) * erreur;
    r.horsEtalons = r.valeur < e.cMin || r.valeur > e.cMax;
    r.horsLinearite = absorbance > limiteLineaire;
    r.reussie = true;
    return r;
}

TEpsilon epsilonMolaire(const TEtalonnage& e, double chemin, double unite)
{
    TEpsilon eps;
    if (!e.droite.reussi || !(chemin > 0) || !(unite > 0)) return eps;
    eps.valeur = e.droite.parametres[0] / (chemin * unite);
    eps.erreur = e.droite.erreurs[0] / (chemin * unite);
    return eps;
}
