/*
 * Writes a measured value together with its uncertainty. decimalesPourErreur picks how many
 * decimals the error's leading digits need, and the number functions write in the given locale
 * without digit grouping.
 */
#include "common/ArrondiErreur.h"

#include <algorithm>
#include <cmath>

int decimalesPourErreur(double erreur)
{
    // Zero, negative, NaN and infinite errors all get 4 decimals.
    if (!(erreur > 0) || !std::isfinite(erreur)) return 4;
    const int exposant = static_cast<int>(std::floor(std::log10(erreur)));
    const double premier = erreur / std::pow(10.0, exposant);
    // 0.037 has exponent -2 and leading value 3.7, giving 2 decimals; 0.00014 has exponent -4 and
    // 1.4 < 1.95, giving 5. The result is held within 0 to 12.
    return std::clamp(-exposant + (premier < 1.95 ? 1 : 0), 0, 12);
}

QString nombreFixe(double valeur, int decimales, const QLocale& locale)
{
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(valeur, 'f', decimales);
}

QString nombreSaisi(double valeur, const QLocale& locale)
{
    if (!std::isfinite(valeur)) return {};
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(valeur, 'g', 10);
}

QString valeurEtErreur(double valeur, double erreur, const QLocale& locale)
{
    const int d = decimalesPourErreur(erreur);
    return QStringLiteral("%1 ± %2").arg(nombreFixe(valeur, d, locale), nombreFixe(erreur, d, locale));
}
