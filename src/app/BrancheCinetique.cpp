#include "app/BrancheCinetique.h"

#include "kinetics/TCinetiqueForm.h"
#include "mesure/TAccesMesure.h"
#include "spectrum/TFormMain.h"

// The access lives as long as the main window: the kinetics window, its
// child, goes first, at the start of the main window's destruction.
TCinetiqueForm& creeCinetique(TFormMain& principale, const TCheminsIni& cheminIni)
{
    auto* acces = new TAccesMesure(principale.mesure(), &principale);
    QObject::connect(&principale, &TFormMain::messageAffiche, acces, &TAccesMesure::annonce);
    auto* fenetre = new TCinetiqueForm(*acces, cheminIni, &principale);
    principale.setCinetique(fenetre);
    return *fenetre;
}

void brancheCinetique(TFormMain& principale, const TCheminsIni& cheminIni,
                      std::function<void(TCinetiqueForm&)> apresCreation)
{
    principale.setOuvreCinetique([&principale, cheminIni, apresCreation] {
        auto* fenetre = dynamic_cast<TCinetiqueForm*>(principale.cinetique());
        if (fenetre == nullptr) {
            fenetre = &creeCinetique(principale, cheminIni);
            if (apresCreation) apresCreation(*fenetre);
        }
        fenetre->montre();
    });
}
