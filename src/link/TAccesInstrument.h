#pragma once

#include "link/TCommande.h"
#include "link/TIssueCommande.h"

#include <QObject>
#include <QString>

// The instrument as the kinetics side sees it: what it may ask, and what it
// hears back. It never reaches the link's state directly, and knows nothing
// of the window that owns the link. Every signal comes synchronously from
// inside the link's waits, which rely on it.
class TAccesInstrument : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void setLambda(int lambda) = 0;
    virtual void setZero() = 0;
    virtual void demandeAbs() = 0;
    // Ends any wait of the link, as the main window's Stop does.
    virtual void StopBtnClick() = 0;
    // Ends any wait as Stop does and says why on the status lines.
    virtual void abandonne(const QString& raison) = 0;
    // A command is under way: its handshake, its wait, or its results.
    virtual bool enCommande() const = 0;
    // Nothing under way and nothing left waiting for Stop (a command whose
    // handshake failed leaves its state until Stop).
    virtual bool auRepos() const = 0;
    // The program is ending: nothing new may start.
    virtual bool seFerme() const = 0;

Q_SIGNALS:
    // Every reading's value, whoever asked for it.
    void absorbanceLue(double absorbance);
    // A command's wait is over, with how it ended.
    void commandeTerminee(TCommande genre, TIssueCommande issue);
    // With every refresh of the link's state: whether it is busy.
    void etatRafraichi(bool occupe);
    // What the status line of the window that owns the link now says.
    void message(const QString& texte);
};
