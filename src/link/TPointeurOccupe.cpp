#include "link/TPointeurOccupe.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

// qGuiApp is the application whatever its kind: under a plain
// QCoreApplication there is no pointer to change, and calling on it would
// write where no such application lives.
bool pointeurAffiche()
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
    if (occupe_ || !pointeurAffiche()) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    occupe_ = true;
}

void TPointeurOccupe::normal()
{
    if (!occupe_) return;
    if (pointeurAffiche()) QGuiApplication::restoreOverrideCursor();
    occupe_ = false;
}
