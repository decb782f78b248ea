#pragma once

#include "session/TSession.h"

#include <QString>

#include <memory>

// A session read from its file, or why the file was refused, in a French
// sentence that names it: "Le fichier « mardi.lumko » n'a pas été ouvert :
// « conservees[1].A[12] » n'est pas un nombre."
struct TSessionLue {
    std::unique_ptr<TSession> session; // none when refused
    QString erreur;
};

// Reads the file as reference files are read (never waiting on a pipe or a
// device, nothing past session::tailleMax) and takes the session only whole:
// a file that is no session, of a later version, cut short, with a value
// that is no finite number, a curve of more than 2001 points, more than
// session::conserveesMax kept curves or a setting out of its range is
// refused. Members the reader does not know are passed over.
TSessionLue lisSession(const QString& chemin);
