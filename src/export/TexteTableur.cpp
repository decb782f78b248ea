/*
 * Builds the lines and bytes of a spreadsheet text file from curves, a header and a locale.
 * Spectra go through grille and grilleCommune: when every curve fits one merged column of
 * wavelengths, tableGrille writes one λ column and a column per curve; otherwise tablePaires gives
 * each curve its own λ and A columns. A kinetics run goes through rangeesRun, which puts the
 * markers among the readings by time. Each cell passes through celluleTableur and each number
 * through nombreTableur, using the separators TFormatTableur::de picks so the column separator
 * never matches the decimal one.
 */
#include "export/TexteTableur.h"

#include "export/TContexteExport.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Wavelengths closer than this are one: a curve read from a file may carry
// 400.0000001 where a scan has 400.
constexpr double toleranceGrille = 1e-6;

// Absolute tolerance, used as the equality of std::unique and std::adjacent_find; it is not
// transitive, so a run of close values can span more than the tolerance.
bool meme(double a, double b)
{
    return std::abs(a - b) <= toleranceGrille;
}

// Non-finite abscissae are dropped before sorting, since NaN has no order; repeats are kept so
// grilleCommune can detect them.
std::vector<double> abscissesTriees(const TCourbeTableur& c)
{
    std::vector<double> x;
    for (const double v : c.x)
        if (std::isfinite(v)) x.push_back(v);
    std::sort(x.begin(), x.end());
    return x;
}

// Every wavelength of the curves, increasing, each once.
std::vector<double> grille(const std::vector<TCourbeTableur>& courbes)
{
    std::vector<double> g;
    for (const TCourbeTableur& c : courbes) {
        const std::vector<double> x = abscissesTriees(c);
        g.insert(g.end(), x.begin(), x.end());
    }
    std::sort(g.begin(), g.end());
    // std::unique compares each value with the last one kept: 400, 400.0000005, 400.0000012 keeps
    // 400 and 400.0000012.
    g.erase(std::unique(g.begin(), g.end(), meme), g.end());
    return g;
}

std::size_t placeDans(const std::vector<double>& g, double x)
{
    // Searching from x minus the tolerance lands on the grid entry close to x rather than just
    // after it: g = {400, 401}, x = 400.0000001 gives index 0.
    return static_cast<std::size_t>(std::lower_bound(g.begin(), g.end(), x - toleranceGrille) - g.begin());
}

QString ligne(const QStringList& cellules, QChar separateur)
{
    QStringList l;
    // Each cell is quoted as needed before joining, so a name holding the separator stays one
    // cell.
    for (const QString& c : cellules) l << celluleTableur(c, separateur);
    return l.join(separateur);
}

// The header block and the empty line under it.
QStringList entete(const TEnteteTableur& e, const QStringList& noms, const QLocale& locale, QChar s)
{
    QStringList lignes{ligne({e.titre}, s), ligne({QStringLiteral("Date"), texteDateHeure(e.moment, locale)}, s)};
    for (const auto& [nom, valeur] : e.reglages) lignes << ligne({nom, valeur}, s);
    // Only the spectra pass names; a run passes an empty list and gets no "Courbes" row.
    if (!noms.isEmpty()) lignes << ligne(QStringList{QStringLiteral("Courbes")} + noms, s);
    // The empty string becomes the blank line between header and table.
    lignes << QString();
    return lignes;
}

QStringList noms(const std::vector<TCourbeTableur>& courbes)
{
    QStringList n;
    for (const TCourbeTableur& c : courbes) n << c.nom;
    return n;
}

const QString colonneLambda = QStringLiteral("λ (nm)");

QStringList tableGrille(const std::vector<TCourbeTableur>& courbes, const TFormatTableur& f)
{
    const std::vector<double> g = grille(courbes);
    std::vector<QStringList> colonnes;
    for (const TCourbeTableur& c : courbes) {
        // Cells start empty, so a wavelength where this curve has no point stays an empty cell.
        QStringList colonne(static_cast<qsizetype>(g.size()));
        // Only indices present in both x and a are read; a longer vector's tail is ignored.
        for (std::size_t k = 0; k < std::min(c.x.size(), c.a.size()); ++k)
            if (std::isfinite(c.x[k])) colonne[static_cast<qsizetype>(placeDans(g, c.x[k]))] = nombreTableur(c.a[k], f);
        colonnes.push_back(colonne);
    }
    QStringList lignes{ligne(QStringList{colonneLambda} + noms(courbes), f.separateur)};
    for (std::size_t k = 0; k < g.size(); ++k) {
        QStringList cellules{nombreTableur(g[k], f)};
        // Every column was sized to the grid, so index k is valid in each.
        for (const QStringList& colonne : colonnes) cellules << colonne[static_cast<qsizetype>(k)];
        lignes << ligne(cellules, f.separateur);
    }
    return lignes;
}

