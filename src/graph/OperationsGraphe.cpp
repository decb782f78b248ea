/*
 * Carries out an operation the user asked for on the graph's curves and returns what to tell the
 * user. appliqueOperation reads the curve or curves by index through courbeDuGraphe
 * (TPointLu::courante for the current curve, an index into listeDonnees for a kept one), sends
 * them to the maths function chosen in calcule, and on success stores the result as a new kept
 * curve through AjouteReference, under the name nomResultat builds. A refusal becomes a French
 * sentence through raison; a success gets notes from remarques, built from the counts in the
 * result's tally. The area is handled apart by aire, which only reports a number and adds no
 * curve.
 */
#include "graph/OperationsGraphe.h"

#include "common/ArrondiErreur.h"
#include "graph/LecturePoint.h"
#include "graph/Tgraphe.h"
#include "maths/AjustementGlissant.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

using Refus = TRefusOperation;

QString nombre(double v)
{
    return nombreSaisi(v);
}

// Wavelengths as a lab writes them: to the tenth of a nanometre at most.
QString nm(double lambda)
{
    // Rounds to the tenth before formatting: 512.34 gives 512.3.
    return nombreSaisi(std::round(lambda * 10) / 10);
}

QString points(int n, const QString& un, const QString& plusieurs)
{
    // Singular only for exactly one: 1 gives "1 point", 0 gives "0 points".
    return n == 1 ? QStringLiteral("1 ") + un : QString::number(n) + u' ' + plusieurs;
}

// Four significant digits, no exponent: an area of 12,34 A·nm or 1234.
QString quatreChiffres(double v)
{
    // Decimals are 3 minus the power of ten, clamped to 0 to 10: 12.34 has order 1, so 2 decimals;
    // 1234.5 gets 0 and shows 1235; 0.0012345 gets 6. Zero is given order 0, hence 3 decimals.
    const int ordre = v != 0 ? static_cast<int>(std::floor(std::log10(std::abs(v)))) : 0;
    return nombreFixe(v, std::clamp(3 - ordre, 0, 10));
}

QString nomOperation(TOperation o)
{
    switch (o) {
    case TOperation::difference: return QStringLiteral("Différence");
    case TOperation::rapport: return QStringLiteral("Rapport");
    case TOperation::ligneDeBase: return QStringLiteral("Ligne de base");
    case TOperation::lissage: return QStringLiteral("Lissage");
    case TOperation::normalisation: return QStringLiteral("Normalisation");
    case TOperation::aire: return QStringLiteral("Aire");
    }
    // Reached only for a value outside the enum's named cases.
    return {};
}

QString etendue(double debut, double fin)
{
    return QStringLiteral("de %1 à %2 nm").arg(nm(debut), nm(fin));
}

QString raison(const TResultatCourbe& r, const TDemandeOperation& d, const QString& nomA, const QString& nomB)
{
    switch (r.refus) {
    case Refus::aucun: break;
    case Refus::tropPeuDePoints:
        // Divisor points near zero mean this is a ratio whose points were removed by division,
        // which explains the shortfall better than the generic message.
        if (r.bilan.diviseursNuls > 0)
            return QStringLiteral("« %1 » est presque nulle partout où les deux courbes se recouvrent").arg(nomB);
        return QStringLiteral("il faut au moins deux points");
    case Refus::aucunPointCommun:
        return QStringLiteral("« %1 » et « %2 » ont moins de deux longueurs d'onde en commun").arg(nomA, nomB);
    case Refus::longueurHorsCourbe:
        if (!std::isfinite(r.valeurRefus)) return QStringLiteral("une longueur d'onde n'est pas un nombre");
        return QStringLiteral("%1 nm est hors de la courbe (%2)").arg(nm(r.valeurRefus), etendue(r.debutCourbe, r.finCourbe));
    case Refus::aucuneLongueur: return QStringLiteral("aucune longueur d'onde n'a été donnée");
    case Refus::fenetreInvalide:
        return QStringLiteral("la fenêtre doit être un nombre impair de points, de 3 à %1").arg(largeurLissageMax);
    case Refus::fenetreTropLarge:
        // For this refusal valeurRefus carries the curve's point count, formatted with its
        // singular or plural.
        return QStringLiteral("la fenêtre (%1 points) est plus large que la courbe (%2)")
            .arg(d.largeur)
            .arg(points(static_cast<int>(r.valeurRefus), QStringLiteral("point"), QStringLiteral("points")));
    case Refus::degreInvalide:
        return QStringLiteral("le degré va de 0 à %1 et reste inférieur à la fenêtre").arg(degreGlissantMax);
    case Refus::aucunPointDansLaVue: return QStringLiteral("aucun point de la courbe n'est dans la vue");
    case Refus::maximumTropPetit:
        return QStringLiteral("son maximum dans la vue (%1) est trop petit pour diviser par lui").arg(nombre(r.valeurRefus));
    case Refus::intervalleVide: return QStringLiteral("les deux longueurs d'onde doivent être différentes");
    // No text here: aire, the only caller facing this refusal, builds its own sentence with both
    // ranges.
    case Refus::intervalleHorsCourbe: break;
    }
    return {};
}

