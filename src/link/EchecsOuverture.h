#pragma once

#include <QString>

// Why a port did not open, said so that the user knows what to do.
enum class TCauseEchec {
    eAbsent,   // nothing at that path (adapter unplugged, wrong name)
    eRefuse,   // this account may not open it
    eOccupe,   // another program holds it
    eAutre,    // anything else: the system's own words are given
};

struct TEchecOuverture {
    int numero = 0;
    QString chemin;
    TCauseEchec cause = TCauseEchec::eAutre;
    // For eRefuse: the group that may open the device (empty when none
    // would help) and the account to add to it.
    QString groupe;
    QString utilisateur;
    // For eAutre: the system's error text.
    QString erreurSysteme;
};

QString texteEchecOuverture(const TEchecOuverture& echec);