QStringList tablePaires(const std::vector<TCourbeTableur>& courbes, const TFormatTableur& f)
{
    std::vector<std::vector<std::pair<double, double>>> points;
    QStringList titres;
    // The number of body rows is the longest curve's count of kept points; shorter curves get two
    // empty cells per missing row.
    std::size_t rangees = 0;
    for (const TCourbeTableur& c : courbes) {
        std::vector<std::pair<double, double>> p;
        for (std::size_t k = 0; k < std::min(c.x.size(), c.a.size()); ++k)
            if (std::isfinite(c.x[k])) p.emplace_back(c.x[k], c.a[k]);
        rangees = std::max(rangees, p.size());
        points.push_back(std::move(p));
        // Two titles per curve, λ then its name, matching the two cells each row writes for it.
        titres << colonneLambda << c.nom;
    }
    QStringList lignes{ligne(titres, f.separateur)};
    for (std::size_t k = 0; k < rangees; ++k) {
        QStringList cellules;
        for (const auto& p : points) {
            if (k < p.size())
                cellules << nombreTableur(p[k].first, f) << nombreTableur(p[k].second, f);
            else
                cellules << QString() << QString();
        }
        lignes << ligne(cellules, f.separateur);
    }
    return lignes;
}

// A row of the run: its time, its absorbance (empty on a marker's own row)
// and the markers' texts.
struct TRangeeRun {
    // The absorbance is stored already formatted, so a marker's own row can hold an empty cell
    // there.
    double t = 0;
    QString a;
    QStringList reperes;
};

// A marker the user left without text is still a marker: it must show.
QString texteRepere(const QString& texte)
{
    return texte.isEmpty() ? QStringLiteral("(sans texte)") : texte;
}

// Each marker onto the reading of its time; the others, in time order, on
// rows of their own, those of one time together.
std::vector<TRangeeRun> placeReperes(std::vector<TRangeeRun>& points, std::vector<TRepereTableur> reperes)
{
    // stable_sort keeps markers of equal time in their given order, which is the order their texts
    // are joined in.
    std::stable_sort(reperes.begin(), reperes.end(), [](const auto& a, const auto& b) { return a.t < b.t; });
    std::vector<TRangeeRun> seuls;
    for (const TRepereTableur& r : reperes) {
        if (!std::isfinite(r.t)) continue;
        // Linear search per marker; the first reading close to its time takes it. points is
        // changed in place through the reference.
        const auto p = std::find_if(points.begin(), points.end(), [&r](const TRangeeRun& x) { return meme(x.t, r.t); });
        if (p != points.end())
            p->reperes << texteRepere(r.texte);
        else if (!seuls.empty() && meme(seuls.back().t, r.t))
            seuls.back().reperes << texteRepere(r.texte);
        else
            seuls.push_back({r.t, QString(), {texteRepere(r.texte)}});
    }
    return seuls;
}

std::vector<TRangeeRun> rangeesRun(const TCourbeTableur& run, const std::vector<TRepereTableur>& reperes,
                                   const TFormatTableur& f)
{
    std::vector<TRangeeRun> points;
    for (std::size_t k = 0; k < std::min(run.x.size(), run.a.size()); ++k)
        if (std::isfinite(run.x[k])) points.push_back({run.x[k], nombreTableur(run.a[k], f), {}});
    // After this call points carries the markers that matched a reading; seuls holds the rest, in
    // time order.
    const std::vector<TRangeeRun> seuls = placeReperes(points, reperes);
    // The readings come in time order: a marker's own row goes before the
    // first reading after it.
    std::vector<TRangeeRun> rangees;
    auto s = seuls.begin();
    for (const TRangeeRun& p : points) {
        // Merge of two time-ordered lists: readings at 0, 10, 20 and a lone marker at 15 give rows
        // 0, 10, 15, 20.
        for (; s != seuls.end() && s->t < p.t; ++s) rangees.push_back(*s);
        rangees.push_back(p);
    }
    // Lone markers later than every reading go at the end: a marker at 30 follows the row at 20.
    rangees.insert(rangees.end(), s, seuls.end());
    return rangees;
}

} // namespace

TFormatTableur TFormatTableur::de(const QLocale& locale)
{
    const QString decimale = locale.decimalPoint();
    // A French locale, whose decimal point is ",", gets ";" as column separator; "." gets ",".
    return {decimale, decimale == QStringLiteral(",") ? u';' : u','};
}

