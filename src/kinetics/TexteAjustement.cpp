/*
 * Turns a kinetic fit's result into French text for the result line, the clipboard and a JCAMP-DX
 * file. lignes chooses, by model, which parameters are shown, in reading order, each with its
 * error (or none) and its unit. texteAjustement joins them into one line, tableauAjustement into
 * tab-separated rows, and both skip any value that is not finite. notesJcampAjustement reads the
 * parameter array directly and writes labelled numbers that do not depend on the locale.
 */
#include "kinetics/TexteAjustement.h"

#include "common/ArrondiErreur.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Modele = TModeleCinetique;

// Produces "nom = value ± error"; the rounding is left to valeurEtErreur, and the unit follows
// after a space only when there is one.
QString avecErreur(const QString& nom, double v, double erreur, const QString& unite, const QLocale& locale)
{
    const QString t = QStringLiteral("%1 = %2").arg(nom, valeurEtErreur(v, erreur, locale));
    return unite.isEmpty() ? t : t + u' ' + unite;
}

struct TLigne {
    QString nom;
    double valeur;
    double erreur;  // NaN: none shown
    QString unite;
};

// The lines of a fit, in the order they are read.
std::vector<TLigne> lignes(const TAjustementCinetique& a)
{
    // In every model shown, q[0] is A₀; for ordre0 and vitesseInitiale q[1] is the slope with
    // error e[1], otherwise q[1] is A∞ and q[2] the rate with error e[2].
    const auto& q = a.parametres;
    const auto& e = a.erreurs;
    const double nan = TAjustement::nan;
    switch (a.modele) {
    case Modele::ordre0:
        return {{QStringLiteral("k"), q[1], e[1], QStringLiteral("A·s⁻¹")}, {QStringLiteral("A₀"), q[0], nan, {}}};
    case Modele::vitesseInitiale:
        return {{QStringLiteral("ΔA/min"), q[1], e[1], {}},
                {QStringLiteral("A₀"), q[0], nan, {}}};
    case Modele::ordre1:
        return {{QStringLiteral("k"), q[2], e[2], QStringLiteral("s⁻¹")},
                {QStringLiteral("t½"), a.demiVie, a.erreurDemiVie, QStringLiteral("s")},
                {QStringLiteral("A₀"), q[0], nan, {}},
                {QStringLiteral("A∞"), q[1], nan, {}}};
    case Modele::ordre2:
    // ordre2, and automatique if a result carries it, fall through to the k′ lines after the
    // switch.
    case Modele::automatique:
        break;
    }
    return {{QStringLiteral("k′"), q[2], e[2], QStringLiteral("s⁻¹")},
            {QStringLiteral("A₀"), q[0], nan, {}},
            {QStringLiteral("A∞"), q[1], nan, {}}};
}

} // namespace

QString nomModele(TModeleCinetique modele)
{
    switch (modele) {
    case Modele::ordre0: return QStringLiteral("Ordre 0");
    case Modele::ordre1: return QStringLiteral("Premier ordre");
    case Modele::ordre2: return QStringLiteral("Second ordre");
    case Modele::vitesseInitiale: return QStringLiteral("Vitesse initiale");
    case Modele::automatique: break;
    }
    return QStringLiteral("Automatique");
}

QString texteAjustement(const TAjustementCinetique& a, bool automatique, const QLocale& locale)
{
    QString titre = nomModele(a.modele);
    if (automatique) titre += QStringLiteral(" (automatique)");
    // A failed fit gives only the title and the fit's own reason.
    if (!a.reussi) return QStringLiteral("%1 : pas d'ajustement, %2").arg(titre, QString::fromStdString(a.raison));
    QStringList parties;
    for (const TLigne& l : lignes(a)) {
        // A value that is not finite, such as an infinite half-life, is left out rather than
        // printed.
        if (!std::isfinite(l.valeur)) continue;
        // A value without an error is printed with 3 decimals in the user's locale.
        parties << (std::isnan(l.erreur) ? QStringLiteral("%1 = %2").arg(l.nom, nombreFixe(l.valeur, 3, locale))
                                         : avecErreur(l.nom, l.valeur, l.erreur, l.unite, locale));
    }
    // R² always closes the line, with 4 decimals and the number of points used.
    parties << QStringLiteral("R² = %1 (%2 points)").arg(nombreFixe(a.r2, 4, locale)).arg(a.points);
    return titre + QStringLiteral(" : ") + parties.join(QStringLiteral(" ; "));
}

QString tableauAjustement(const TAjustementCinetique& a, const QLocale& locale)
{
    QString t = QStringLiteral("Modèle\t%1\r\n").arg(nomModele(a.modele));
    if (!a.reussi) return t + QStringLiteral("Raison\t%1\r\n").arg(QString::fromStdString(a.raison));
    for (const TLigne& l : lignes(a)) {
        if (!std::isfinite(l.valeur)) continue;
        const QString nom = l.unite.isEmpty() ? l.nom : QStringLiteral("%1 (%2)").arg(l.nom, l.unite);
        QLocale c = locale;
        // Group separators are turned off so that a spreadsheet reads each number as a single
        // value; values keep 10 significant digits and errors 6.
        c.setNumberOptions(QLocale::OmitGroupSeparator);
        t += nom + u'\t' + c.toString(l.valeur, 'g', 10) + u'\t'
             + (std::isnan(l.erreur) ? QString() : c.toString(l.erreur, 'g', 6)) + QStringLiteral("\r\n");
    }
    QLocale c = locale;
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    // The trailing tab keeps these rows at three columns, like the parameter rows.
    t += QStringLiteral("R²\t%1\t\r\nPoints\t%2\t\r\n").arg(c.toString(a.r2, 'g', 10)).arg(a.points);
    return t;
}

std::vector<std::pair<const char*, QString>> notesJcampAjustement(const TAjustementCinetique& a)
{
    if (!a.reussi) return {};
    // QString::number ignores the locale, so the numbers always use ".", with 8 significant
    // digits.
    const auto n = [](double v) { return QString::number(v, 'g', 8); };
    const auto& q = a.parametres;
    const auto& e = a.erreurs;
    std::vector<std::pair<const char*, QString>> notes{
        {"$FIT MODEL", QStringLiteral("%1, SECONDS").arg(nomModele(a.modele))}};
    switch (a.modele) {
    case Modele::ordre0:
        notes.insert(notes.end(), {{"$FIT A0", n(q[0])}, {"$FIT K", n(q[1])}, {"$FIT K ERROR", n(e[1])}});
        break;
    case Modele::vitesseInitiale:
        notes.insert(notes.end(), {{"$FIT A0", n(q[0])}, {"$FIT RATE PER MINUTE", n(q[1])},
                                   {"$FIT RATE PER MINUTE ERROR", n(e[1])}});
        break;
    case Modele::ordre1:
    case Modele::ordre2:
    case Modele::automatique:
        notes.insert(notes.end(), {{"$FIT A0", n(q[0])}, {"$FIT AINF", n(q[1])}, {"$FIT K", n(q[2])},
                                   {"$FIT K ERROR", n(e[2])}});
        // A half-life is written only when it is finite; ordre0 and vitesseInitiale never write
        // one.
        if (std::isfinite(a.demiVie))
            notes.insert(notes.end(), {{"$FIT HALF-LIFE", n(a.demiVie)}, {"$FIT HALF-LIFE ERROR", n(a.erreurDemiVie)}});
        break;
    }
    notes.insert(notes.end(), {{"$FIT R2", n(a.r2)}, {"$FIT POINTS", QString::number(a.points)}});
    return notes;
}
