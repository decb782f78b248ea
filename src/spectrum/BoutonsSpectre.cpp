/*
 * Turns the facts gathered for one refresh into which controls are enabled and what the status
 * lines say, without touching any widget.
 */
#include "spectrum/BoutonsSpectre.h"

TBoutonsSpectre boutonsSpectre(const TFaitsSpectre& f)
{
    // At rest means waiting with nothing under way on the link; Stop is enabled exactly when this
    // is false.
    const bool repos = f.etat == TEtatSpectre::esAttente && !f.occupe;
    const bool balayage = f.etat == TEtatSpectre::esSpectreEnCours;
    TBoutonsSpectre b;
    b.blanc = f.ouvert && repos;
    b.spectre = f.ouvert && f.blancFait && repos;
    b.stop = !repos;
    // Strictly more than 100 points: 101 enables saving, 100 does not.
    b.sauver = f.spectreFait && f.nbrePoints > 100 && !balayage;
    // Kept once: the refresh that follows a click must not offer it again.
    b.conserver = f.spectreFait && !f.courbeConservee;
    b.verification = f.ouvert && repos;
    b.rechercher = (!f.ouvert && repos) || f.recherche;
    b.rechercheEnCours = f.recherche;
    b.connecte = f.ouvert;
    b.texteConnexion = f.ouvert ? QStringLiteral("Déconnecter") : QStringLiteral("Connecter");
    if (!f.ouvert) b.invite = QStringLiteral("Cliquer sur connecter");
    // Later lines overwrite etat: during a blank with a saveable curve, "Blanc en cours" replaces
    // this prompt.
    if (b.sauver) b.etat = QStringLiteral("Cliquer sur sauver");
    if (f.etat == TEtatSpectre::esBlancEnCours) b.etat = QStringLiteral("Blanc en cours");
    if (balayage) b.etat = QStringLiteral("Spectre en cours");
    return b;
}