QStringList remarques(const TBilanOperation& b, const TDemandeOperation& d, const QString& nomB)
{
    QStringList r;
    // One sentence per non-zero count, so an operation with nothing dropped gets no note.
    if (b.nonFinis > 0)
        r << points(b.nonFinis, QStringLiteral("point sans valeur numérique a été laissé de côté"),
                    QStringLiteral("points sans valeur numérique ont été laissés de côté"));
    if (b.horsCommun > 0)
        r << points(b.horsCommun, QStringLiteral("point hors de « %1 » a été laissé de côté").arg(nomB),
                    QStringLiteral("points hors de « %1 » ont été laissés de côté").arg(nomB))
                 + QStringLiteral(" : le résultat va %1").arg(etendue(b.debutCommun, b.finCommun));
    if (b.diviseursNuls > 0)
        r << points(b.diviseursNuls, QStringLiteral("point où « %1 » est presque nulle a été laissé de côté").arg(nomB),
                    QStringLiteral("points où « %1 » est presque nulle ont été laissés de côté").arg(nomB))
                 + QStringLiteral(" (moins de %1 en valeur absolue)").arg(nombre(diviseurMinimal));
    if (b.nonLisses > 0)
        r << points(b.nonLisses, QStringLiteral("point n'a pas pu être lissé et reste tel quel"),
                    QStringLiteral("points n'ont pas pu être lissés et restent tels quels"));
    if (d.operation == TOperation::ligneDeBase) {
        static const QStringList formes = {QStringLiteral("une constante"), QStringLiteral("une droite"),
                                           QStringLiteral("un polynôme de degré 2"), QStringLiteral("un polynôme de degré 3")};
        // QStringList::value returns an empty string for a degree outside 0 to 3.
        r << QStringLiteral("la ligne de base retirée est %1").arg(formes.value(b.degre));
    }
    if (d.operation == TOperation::normalisation)
        r << QStringLiteral("divisée par %1, son maximum dans la vue (à %2 nm)").arg(nombre(b.diviseur), nm(b.lambdaDiviseur));
    return r;
}

// Taken by value so sorting and removing exact duplicates do not touch the request.
QString listeLongueurs(std::vector<double> lambdas)
{
    std::sort(lambdas.begin(), lambdas.end());
    lambdas.erase(std::unique(lambdas.begin(), lambdas.end()), lambdas.end());
    QStringList textes;
    for (double l : lambdas) textes << nm(l);
    return textes.join(QStringLiteral(" ; "));
}

QString nomResultat(const TDemandeOperation& d, const QString& nomA, const QString& nomB)
{
    switch (d.operation) {
    case TOperation::difference: return QStringLiteral("%1 − %2").arg(nomA, nomB);
    case TOperation::rapport: return QStringLiteral("%1 / %2").arg(nomA, nomB);
    case TOperation::ligneDeBase:
        return QStringLiteral("%1 − ligne de base (%2 nm)").arg(nomA, listeLongueurs(d.lambdas));
    // SG names Savitzky-Golay; the window width and degree follow.
    case TOperation::lissage: return QStringLiteral("%1 lissée (SG %2, %3)").arg(nomA).arg(d.largeur).arg(d.degre);
    case TOperation::normalisation: return QStringLiteral("%1 normalisée").arg(nomA);
    // The area never builds a new curve, so it falls through to the curve's own name.
    case TOperation::aire: break;
    }
    return nomA;
}

