/*
 * Adapts a TMesureSpectre to the TAccesInstrument interface. Requests pass to the measurement or
 * to its link, and the link's signals are relayed as this object's. The refreshed state is relayed
 * as whether something is under way.
 */
#include "mesure/TAccesMesure.h"

#include "mesure/TMesureSpectre.h"

TAccesMesure::TAccesMesure(TMesureSpectre& mesure, QObject* parent) : TAccesInstrument(parent), mesure_(mesure)
{
    TLiaison& l = mesure_.liaison();
    l.setIssueSuivie(true);
    connect(&l, &TLiaison::absorbanceLue, this, &TAccesInstrument::absorbanceLue);
    connect(&l, &TLiaison::commandeTerminee, this, &TAccesInstrument::commandeTerminee);
    // The flag sent is the negation of auRepos, so it stays true while a command whose handshake
    // failed waits for Stop, not only while the link is in a command.
    connect(&l, &TLiaison::etatRafraichi, this, [this] { Q_EMIT etatRafraichi(!mesure_.auRepos()); });
}

void TAccesMesure::setLambda(int lambda)
{
    mesure_.setLambda(lambda);
}

void TAccesMesure::setZero()
{
    mesure_.setZero();
}

void TAccesMesure::demandeAbs()
{
    mesure_.demandeAbs();
}

void TAccesMesure::StopBtnClick()
{
    mesure_.liaison().StopBtnClick();
}

void TAccesMesure::abandonne(const QString& raison)
{
    mesure_.liaison().abandonne(raison);
}

bool TAccesMesure::enCommande() const
{
    return mesure_.liaison().enCommande();
}

bool TAccesMesure::auRepos() const
{
    return mesure_.auRepos();
}

bool TAccesMesure::seFerme() const
{
    return mesure_.seFerme();
}

void TAccesMesure::annonce(const QString& texte)
{
    Q_EMIT message(texte);
}
