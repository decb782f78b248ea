/*
 * Builds the report's two rich-text blocks from the names typed, the content summary and the
 * graph. htmlEnTeteRapport gives the header table, the names and the settings; htmlSuiteRapport
 * gives the peaks table beside the curve list, then the result sections. Small helpers make each
 * piece as a paragraph or table string. Every text that comes from the user, a file or a curve
 * name goes through echappe before it is placed in markup, while labels written in this code go in
 * as they stand. The locale is passed down to every number and the date, so both blocks format
 * them alike.
 */
#include "rapport/TexteRapport.h"

#include "common/ArrondiErreur.h"
#include "graph/Couleurs.h"
#include "graph/LecturePoint.h"
#include "graph/OperationsGraphe.h"
#include "graph/TPicsGraphe.h"
#include "graph/Tgraphe.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QString echappe(const QString& texte)
{
    // Every user or file text must pass here: a curve named "<b>" would otherwise turn the rest of
    // the page bold.
    return texte.toHtmlEscaped();
}

// One line of a list: close to the next.
QString ligneListe(const QString& html)
{
    return QStringLiteral("<p style=\"margin-top:0px; margin-bottom:3px\">%1</p>").arg(html);
}

QString titreSection(const QString& titre)
{
    // The title is escaped here, so callers pass plain text; the larger top margin sets each
    // section apart from the one above.
    return QStringLiteral("<p style=\"margin-top:8px; margin-bottom:3px\"><b>%1</b></p>").arg(echappe(titre));
}

// "Le jeudi 12 juin 2025 à 14:32": the days and months in French, as every
// word of the page, whatever language the system's locale speaks.
QString texteDate(const QDateTime& date, const QLocale& locale)
{
    // A French locale is kept as it is, so a Canadian or Swiss French user keeps their own long
    // date form; any other language falls back to French as written in France.
    const QLocale francais = locale.language() == QLocale::French ? locale : QLocale(QLocale::French, QLocale::France);
    // The time is a fixed 24-hour HH:mm, whatever the locale.
    return QStringLiteral("Le %1 à %2")
        .arg(francais.toString(date.date(), QLocale::LongFormat), date.time().toString(QStringLiteral("HH:mm")));
}

QString nomEtValeur(const QString& nom, const QString& valeur)
{
    return QStringLiteral("%1 : <b>%2</b>").arg(echappe(nom), echappe(valeur));
}

// Only the names the user gave: an empty one would print a label and nothing.
QString htmlNoms(const TNomsRapport& noms)
{
    QStringList personnes;
    if (!noms.operateur.trimmed().isEmpty())
        personnes << nomEtValeur(QStringLiteral("Opérateur"), noms.operateur.trimmed());
    if (!noms.echantillon.trimmed().isEmpty())
        personnes << nomEtValeur(QStringLiteral("Échantillon"), noms.echantillon.trimmed());
    QString h;
    // Operator and sample share one paragraph, set apart by three non-breaking spaces that the
    // rich text will not collapse; the comment gets a paragraph of its own.
    if (!personnes.isEmpty()) h += QStringLiteral("<p>%1</p>").arg(personnes.join(QStringLiteral(" &nbsp;&nbsp;&nbsp; ")));
    if (!noms.commentaire.trimmed().isEmpty())
        h += QStringLiteral("<p>Commentaire : %1</p>").arg(echappe(noms.commentaire.trimmed()));
    return h;
}

QString htmlReglages(const TContenuRapport& contenu)
{
    // No settings, no paragraph: the empty string lets the header end with the names.
    if (contenu.reglages.empty()) return {};
    QStringList r;
    for (const auto& [nom, valeur] : contenu.reglages) r << nomEtValeur(nom, valeur);
    return QStringLiteral("<p>Réglages de l'appareil : %1</p>").arg(r.join(QStringLiteral(" ; ")));
}

// Tenths at most, as the graph's readout writes them.
QString abscisse(double x, const QLocale& locale)
{
    // Rounded to tenths before formatting: 399.96 gives 400 and 512.34 gives 512.3.
    return nombreSaisi(std::round(x * 10) / 10, locale);
}

QString htmlPics(const TContenuRapport& contenu, const QLocale& locale)
{
    // Empty when there are no peaks, which htmlSuiteRapport takes as the sign to give the curve
    // list the full width.
    if (contenu.pics == nullptr || contenu.pics->pics().empty()) return {};
    QString h = titreSection(QStringLiteral("Pics de la courbe courante"))
                + QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
                                 "<tr><th>λ (nm)</th><th>A</th></tr>");
    // By wavelength, whichever way the scan went.
    std::vector<TPic> pics = contenu.pics->pics();
    // Sorted on a copy, so the peaks held by contenu keep their own order.
    std::sort(pics.begin(), pics.end(), [](const TPic& a, const TPic& b) { return a.x < b.x; });
    for (const TPic& pic : pics)
        h += QStringLiteral("<tr><td align=\"right\">%1</td><td align=\"right\">%2</td></tr>")
                 .arg(nombreFixe(pic.x, 1, locale), nombreFixe(pic.y, 3, locale));
    return h + QStringLiteral("</table>");
}

