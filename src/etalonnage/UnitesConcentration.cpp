/*
 * Gives each concentration unit its shown name and its size in mol/L. The names are also what
 * files carry, and uniteDeNom accepts exactly those names after trimming.
 */
#include "etalonnage/UnitesConcentration.h"

QString nomUnite(TUnite unite)
{
    switch (unite) {
    case TUnite::molL: return QStringLiteral("mol/L");
    case TUnite::mmolL: return QStringLiteral("mmol/L");
    case TUnite::umolL: return QStringLiteral("µmol/L");
    // mg/L leaves the switch and takes the return below it.
    case TUnite::mgL: break;
    }
    return QStringLiteral("mg/L");
}

QStringList nomsUnites()
{
    return {nomUnite(TUnite::molL), nomUnite(TUnite::mmolL), nomUnite(TUnite::umolL), nomUnite(TUnite::mgL)};
}

bool uniteDeNom(const QString& nom, TUnite& unite)
{
    // Each unit's name is compared with the trimmed text: " µmol/L " gives umolL.
    for (const TUnite u : {TUnite::molL, TUnite::mmolL, TUnite::umolL, TUnite::mgL})
        if (nomUnite(u) == nom.trimmed()) {
            unite = u;
            return true;
        }
    return false;
}

double tailleMolaire(TUnite unite)
{
    switch (unite) {
    case TUnite::molL: return 1;
    case TUnite::mmolL: return 1e-3;
    case TUnite::umolL: return 1e-6;
    case TUnite::mgL: break;
    }
    // A mass concentration has no size in mol/L, so it gives 0.
    return 0;
}