TResultatCourbe calcule(const TDemandeOperation& d, const TCourbe& a, const TCourbe& b)
{
    switch (d.operation) {
    case TOperation::difference: return difference(a, b);
    case TOperation::rapport: return rapport(a, b);
    case TOperation::ligneDeBase: return retireLigneDeBase(a, d.lambdas);
    case TOperation::lissage: return lisseSavitzkyGolay(a, d.largeur, d.degre);
    case TOperation::normalisation: return normalise(a, d.debut, d.fin);
    // appliqueOperation handles the area before calling here; this returns an empty result for it.
    case TOperation::aire: break;
    }
    return {};
}

Tdonnees donnees(const TCourbe& c, const QString& nom)
{
    Tdonnees t;
    // Points past tailleVecteur are dropped, as the fixed vectors of Tdonnees hold no more.
    const std::size_t n = std::min(c.lambda.size(), static_cast<std::size_t>(tailleVecteur));
    for (std::size_t k = 0; k < n; ++k) {
        t.X[k] = c.lambda[k];
        t.A[k] = c.valeur[k];
        // Transmittance as 10 to the minus absorbance: A = 1 gives 0.1, A = 0 gives 1.
        t.T[k] = std::pow(10.0, -c.valeur[k]);
    }
    t.nombre = static_cast<int>(n);
    t.nom = nom;
    return t;
}

TIssueOperation aire(const TDemandeOperation& d, const TCourbe& a, const QString& nomA)
{
    TIssueOperation issue;
    const TAire r = aireEntre(a, d.debut, d.fin);
    // An empty optional is a refusal; its reason decides the message.
    if (!r.aire) {
        TResultatCourbe refus;
        refus.refus = r.refus;
        const QString pourquoi = r.refus == Refus::intervalleHorsCourbe
                                     ? QStringLiteral("l'intervalle %1 dépasse la courbe (%2)")
                                           .arg(etendue(r.debut, r.fin), etendue(r.debutCourbe, r.finCourbe))
                                     : raison(refus, d, nomA, {});
        issue.texte = QStringLiteral("Aire impossible : %1.").arg(pourquoi);
        return issue;
    }
    issue.reussie = true;
    issue.nom = nomA;
    issue.texte = QStringLiteral("Aire sous « %1 » %2 : %3 A·nm").arg(nomA, etendue(r.debut, r.fin), quatreChiffres(*r.aire));
    TBilanOperation b;
    // Only the count of non-finite points applies to an area; the rest of the tally stays zero, so
    // remarques adds just that note.
    b.nonFinis = r.nonFinis;
    issue.remarques = remarques(b, d, {});
    return issue;
}

} // namespace

QString nomCompletCourbe(const Tgraphe& graphe, int indice)
{
    if (indice == TPointLu::courante) return QStringLiteral("Courbe courante");
    if (indice < 0 || indice >= static_cast<int>(graphe.listeDonnees.size())) return {};
    const QString& nom = graphe.listeDonnees[static_cast<std::size_t>(indice)].nom;
    // An unnamed kept curve is named by its 1-based position: index 0 gives "Courbe 1".
    return nom.isEmpty() ? QStringLiteral("Courbe %1").arg(indice + 1) : nom;
}

std::vector<TCourbeGraphe> courbesDuGraphe(const Tgraphe& graphe)
{
    std::vector<TCourbeGraphe> c;
    // The current curve is offered only when it has points and the graph's dataSaved flag is
    // false.
    if (graphe.nbrePoints > 0 && !graphe.dataSaved)
        c.push_back({TPointLu::courante, nomCompletCourbe(graphe, TPointLu::courante)});
    for (int i = 0; i < static_cast<int>(graphe.listeDonnees.size()); ++i) c.push_back({i, nomCompletCourbe(graphe, i)});
    return c;
}