// True for an empty list, and for curves that are all empty, since those are skipped.
bool grilleCommune(const std::vector<TCourbeTableur>& courbes)
{
    const std::vector<double> g = grille(courbes);
    for (const TCourbeTableur& c : courbes) {
        const std::vector<double> x = abscissesTriees(c);
        if (x.empty()) continue;
        // Two abscissae of one curve close enough to share a grid row would fight over one cell.
        if (std::adjacent_find(x.begin(), x.end(), meme) != x.end()) return false;
        const std::size_t debut = placeDans(g, x.front());
        const auto fin =
            static_cast<std::size_t>(std::upper_bound(g.begin(), g.end(), x.back() + toleranceGrille) - g.begin());
        // The grid entries from a curve's first to its last abscissa must all be its own: A at
        // 400, 401, 402 and B at 400, 402 make the grid 400, 401, 402; B spans 3 entries with 2
        // points, so false.
        if (fin - debut != x.size()) return false;
    }
    return true;
}

QStringList lignesTableurSpectres(const std::vector<TCourbeTableur>& courbes, const TEnteteTableur& e,
                                  const QLocale& locale)
{
    const TFormatTableur f = TFormatTableur::de(locale);
    // The header lists every curve's name whichever table layout follows.
    return entete(e, noms(courbes), locale, f.separateur) +
           (grilleCommune(courbes) ? tableGrille(courbes, f) : tablePaires(courbes, f));
}

QStringList lignesTableurCinetique(const TCourbeTableur& run, const std::vector<TRepereTableur>& reperes,
                                   const TEnteteTableur& e, const QLocale& locale)
{
    const TFormatTableur f = TFormatTableur::de(locale);
    QStringList lignes = entete(e, {}, locale, f.separateur);
    lignes << ligne({QStringLiteral("t (s)"), QStringLiteral("A"), QStringLiteral("Repère")}, f.separateur);
    for (const TRangeeRun& r : rangeesRun(run, reperes, f))
        lignes << ligne({nombreTableur(r.t, f), r.a, r.reperes.join(QStringLiteral(" / "))}, f.separateur);
    return lignes;
}

std::vector<std::pair<QString, QString>> reglagesSpectre(int debut, int fin, const QString& vitesse,
                                                         std::optional<std::pair<int, int>> blanc)
{
    const auto plage = [](int a, int b) { return QStringLiteral("%1 à %2 nm").arg(a).arg(b); };
    std::vector<std::pair<QString, QString>> r{{QStringLiteral("Plage"), plage(debut, fin)}};
    // An empty speed text means no speed row.
    if (!vitesse.isEmpty()) r.emplace_back(QStringLiteral("Vitesse"), vitesse);
    if (blanc) r.emplace_back(QStringLiteral("Blanc"), plage(blanc->first, blanc->second));
    return r;
}

std::vector<std::pair<QString, QString>> reglagesCinetique(int lambda, int pas, const QString& debut)
{
    std::vector<std::pair<QString, QString>> r;
    // Zero or negative values are left out as unknown.
    if (lambda > 0) r.emplace_back(QStringLiteral("Longueur d'onde"), QStringLiteral("%1 nm").arg(lambda));
    if (pas > 0) r.emplace_back(QStringLiteral("Pas de temps"), QStringLiteral("%1 s").arg(pas));
    if (!debut.isEmpty()) r.emplace_back(QStringLiteral("Début de la mesure"), debut);
    return r;
}

QString celluleTableur(const QString& texte, QChar separateur)
{
    const bool guillemets = texte.contains(separateur) || texte.contains(u'"') || texte.contains(u'\n') ||
                            texte.contains(u'\r');
    if (!guillemets) return texte;
    QString double_ = texte;
    // a"b becomes "a""b" once the surrounding quotes are added.
    double_.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + double_ + u'"';
}

QString nombreTableur(double valeur, const TFormatTableur& format)
{
    // NaN and infinities become empty cells rather than text a spreadsheet would not read as a
    // number.
    if (!std::isfinite(valeur)) return {};
    // QString::number ignores the locale, writing "." and "e", so only the point needs replacing:
    // 1234.5 under "," gives "1234,5".
    QString texte = QString::number(valeur, 'g', 10);
    texte.replace(u'.', format.decimale);
    return texte;
}

QByteArray octetsTableur(const QStringList& lignes)
{
    // The three bytes are the UTF-8 byte-order mark, placed before the encoded text.
    return QByteArray("\xEF\xBB\xBF") + texteLignes(lignes).toUtf8();
}

QString avecExtensionCsv(const QString& chemin)
{
    // QFileInfo takes the suffix from the file name alone: "mesure" becomes "mesure.csv",
    // "mesure.txt" is kept.
    return QFileInfo(chemin).suffix().isEmpty() ? chemin + QStringLiteral(".csv") : chemin;
}
