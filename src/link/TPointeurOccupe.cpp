#include "link/TPointeurOccupe.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

// qGuiApp casts whatever application there is: under a QCoreApplication
// (the link driven without any window) there is no pointer to change.
bool aUnPointeur()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

TPointeurOccupe::~TPointeurOccupe()
{
    normal();
}

void TPointeurOccupe::occupe()
{
    if (occupe_ || !aUnPointeur()) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    occupe_ = true;
}

void TPointeurOccupe::normal()
{
    if (!occupe_) return;
    if (aUnPointeur()) QGuiApplication::restoreOverrideCursor();
    occupe_ = false;
}
