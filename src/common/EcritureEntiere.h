#pragma once

#include <QByteArray>
#include <QString>

// Writes the file whole or not at all: through a temporary file renamed over
// the target once every byte is on disk, so that a full disk or a refused
// folder leaves the previous file as it was. Empty when written, else why
// not, in the user's terms ("le dossier n'existe pas", "l'écriture a échoué
// (disque plein ?)"...).
QString ecritFichierEntier(const QString& chemin, const QByteArray& octets);
