#pragma once

#include "maths/Ajustements.h"

#include <string>
#include <vector>

// A Beer–Lambert calibration: the line of the standards' absorbances against
// their concentrations, and the concentrations read back from it.
struct TEtalonnage {
    TAjustement droite;      // parametres {pente, ordonnee} or {pente} through the origin
    bool parOrigine = false;
    int etalons = 0;
    double cMin = TAjustement::nan;  // the standards' range of concentrations
    double cMax = TAjustement::nan;
    double moyenneC = TAjustement::nan;
    double moyenneA = TAjustement::nan;
    double sommeEcartsC = TAjustement::nan;  // Σ(c - c̄)², or Σc² through the origin
};

TEtalonnage etalonne(const std::vector<double>& concentrations, const std::vector<double>& absorbances,
                     bool parOrigine);

// A concentration read back from the line, with the half-width of its 95 %
// confidence interval (Student's t on the line's degrees of freedom times
// the standard error of a value read back from a calibration line, for the
// mean of `mesures` readings). hors* flag a reading outside the standards'
// range or above the linear range the user set.
struct TConcentration {
    bool reussie = false;
    std::string raison;
    double valeur = TAjustement::nan;
    double demiIntervalle = TAjustement::nan;
    bool horsEtalons = false;
    bool horsLinearite = false;
};

TConcentration concentration(const TEtalonnage& etalonnage, double absorbance, double limiteLineaire = 1.5,
                             int mesures = 1);

// The molar absorptivity from the slope (A per unit of concentration) and
// its standard error: pente / (chemin × unite), unite being the unit's size
// in mol/L (1 for mol/L, 1e-3 for mmol/L), chemin the path length in cm.
struct TEpsilon {
    double valeur = TAjustement::nan;
    double erreur = TAjustement::nan;
};
TEpsilon epsilonMolaire(const TEtalonnage& etalonnage, double chemin, double unite);
