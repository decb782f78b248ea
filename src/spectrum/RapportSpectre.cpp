/*
 * Builds the report's text part for a spectrum: the range and speed from the panel's fields, the
 * blank's range from the measurement, and the peaks pointer passed through unchanged.
 */
#include "spectrum/RapportSpectre.h"

#include "mesure/TMesureSpectre.h"
#include "spectrum/TPanneauSpectre.h"
#include "widgets/TGroupeRadio.h"
#include "widgets/TSpinEdit.h"

#include <QRadioButton>

namespace {

QString plage(int debut, int fin)
{
    return QStringLiteral("%1 à %2 nm").arg(debut).arg(fin);
}

// The speed checked, as its button says it; "Spectre" takes "moyenne" when
// none is.
QString vitesse(const TGroupeRadio& vitesses)
{
    const int i = vitesses.ItemIndex();
    // An index outside the group, such as -1, falls back to index 2, the third button.
    return i >= 0 && i < vitesses.nombre() ? vitesses.bouton(i)->text() : vitesses.bouton(2)->text();
}

} // namespace

TContenuRapport contenuRapportSpectre(const TPanneauSpectre& panneau, const TMesureSpectre& mesure, TPicsGraphe* pics)
{
    TContenuRapport c;
    c.genre = QStringLiteral("Spectre");
    c.reglages = {{QStringLiteral("Domaine"), plage(panneau.DebutSE->Value(), panneau.FinSE->Value())},
                  {QStringLiteral("Vitesse"), vitesse(*panneau.VitesseRG)},
                  {QStringLiteral("Blanc"), mesure.BlancFait ? plage(mesure.oldMin, mesure.oldMax)
                                                             : QStringLiteral("non fait")}};
    c.pics = pics;
    return c;
}
