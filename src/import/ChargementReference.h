#pragma once

#include "graph/Tdonnees.h"
#include "import/LectureSpectre.h"
#include "import/TConditionsEpsilon.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// A reference curve read from a file, ready to join the kept curves: or why
// the file was not taken, in a sentence that names it; or nothing at all
// when the user cancelled.
struct TReferenceChargee {
    std::unique_ptr<Tdonnees> courbe;  // none when the file was refused
    QString erreur;                    // "Le fichier « … » n'a pas été ouvert : ligne 12, …"
    QStringList remarques;             // what the user should know, each naming the file
    bool annulee = false;              // the question cancelled: no curve, nothing to say
};

// Asked when a file holds ε or log ε (grandeur): the concentration and the
// path that make absorbances of them; nothing when the user cancels.
using TDemandeConditions = std::function<std::optional<TConditionsEpsilon>(const QString& chemin, TGrandeur grandeur)>;

// The largest file read: far more than any spectrum of 2001 points, and a
// bound on what a file can make the program hold.
inline constexpr qint64 tailleFichierReferenceMax = 64 * 1024 * 1024;

// Reads the file, whatever its format (Lumko's exchange and spreadsheet
// files, JCAMP-DX, a two-column table), keeps its points between 190 and
// 1100 nm, thins them to 2001, and names the curve (nomReference). A file
// of ε or log ε is drawn as A = ε·c·l with what demande answers, and its
// name says so; without demande it is refused. Transmittances are the
// powers of ten of minus the absorbances, as for a scan.
TReferenceChargee chargeReference(const QString& chemin, const TDemandeConditions& demande = {});