TCourbe courbeDuGraphe(const Tgraphe& graphe, int indice)
{
    TCourbe c;
    const auto copie = [&c](const Tvecteur& x, const Tvecteur& a, int n) {
        n = std::clamp(n, 0, tailleVecteur);
        c.lambda.assign(x.begin(), x.begin() + n);
        c.valeur.assign(a.begin(), a.begin() + n);
    };
    if (indice == TPointLu::courante)
        copie(graphe.mondeX->valeur, graphe.mondeAbs->valeur, graphe.nbrePoints);
    else if (indice >= 0 && indice < static_cast<int>(graphe.listeDonnees.size()))
        copie(graphe.listeDonnees[static_cast<std::size_t>(indice)].X, graphe.listeDonnees[static_cast<std::size_t>(indice)].A,
              graphe.listeDonnees[static_cast<std::size_t>(indice)].nombre);
    // Any other index gives an empty curve, which the maths functions then refuse.
    return c;
}

TIssueOperation appliqueOperation(Tgraphe& graphe, const TDemandeOperation& d)
{
    const QString nomA = nomCompletCourbe(graphe, d.courbe);
    const TCourbe a = courbeDuGraphe(graphe, d.courbe);
    // The area needs one curve and adds none, so it returns before any second curve is read.
    if (d.operation == TOperation::aire) return aire(d, a, nomA);
    const bool deux = d.operation == TOperation::difference || d.operation == TOperation::rapport;
    const QString nomB = deux ? nomCompletCourbe(graphe, d.autre) : QString();
    // A second curve is read only for difference and ratio; other operations get an empty one.
    const TResultatCourbe r = calcule(d, a, deux ? courbeDuGraphe(graphe, d.autre) : TCourbe{});
    TIssueOperation issue;
    if (!r.reussi()) {
        issue.texte = QStringLiteral("%1 impossible : %2.").arg(nomOperation(d.operation), raison(r, d, nomA, nomB));
        return issue;
    }
    issue.reussie = true;
    issue.nom = nomResultat(d, nomA, nomB);
    issue.remarques = remarques(r.bilan, d, nomB);
    // The new curve is named before it is stored, so the message and the kept curve carry the same
    // name.
    graphe.AjouteReference(donnees(*r.courbe, issue.nom));
    issue.texte = QStringLiteral("« %1 » a été ajoutée aux courbes conservées.").arg(issue.nom);
    return issue;
}

QString libelleOperation(TOperation operation)
{
    switch (operation) {
    // An ellipsis marks the entries that ask for more input before running; normalisation runs at
    // once.
    case TOperation::difference: return QStringLiteral("Différence avec…");
    case TOperation::rapport: return QStringLiteral("Rapport avec…");
    case TOperation::ligneDeBase: return QStringLiteral("Ligne de base…");
    case TOperation::lissage: return QStringLiteral("Lisser…");
    case TOperation::normalisation: return QStringLiteral("Normaliser");
    case TOperation::aire: return QStringLiteral("Aire entre…");
    }
    return {};
}

std::optional<QString> nomNettoye(const QString& nom)
{
    QString propre;
    // Control characters and Unicode line or paragraph separators become spaces, so a pasted name
    // keeps to one line.
    for (const QChar c : nom) propre += c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                                                c == QChar::ParagraphSeparator
                                            ? QChar(u' ')
                                            : c;
    // simplified trims and collapses whitespace runs: "a\n\tb " becomes "a b"; a name of blanks
    // alone ends empty and is refused.
    propre = propre.simplified();
    if (propre.isEmpty()) return std::nullopt;
    return propre;
}

bool renommeCourbe(Tgraphe& graphe, int indice, const QString& nom)
{
    const std::optional<QString> propre = nomNettoye(nom);
    // Only kept curves can be renamed: the current curve's index, -1, is refused like any
    // out-of-range index.
    if (!propre || indice < 0 || indice >= static_cast<int>(graphe.listeDonnees.size())) return false;
    graphe.listeDonnees[static_cast<std::size_t>(indice)].nom = *propre;
    return true;
}
