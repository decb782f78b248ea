/*
 * Copies only the first nbrePoints() times and absorbances of the run, then passes them to
 * resumeCinetique with the fit's result text, or an empty text when the fit box is unchecked.
 */
#include "kinetics/ResumeRun.h"

#include "kinetics/TPanneauAjustement.h"
#include "kinetics/run/TRunCinetique.h"
#include "son/ResumeCourbe.h"

#include <QCheckBox>
#include <QLabel>

QString resumeRun(const TRunCinetique& run, const TPanneauAjustement& ajustement)
{
    const int n = run.nbrePoints();
    const std::vector<double> t(run.temps().begin(), run.temps().begin() + n);
    const std::vector<double> a(run.absorbances().begin(), run.absorbances().begin() + n);
    const QString fit = ajustement.AjustementCB->isChecked() ? ajustement.Resultat->text() : QString();
    return resumeCinetique(t, a, fit);
}
