/*
 * Fulfils TAccesInstrument by passing every call straight to one TLiaison and relaying its
 * reading, end-of-command and state signals as its own. The message signal is emitted only through
 * annonce.
 */
#include "link/TAccesLiaison.h"

#include "link/TLiaison.h"

TAccesLiaison::TAccesLiaison(TLiaison& liaison, QObject* parent) : TAccesInstrument(parent), liaison_(liaison)
{
    liaison_.setIssueSuivie(true);
    // Signal-to-signal connections re-emit with the same arguments, so listeners of this object
    // hear the link's signals unchanged.
    connect(&liaison_, &TLiaison::absorbanceLue, this, &TAccesInstrument::absorbanceLue);
    connect(&liaison_, &TLiaison::commandeTerminee, this, &TAccesInstrument::commandeTerminee);
    connect(&liaison_, &TLiaison::etatRafraichi, this, &TAccesInstrument::etatRafraichi);
}

void TAccesLiaison::setLambda(int lambda)
{
    liaison_.setLambda(lambda);
}

void TAccesLiaison::setZero()
{
    liaison_.setZero();
}

void TAccesLiaison::demandeAbs()
{
    liaison_.demandeAbs();
}

void TAccesLiaison::StopBtnClick()
{
    liaison_.StopBtnClick();
}

void TAccesLiaison::abandonne(const QString& raison)
{
    liaison_.abandonne(raison);
}

bool TAccesLiaison::enCommande() const
{
    return liaison_.enCommande();
}

bool TAccesLiaison::auRepos() const
{
    return liaison_.auRepos();
}

bool TAccesLiaison::seFerme() const
{
    return liaison_.seFerme();
}

void TAccesLiaison::annonce(const QString& texte)
{
    Q_EMIT message(texte);
}