QColor couleurDe(int indice)
{
    return indice == TPointLu::courante ? couleurCourbe : couleurConservee(indice);
}

// "301 points, de 400 à 700 nm": what a curve holds, in the abscissa's unit.
QString descriptionCourbe(const Tgraphe& graphe, int indice, const QLocale& locale)
{
    const TCourbe c = courbeDuGraphe(graphe, indice);
    const QString n = c.lambda.size() == 1 ? QStringLiteral("1 point")
                                           : QStringLiteral("%1 points").arg(c.lambda.size());
    // Starting at +∞ and −∞ so that the first finite value sets both bounds.
    double mini = std::numeric_limits<double>::infinity();
    double maxi = -mini;
    for (double x : c.lambda)
        if (std::isfinite(x)) {
            mini = std::min(mini, x);
            maxi = std::max(maxi, x);
        }
    // True when no value was finite, or there were none: mini stays +∞ above maxi at −∞, and only
    // the count is written, e.g. "0 points".
    if (!(mini <= maxi)) return n;
    // The unit is the graph's horizontal one, with a leading space, and is left out when empty.
    const QString unite = graphe.mondeX->unite.isEmpty() ? QString() : u' ' + graphe.mondeX->unite;
    return QStringLiteral("%1, de %2 à %3%4").arg(n, abscisse(mini, locale), abscisse(maxi, locale), unite);
}

// Past a dozen, in two columns: the texts then need not be drawn as small
// to leave the graph its room.
QString htmlCourbes(const Tgraphe& graphe, const QLocale& locale)
{
    const std::vector<TCourbeGraphe> courbes = courbesDuGraphe(graphe);
    const QString titre = titreSection(QStringLiteral("Courbes"));
    if (courbes.empty()) return titre + ligneListe(QStringLiteral("Aucune courbe."));
    QStringList lignes;
    for (const TCourbeGraphe& c : courbes)
        lignes << ligneListe(QStringLiteral("<span style=\"color:%1\">■</span> <b>%2</b> : %3")
                                 .arg(couleurDe(c.indice).name(), echappe(c.nom), descriptionCourbe(graphe, c.indice, locale)));
    constexpr qsizetype uneColonneMax = 12;
    if (lignes.size() <= uneColonneMax) return titre + lignes.join(QString());
    // The left column takes the odd line: 13 lines give 7 on the left and 6 on the right.
    const qsizetype moitie = (lignes.size() + 1) / 2;
    return titre
           + QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td valign=\"top\" "
                            "width=\"50%\">%1</td><td valign=\"top\">%2</td></tr></table>")
                 .arg(lignes.mid(0, moitie).join(QString()), lignes.mid(moitie).join(QString()));
}

QString htmlResultats(const TContenuRapport& contenu)
{
    QString h;
    for (const TSectionRapport& s : contenu.resultats) {
        // A section with no lines writes no title either.
        if (s.lignes.isEmpty()) continue;
        h += titreSection(s.titre);
        for (const QString& ligne : s.lignes) h += ligneListe(echappe(ligne));
    }
    return h;
}

} // namespace

QString htmlEnTeteRapport(const TNomsRapport& noms, const QDateTime& date, const TContenuRapport& contenu,
                          const QLocale& locale)
{
    // Same rule as TPageRapport's own title, so the printed heading and the document name agree:
    // the trimmed user title, else contenu.genre.
    const QString titre = noms.titre.trimmed().isEmpty() ? contenu.genre : noms.titre.trimmed();
    QString h = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
                               "<td valign=\"top\"><span style=\"font-size:16pt; font-weight:bold\">%1</span></td>"
                               "<td valign=\"top\" align=\"right\">%2<br/>%3</td></tr></table>")
                    .arg(echappe(titre), echappe(contenu.genre), echappe(texteDate(date, locale)));
    return h + htmlNoms(noms) + htmlReglages(contenu);
}

QString htmlSuiteRapport(const Tgraphe& graphe, const TContenuRapport& contenu, const QLocale& locale)
{
    const QString pics = htmlPics(contenu, locale);
    const QString courbes = htmlCourbes(graphe, locale);
    QString h;
    // Without peaks the curve list spans the page; with them the peaks take 30% on the left and
    // the curves the rest.
    if (pics.isEmpty())
        h = courbes;
    else
        h = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
                           "<td valign=\"top\" width=\"30%\">%1</td><td valign=\"top\">%2</td></tr></table>")
                .arg(pics, courbes);
    return h + htmlResultats(contenu);
}
