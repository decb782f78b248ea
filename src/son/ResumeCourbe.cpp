/*
 * Builds the French one-sentence summaries of a spectrum and of a kinetics run from their data,
 * and says durations in words. resumeSpectre scans the points once for the count of finite ones,
 * the range and the maximum, then joins its parts: the span, the point count, the maximum, the
 * peaks that cherchePics finds, and a baseline verdict that compares the means of the two ends.
 * Wavelengths and values are written through the given locale, so the decimal separator follows
 * it. resumeCinetique reads the first and last of the shorter of its two vectors and appends the
 * fit's line when there is one.
 */
#include "son/ResumeCourbe.h"

#include "maths/Pics.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// A wavelength as a reader says it: whole when it is, else to 0.1 nm.
QString nombreNm(double lambda, const QLocale& locale)
{
    // Rounds to 0.1 nm first, then checks whether that is whole: 512.04 becomes 512.0 and is said
    // "512", while 512.06 becomes 512.1 and keeps one decimal.
    const double arrondi = std::round(lambda * 10) / 10;
    const bool entier = std::abs(arrondi - std::round(arrondi)) < 1e-9;
    return locale.toString(arrondi, 'f', entier ? 0 : 1);
}

QString nm(double lambda, const QLocale& locale)
{
    return nombreNm(lambda, locale) + QStringLiteral(" nm");
}

QString pluriel(std::size_t n)
{
    return n > 1 ? QStringLiteral("s") : QString();
}

// "a", "a et b", "a, b et c".
QString enumeration(const QStringList& mots)
{
    // No words give an empty string, and a single word comes back as it is.
    if (mots.size() < 2) return mots.join(QString());
    return mots.mid(0, mots.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" et ") + mots.back();
}

QString pics(const TSpectreResume& s, const QLocale& locale)
{
    const auto trouves = cherchePics(s.lambda.data(), s.y.data(), static_cast<int>(s.y.size()));
    if (trouves.empty()) return QStringLiteral("aucun pic");
    QStringList mots;
    // Peaks are said in the order cherchePics returns them, each with its abscissa in nm.
    for (const TPic& p : trouves) mots << nm(p.x, locale);
    return QStringLiteral("%1 pic%2 : %3").arg(mots.size()).arg(pluriel(static_cast<std::size_t>(mots.size())), enumeration(mots));
}

// The mean of the finite values among the first (or last) twentieth of the
// points, at least one.
double bout(const std::vector<double>& y, bool debut)
{
    // A twentieth of the points, at least one: 301 points give 15 and 10 points give 1. If every
    // value at an end is non-finite, the NaN returned makes ligneDeBase call the baseline flat.
    const std::size_t n = std::max<std::size_t>(1, y.size() / 20);
    double somme = 0;
    int k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = y[debut ? i : y.size() - 1 - i];
        if (!std::isfinite(v)) continue;
        somme += v;
        ++k;
    }
    return k > 0 ? somme / k : std::nan("");
}

QString ligneDeBase(const TSpectreResume& s, double mini, double maxi, const QLocale& locale)
{
    const double gauche = bout(s.y, true);
    const double droite = bout(s.y, false);
    // Flat when either end has no finite mean, when the range is empty, or when the ends differ by
    // at most a tenth of the range: ends at 0.10 and 0.15 on a range of 0 to 0.9 differ by 0.05,
    // which is at most 0.09, so the baseline is flat.
    if (!std::isfinite(gauche) || !std::isfinite(droite) || !(maxi > mini)
        || std::abs(gauche - droite) <= 0.1 * (maxi - mini))
        return QStringLiteral("ligne de base plate");
    // The higher side is named by the abscissa of the first or the last point.
    const double lambda = gauche > droite ? s.lambda.front() : s.lambda.back();
    return QStringLiteral("ligne de base plus haute vers %1").arg(nm(lambda, locale));
}

} // namespace

QString dureeParlee(double secondes)
{
    // Negative durations count as 0, and seconds are rounded before they are split: 59.6 s gives
    // "1 min", and 3725 s gives "1 h 2 min", with the seconds dropped.
    const long long s = std::llround(std::max(0.0, secondes));
    if (s < 60) return QStringLiteral("%1 s").arg(s);
    if (s < 3600) {
        const long long reste = s % 60;
        return reste ? QStringLiteral("%1 min %2 s").arg(s / 60).arg(reste) : QStringLiteral("%1 min").arg(s / 60);
    }
    const long long minutes = (s % 3600) / 60;
    return minutes ? QStringLiteral("%1 h %2 min").arg(s / 3600).arg(minutes) : QStringLiteral("%1 h").arg(s / 3600);
}

QString resumeSpectre(const TSpectreResume& s, const QLocale& locale)
{
    const std::size_t n = std::min(s.lambda.size(), s.y.size());
    int finis = 0;
    std::size_t iMax = 0;
    double mini = INFINITY;
    double maxi = -INFINITY;
    // Only points whose abscissa and ordinate are both finite count. iMax keeps the first index of
    // the largest value, because a later equal value does not replace it.
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(s.lambda[i]) || !std::isfinite(s.y[i])) continue;
        ++finis;
        if (s.y[i] > maxi) iMax = i;
        mini = std::min(mini, s.y[i]);
        maxi = std::max(maxi, s.y[i]);
    }
    if (finis == 0) return QStringLiteral("Aucun point à résumer.");
    // The span runs from the smallest to the largest abscissa, so a scan recorded from high to low
    // is still said from low to high.
    const auto [debut, fin] = std::minmax_element(s.lambda.begin(), s.lambda.begin() + static_cast<long>(n));
    QStringList parties;
    parties << QStringLiteral("Spectre de %1 à %2").arg(nombreNm(*debut, locale), nm(*fin, locale));
    parties << QStringLiteral("%1 point%2").arg(finis).arg(pluriel(static_cast<std::size_t>(finis)));
    parties << QStringLiteral("maximum %1 = %2%3 à %4")
                   .arg(s.nom, locale.toString(maxi, 'f', s.decimales), s.unite, nm(s.lambda[iMax], locale));
    parties << pics(s, locale);
    parties << ligneDeBase(s, mini, maxi, locale);
    return parties.join(QStringLiteral(", ")) + u'.';
}

QString resumeCinetique(const std::vector<double>& t, const std::vector<double>& a, const QString& ajustement,
                        const QLocale& locale)
{
    const std::size_t n = std::min(t.size(), a.size());
    // n is the shorter of the two lengths, and the duration is the last time of those n minus the
    // first.
    if (n == 0) return QStringLiteral("Aucune lecture dans la cinétique.");
    QString texte = QStringLiteral("Cinétique de %1, %2 point%3, A = %4 au début et %5 à la fin")
                        .arg(dureeParlee(t[n - 1] - t[0]))
                        .arg(n)
                        .arg(pluriel(n), locale.toString(a[0], 'f', 3), locale.toString(a[n - 1], 'f', 3));
    if (!ajustement.isEmpty()) texte += QStringLiteral(" ; ") + ajustement;
    // A fit line that already ends with a period does not get a second one.
    if (!texte.endsWith(u'.')) texte += u'.';
    return texte;
}
