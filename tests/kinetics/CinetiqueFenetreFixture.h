#pragma once

#include "FenetreFixture.h"
#include "OutilsCinetique.h"

#include "app/BrancheCinetique.h"
#include "spectrum/TBarreSpectre.h"

// The kinetics window beside the main window, opened by a press of
// "Cinétique" as the program wires it.
class CinetiqueFenetreFixture : public TOutilsCinetique<FenetreFixture> {
protected:
    TCinetiqueForm& ouvreCinetique() override
    {
        if (!fenetre_) ouvreFenetre();
        brancheCinetique(f(), TCheminsIni{ini_, iniCommun_});
        barre().CinetiqueBtn->click();
        auto* c = dynamic_cast<TCinetiqueForm*>(f().cinetique());
        EXPECT_NE(c, nullptr);
        equipe(*c);
        return *c;
    }
    TCinetiqueForm& cin() override { return *dynamic_cast<TCinetiqueForm*>(f().cinetique()); }
    void recommence() override { fenetre_.reset(); }
    QString statutPrincipal() override { return f().statut(); }
};
