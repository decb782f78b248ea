#pragma once

#include "session/TSession.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The text of a session file (docs/SESSION.md): JSON in UTF-8, format and
// version first, each curve's columns one line each. Every double is written
// in the fewest digits that read back as the same double, its sign kept, so
// that a session reopened is the one saved, bit for bit. The values must be
// finite (prendDuGraphe leaves out the others): JSON has no word for the
// rest. date says when, for whoever reads the file.
QByteArray texteSession(const TSession& session, const QDateTime& date);

// Writes the text whole or not at all: into a temporary file renamed over
// the old one once complete, which survives any failure. The reason in
// French when it could not be written, empty when it was.
QString ecritSession(const QString& chemin, const QByteArray& texte);
