/*
 * Keeps a calibration's settings, standards and unknowns, refits the line through the complete
 * standards after each change, and turns the result into text for a screen reader, TAB-separated
 * rows or a CSV file that lis reads back. Every change goes through modifie, whether it comes from
 * ajouteEtalon, ajouteInconnue, lis, or a caller that edits fields and then calls modifie. modifie
 * refits before it emits change, so listeners always see the new fit. lignes writes one layout:
 * settings as key/value lines, then the Étalons, Inconnues and Ajustement sections, each after a
 * blank line and followed by a title row. lis parses that layout into a TLu and copies it into the
 * series only when every line was read.
 */
#include "etalonnage/TSerieEtalonnage.h"

#include "common/ArrondiErreur.h"
#include "common/Conversions.h"
#include "import/Champs.h"

#include <QStringList>

#include <cmath>
#include <string>

namespace {

// Every file must start with this line; lis rejects any text that does not.
const QString enteteFichier = QStringLiteral("Étalonnage Lumko");
// The section names are written alone on their line, and lis switches sections when it meets one.
const QString sectionEtalons = QStringLiteral("Étalons");
const QString sectionInconnues = QStringLiteral("Inconnues");
const QString sectionAjustement = QStringLiteral("Ajustement");

// A text field that holds the separator, a quote or a line end goes between
// quotes, its quotes doubled.
QString champTexte(const QString& t, QChar separateur)
{
    // With ';' as separator, a name a;b becomes "a;b" and say "hi" becomes "say ""hi""". Other
    // fields are written as they are.
    if (!t.contains(separateur) && !t.contains(u'"') && !t.contains(u'\n')) return t;
    QString q = t;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QStringList champsDe(const QString& ligne)
{
    // The line is split as UTF-8 on ';' only, so the TAB form from tableau is not read back. The
    // views point into utf8, which lives until the function returns.
    const std::string utf8 = ligne.toStdString();
    std::vector<std::string_view> vues;
    champs::parSeparateur(utf8, ';', vues);
    QStringList champs;
    for (const std::string_view v : vues) {
        QString c = QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
        // A field wrapped in quotes loses them and its doubled quotes become single: "x""y" gives
        // x"y.
        if (c.size() >= 2 && c.startsWith(u'"') && c.endsWith(u'"'))
            c = c.mid(1, c.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        champs << c;
    }
    return champs;
}

} // namespace

TSerieEtalonnage::TSerieEtalonnage(QObject* parent) : QObject(parent) {}

void TSerieEtalonnage::modifie()
{
    // The fit is redone before the signal, so slots that read etalonnage() see the new line.
    recalcule();
    Q_EMIT change();
}

void TSerieEtalonnage::ajouteEtalon(const TEtalon& etalon)
{
    etalons.push_back(etalon);
    modifie();
}

void TSerieEtalonnage::ajouteInconnue(const TInconnue& inconnue)
{
    inconnues.push_back(inconnue);
    modifie();
}

void TSerieEtalonnage::recalcule()
{
    std::vector<double> c;
    std::vector<double> a;
    // A standard whose concentration or absorbance is not given yet waits.
    for (const TEtalon& e : etalons)
        if (std::isfinite(e.concentration) && std::isfinite(e.absorbance)) {
            c.push_back(e.concentration);
            a.push_back(e.absorbance);
        }
    etalonnage_ = etalonne(c, a, parOrigine);
}

TConcentration TSerieEtalonnage::concentration(const TInconnue& inconnue) const
{
    // The :: prefix calls the free function from Etalonnage.h, not this member of the same name.
    return ::concentration(etalonnage_, inconnue.absorbance, limiteLineaire);
}

QString TSerieEtalonnage::texteDroite(const QLocale& locale) const
{
    const TAjustement& d = etalonnage_.droite;
    if (!d.reussi)
        return QStringLiteral("Pas de droite d'étalonnage : %1").arg(QString::fromStdString(d.raison));
    // The slope's unit is L over the part of the unit name before '/': "mmol/L" gives "L/mmol" and
    // "mg/L" gives "L/mg".
    const QString parUnite = QStringLiteral("L/") + nomUnite(unite).section(u'/', 0, 0);
    QStringList t{QStringLiteral("Pente = %1 %2").arg(valeurEtErreur(d.parametres[0], d.erreurs[0], locale), parUnite)};
    // A fit through the origin has only a slope, so no intercept is read or written.
    if (!parOrigine)
        t << QStringLiteral("ordonnée à l'origine = %1").arg(valeurEtErreur(d.parametres[1], d.erreurs[1], locale));
    t << QStringLiteral("R² = %1").arg(nombreFixe(d.r2, 5, locale));
    // For mg/L, tailleMolaire gives 0. The ε part is added only when epsilonMolaire returns a
    // finite value.
    const TEpsilon eps = epsilonMolaire(etalonnage_, chemin, tailleMolaire(unite));
    if (std::isfinite(eps.valeur))
        t << QStringLiteral("ε = %1 L·mol⁻¹·cm⁻¹").arg(valeurEtErreur(eps.valeur, eps.erreur, locale));
    return t.join(QStringLiteral(" ; ")) + QStringLiteral(" (%1 étalons)").arg(etalonnage_.etalons);
}

QString TSerieEtalonnage::texteInconnue(std::size_t i, const QLocale& locale) const
{
    // An index past the end gives an empty text.
    if (i >= inconnues.size()) return {};
    const TInconnue& inc = inconnues[i];
    const QString debut = QStringLiteral("%1 : A = %2 → ").arg(inc.nom, nombreFixe(inc.absorbance, 3, locale));
    const TConcentration c = concentration(inc);
    if (!c.reussie) return debut + QStringLiteral("pas de concentration (%1)").arg(QString::fromStdString(c.raison));
    QString t = debut + QStringLiteral("c = %1 %2").arg(valeurEtErreur(c.valeur, c.demiIntervalle, locale), nomUnite(unite));
    // Both warnings can appear together after the concentration.
    if (c.horsEtalons) t += QStringLiteral(" ; hors de la gamme des étalons");
    if (c.horsLinearite)
        t += QStringLiteral(" ; au-dessus du domaine linéaire (A > %1)").arg(nombreSaisi(limiteLineaire, locale));
    return t;
}

QString TSerieEtalonnage::lignes(QChar s, const QLocale& locale) const
{
    // Numbers are written in the given locale, so a French locale writes ','. lis accepts ',' or
    // '.'.
    const auto n = [&](double v) { return nombreSaisi(v, locale); };
    const QString u = nomUnite(unite);
    QStringList l{enteteFichier,
                  QStringLiteral("λ (nm)") + s + QString::number(lambda),
                  QStringLiteral("Unité") + s + u,
                  QStringLiteral("Chemin optique (cm)") + s + n(chemin),
                  QStringLiteral("Par l'origine") + s + (parOrigine ? QStringLiteral("oui") : QStringLiteral("non")),
                  QStringLiteral("Limite linéaire") + s + n(limiteLineaire),
                  QString(),
                  sectionEtalons,
                  QStringLiteral("Concentration (%1)").arg(u) + s + QStringLiteral("Absorbance") + s
                      + QStringLiteral("Origine")};
    for (const TEtalon& e : etalons) l << n(e.concentration) + s + n(e.absorbance) + s + champTexte(e.origine, s);
    l << QString() << sectionInconnues
      << QStringLiteral("Nom") + s + QStringLiteral("Absorbance") + s + QStringLiteral("Concentration (%1)").arg(u) + s
             + QStringLiteral("± (95 %)");
    for (const TInconnue& i : inconnues) {
        const TConcentration c = concentration(i);
        // When the concentration fails, the last two columns stay empty. lis reads only the name
        // and the absorbance, and the concentration is worked out again.
        l << champTexte(i.nom, s) + s + n(i.absorbance) + s + (c.reussie ? n(c.valeur) : QString()) + s
                 + (c.reussie ? n(c.demiIntervalle) : QString());
    }
    const TAjustement& d = etalonnage_.droite;
    // The Ajustement section is written only for a successful fit. lis skips its lines.
    if (d.reussi) {
        l << QString() << sectionAjustement << QStringLiteral("Pente") + s + n(d.parametres[0]) + s + n(d.erreurs[0]);
        if (!parOrigine) l << QStringLiteral("Ordonnée à l'origine") + s + n(d.parametres[1]) + s + n(d.erreurs[1]);
        l << QStringLiteral("R²") + s + n(d.r2);
        const TEpsilon eps = epsilonMolaire(etalonnage_, chemin, tailleMolaire(unite));
        if (std::isfinite(eps.valeur)) l << QStringLiteral("ε (L·mol⁻¹·cm⁻¹)") + s + n(eps.valeur) + s + n(eps.erreur);
    }
    // Lines end in CR LF. lis splits on LF and trims each line, which drops the CR.
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString TSerieEtalonnage::tableau(const QLocale& locale) const
{
    return lignes(u'\t', locale);
}

QString TSerieEtalonnage::versCsv(const QLocale& locale) const
{
    return lignes(u';', locale);
}

namespace {

// These defaults match the series' own defaults. A file without a setting line therefore gets the
// default, not the value the series had before.
struct TLu {
    int lambda = 500;
    TUnite unite = TUnite::mmolL;
    double chemin = 1;
    bool parOrigine = false;
    double limite = 1.5;
    std::vector<TEtalon> etalons;
    std::vector<TInconnue> inconnues;
};

// A number typed with "," or ".", or why not.
bool nombreLu(const QString& texte, int numeroLigne, double& valeur, QString& erreur)
{
    const std::optional<double> v = texteVersReelLu(texte.trimmed());
    if (v && std::isfinite(*v)) {
        valeur = *v;
        return true;
    }
    erreur = QStringLiteral("ligne %1 : « %2 » n'est pas un nombre").arg(numeroLigne).arg(texte);
    return false;
}

// An empty cell is a value not given yet.
bool nombreOuVide(const QString& texte, int numeroLigne, double& valeur, QString& erreur)
{
    // An empty cell becomes NaN, so the standard waits outside the fit instead of failing the
    // read.
    if (texte.trimmed().isEmpty()) {
        valeur = TAjustement::nan;
        return true;
    }
    return nombreLu(texte, numeroLigne, valeur, erreur);
}

// One line of the settings block; false with erreur set when it is wrong.
bool lisReglage(const QStringList& c, int numero, TLu& lu, QString& erreur)
{
    // A line with fewer fields reads the missing ones as empty, so a short line does not go out of
    // range.
    const QString cle = c.value(0);
    const QString valeur = c.value(1);
    double v = 0;
    if (cle == QStringLiteral("Unité")) {
        if (uniteDeNom(valeur, lu.unite)) return true;
        erreur = QStringLiteral("ligne %1 : unité inconnue « %2 »").arg(numero).arg(valeur);
        return false;
    }
    if (cle == QStringLiteral("Par l'origine")) {
        // Any value other than "oui" turns the setting off.
        lu.parOrigine = valeur.trimmed() == QStringLiteral("oui");
        return true;
    }
    const bool estNombre = cle == QStringLiteral("λ (nm)") || cle == QStringLiteral("Chemin optique (cm)")
                           || cle == QStringLiteral("Limite linéaire");
    // Unknown keys are skipped, so lines this code does not know do not stop the read.
    if (!estNombre) return true;
    if (!nombreLu(valeur, numero, v, erreur)) return false;
    // λ is rounded to the nearest integer: 532.6 gives 533.
    if (cle == QStringLiteral("λ (nm)")) lu.lambda = static_cast<int>(std::lround(v));
    else if (cle == QStringLiteral("Chemin optique (cm)")) lu.chemin = v;
    else lu.limite = v;
    return true;
}

} // namespace

QString TSerieEtalonnage::lis(const QString& csv)
{
    QStringList lignes = csv.split(u'\n');
    // A byte order mark left before the title would make the title comparison fail, so it is
    // removed first.
    if (!lignes.isEmpty() && lignes.first().startsWith(QChar(0xFEFF))) lignes.first().remove(0, 1);
    if (lignes.isEmpty() || lignes.first().trimmed() != enteteFichier)
        return QStringLiteral("ce fichier n'est pas un étalonnage de Lumko");
    TLu lu;
    QString section;
    bool entete = false;
    QString erreur;
    for (int k = 1; k < lignes.size(); ++k) {
        const QString ligne = lignes[k].trimmed();
        const int numero = k + 1;
        if (ligne.isEmpty()) continue;
        if (ligne == sectionEtalons || ligne == sectionInconnues || ligne == sectionAjustement) {
            section = ligne;
            entete = true;
            continue;
        }
        // The first non-empty line after a section title is the column-title row and is skipped.
        if (entete) {  // the columns' titles
            entete = false;
            continue;
        }
        const QStringList c = champsDe(ligne);
        // Lines before any section title are settings.
        if (section.isEmpty()) {
            if (!lisReglage(c, numero, lu, erreur)) return erreur;
        } else if (section == sectionEtalons) {
            TEtalon e;
            if (!nombreOuVide(c.value(0), numero, e.concentration, erreur)
                || !nombreOuVide(c.value(1), numero, e.absorbance, erreur))
                return erreur;
            e.origine = c.value(2);
            lu.etalons.push_back(e);
        } else if (section == sectionInconnues) {
            TInconnue i;
            i.nom = c.value(0);
            // Unlike a standard's values, an unknown's absorbance must be given: an empty cell is
            // an error.
            if (!nombreLu(c.value(1), numero, i.absorbance, erreur)) return erreur;
            lu.inconnues.push_back(i);
        }
    }
    // The series is changed only here, after the whole text was read, so an error above leaves it
    // untouched.
    lambda = lu.lambda;
    unite = lu.unite;
    chemin = lu.chemin;
    parOrigine = lu.parOrigine;
    limiteLineaire = lu.limite;
    etalons = std::move(lu.etalons);
    inconnues = std::move(lu.inconnues);
    // modifie refits with the new settings and emits change once.
    modifie();
    return {};
}
