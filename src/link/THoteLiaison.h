#pragma once

#include <QString>
#include <QStringList>

// What the link must ask of the main window and wait for: a choice only the
// user can make, and the error box the user has to acknowledge. Everything
// else the user sees of the link (status line, buttons, Stop, the absorbance
// field, the port list) the link says by its signals, so that it runs
// without any window.
class THoteLiaison {
public:
    virtual ~THoteLiaison() = default;

    // The "Select Port" dialog over these entries: the index chosen, -1 for
    // Cancel.
    virtual int choisitPort(const QStringList& entrees) = 0;
    // The application's standard error box.
    virtual void afficheErreur(const QString& texte) = 0;
};
