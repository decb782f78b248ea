/*
 * Builds the kinetics window straight on the link's access, with no main window: the form is made
 * at the first open and shown again on later opens, and it is destroyed before the link whenever
 * the fixture restarts or ends.
 */
#pragma once

#include "LiaisonSeuleFixture.h"
#include "OutilsCinetique.h"

#include <memory>

// The kinetics window over the link alone: no main window.
class CinetiqueFixture : public TOutilsCinetique<LiaisonSeuleFixture> {
protected:
    void TearDown() override
    {
        cinetique_.reset();
        LiaisonSeuleFixture::TearDown();
    }

    TCinetiqueForm& ouvreCinetique() override
    {
        if (!cinetique_) cinetique_ = std::make_unique<TCinetiqueForm>(acces(), TCheminsIni{ini_, iniCommun_});
        cinetique_->montre();
        equipe(*cinetique_);
        return *cinetique_;
    }
    TCinetiqueForm& cin() override { return *cinetique_; }
    void recommence() override
    {
        cinetique_.reset();
        fermeLiaison();
    }
    QString statutPrincipal() override { return LiaisonSeuleFixture::statutPrincipal(); }

    std::unique_ptr<TCinetiqueForm> cinetique_;
};
