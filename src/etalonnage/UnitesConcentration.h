#pragma once

#include <QString>
#include <QStringList>

// The units a calibration's concentrations are typed in, chosen once per
// calibration.
enum class TUnite { molL, mmolL, umolL, mgL };

QString nomUnite(TUnite unite);           // "mol/L", "mmol/L", "µmol/L", "mg/L"
QStringList nomsUnites();                 // in the order of the enum
bool uniteDeNom(const QString& nom, TUnite& unite);
// The unit's size in mol/L; 0 for a mass concentration, which gives no ε.
double tailleMolaire(TUnite unite);
