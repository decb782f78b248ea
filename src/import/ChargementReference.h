#pragma once

#include "graph/Tdonnees.h"

#include <QString>
#include <QStringList>

#include <memory>

// A reference curve read from a file, ready to join the kept curves: or why
// the file was not taken, in a sentence that names it.
struct TReferenceChargee {
    std::unique_ptr<Tdonnees> courbe;  // none when the file was refused
    QString erreur;                    // "Le fichier « … » n'a pas été ouvert : ligne 12, …"
    QStringList remarques;             // what the user should know, each naming the file
};

// The largest file read: far more than any spectrum of 2001 points, and a
// bound on what a file can make the program hold.
inline constexpr qint64 tailleFichierReferenceMax = 64 * 1024 * 1024;

// Reads the file, whatever its format (Lumko's exchange and spreadsheet
// files, JCAMP-DX, a two-column table), keeps its points between 190 and
// 1100 nm, thins them to 2001, and names the curve after the file.
// Transmittances are the powers of ten of minus the absorbances, as for a
// scan.
TReferenceChargee chargeReference(const QString& chemin);
