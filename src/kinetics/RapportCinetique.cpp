/*
 * Builds the report content for a kinetics run: settings taken from the run's timing, its start
 * time once it has points, the fit line when the fit is on and has text, and the run's markers.
 */
#include "kinetics/RapportCinetique.h"

#include "common/ArrondiErreur.h"
#include "common/Temps.h"
#include "kinetics/TAjustementDirect.h"
#include "kinetics/run/TRunCinetique.h"

namespace {

// One line per marker: its time formatted by nombreSaisi followed by " s", then ": " and its text
// when it has one.
QStringList reperes(const TRunCinetique& run)
{
    QStringList lignes;
    for (const TRunCinetique::TRepere& r : run.reperes()) {
        const QString t = nombreSaisi(r.t) + QStringLiteral(" s");
        lignes << (r.texte.isEmpty() ? t : QStringLiteral("%1 : %2").arg(t, r.texte));
    }
    return lignes;
}

} // namespace

TContenuRapport contenuRapportCinetique(int lambda, const TRunCinetique& run, const TAjustementDirect& ajustement)
{
    TContenuRapport c;
    c.genre = QStringLiteral("Cinétique");
    const TReglageTemps& r = run.reglage();
    c.reglages = {{QStringLiteral("Longueur d'onde"), QStringLiteral("%1 nm").arg(lambda)},
                  {QStringLiteral("Pas de temps"), QStringLiteral("%1 s").arg(r.DeltatMesure())},
                  {QStringLiteral("Durée"), QStringLiteral("%1 s").arg(r.DureeMesure())}};
    // A run with no points has no start time to show.
    if (run.nbrePoints() > 0) c.reglages.emplace_back(QStringLiteral("Début"), texteHeure(run.InstantDebut));
    if (ajustement.actif() && !ajustement.texte().isEmpty())
        c.resultats.push_back({QStringLiteral("Ajustement"), {ajustement.texte()}});
    c.resultats.push_back({QStringLiteral("Repères"), reperes(run)});
    return c;
}
