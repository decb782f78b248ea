/*
 * Turns a JCAMP-DX block's data table into points. lisParametres reads the factors, bounds, step
 * and count first; lisXydata then decodes an (X++(Y..Y)) table through TDecodeurAsdf and sets each
 * X from FIRSTX and the value's index, while lisGroupes reads tables of explicit groups. Both
 * multiply by XFACTOR and YFACTOR, count missing values instead of keeping them, and check
 * NPOINTS, FIRSTX and LASTX against what was read, giving the first mismatch with its line.
 */
#include "import/TableauxJcamp.h"

#include "import/LectureCommune.h"
#include "import/Nombres.h"
#include "import/TDecodeurAsdf.h"
#include "import/TLignesEnregistrement.h"
#include "import/Texte.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// An absent label is no error and leaves v as it was; a present one must read as a finite number.
std::optional<TErreurLecture> reelDe(const TBlocJcamp& bloc, const char* etiquette, std::optional<double>& v)
{
    const TEnregistrementJcamp* e = bloc.cherche(etiquette);
    if (!e) return std::nullopt;
    v = nombres::reel(e->valeur());
    if (!v)
        return TErreurLecture{e->ligne, std::string("valeur illisible pour ##") + etiquette +
                                            "= : " + texte::affichable(e->valeur())};
    return std::nullopt;
}

std::optional<TErreurLecture> nombrePoints(const TBlocJcamp& bloc, TParametresJcamp& p)
{
    std::optional<double> n;
    if (const auto e = reelDe(bloc, "NPOINTS", n)) return e;
    if (!n) return std::nullopt;
    p.ligneNPoints = bloc.cherche("NPOINTS")->ligne;
    // Negative or fractional counts are refused: "100.5" is no count.
    if (*n < 0 || *n != std::floor(*n))
        return TErreurLecture{p.ligneNPoints, "##NPOINTS= n'est pas un nombre de points : " + nombres::texte(*n)};
    // Compared as a double before the cast, so a huge count cannot overflow it.
    if (*n > static_cast<double>(lecture::pointsMax)) return TErreurLecture{p.ligneNPoints, messageTropDePoints()};
    p.nPoints = static_cast<std::uint64_t>(*n);
    return std::nullopt;
}

// How far a line's abscissa may be from where the steps put it: half a
// step, or half a unit of ##XFACTOR= for abscissae written rounded.
double tolerance(double delta, double facteurX, double x)
{
    // With a step of 2, XFACTOR 1 and x = 400: 0.5 × 2 + 0.0004 = 1.0004.
    return 0.5 * std::max(std::abs(delta), std::abs(facteurX)) + 1e-6 * std::abs(x);
}

struct TEcart {
    double delta = 0;
    // From ##DELTAX=: ##LASTX= is then checked.
    bool declare = false;
};

std::optional<TErreurLecture> ecartDe(const TEnregistrementJcamp& table, const TParametresJcamp& p, TEcart& ecart)
{
    // FIRSTX, LASTX and NPOINTS fix the step when there are two points or more: 200, 400 and 101
    // give (400 - 200) / 100 = 2; DELTAX then goes unused and LASTX is not checked again.
    if (p.nPoints && *p.nPoints > 1 && p.premierX && p.dernierX) {
        ecart.delta = (*p.dernierX - *p.premierX) / static_cast<double>(*p.nPoints - 1);
    } else if (p.deltaX) {
        ecart = {*p.deltaX, true};
    } else if (!(p.nPoints && *p.nPoints == 1)) {
        return TErreurLecture{table.ligne, "écart des abscisses inconnu : ##DELTAX= manque, ou ##LASTX= et ##NPOINTS="};
    }
    return std::nullopt;
}

std::optional<TErreurLecture> verifieNombre(const TParametresJcamp& p, std::size_t lus)
{
    if (p.nPoints && *p.nPoints != lus)
        return TErreurLecture{p.ligneNPoints, "##NPOINTS= annonce " + quantite(*p.nPoints, "point") + ", " +
                                                  std::to_string(lus) + (lus < 2 ? " lu" : " lus")};
    return std::nullopt;
}

std::optional<TErreurLecture> verifieBout(const char* etiquette, std::optional<double> annonce, double lu,
                                          double facteurX, int ligne)
{
    // With no step the tolerance is half of XFACTOR plus a millionth of the value, taken as at
    // least 1: LASTX 400 against 400.3 passes with XFACTOR 1, within 0.5004.
    if (annonce && std::abs(*annonce - lu) > tolerance(0, facteurX, std::max(std::abs(lu), 1.0)))
        return TErreurLecture{ligne, std::string("##") + etiquette + "=" + nombres::texte(*annonce) +
                                         " ne correspond pas à l'abscisse lue : " + nombres::texte(lu)};
    return std::nullopt;
}

// Y values as read, X by steps: NaN are the missing values.
std::optional<TErreurLecture> rangePoints(const std::vector<double>& ys, double x0, double delta,
                                          const TEnregistrementJcamp& table, const TParametresJcamp& p,
                                          TPointsJcamp& points)
{
    for (std::size_t k = 0; k < ys.size(); ++k) {
        // A missing value still takes its index, so the values after it keep their abscissae.
        if (std::isnan(ys[k])) {
            ++points.manquants;
            continue;
        }
        const double y = ys[k] * p.facteurY;
        const double x = x0 + static_cast<double>(k) * delta;
        if (!std::isfinite(y) || !std::isfinite(x))
            return TErreurLecture{table.ligne, "valeur hors limites une fois ##XFACTOR= ou ##YFACTOR= appliqué"};
        points.x.push_back(x);
        points.y.push_back(y);
    }
    return std::nullopt;
}

std::optional<TErreurLecture> ecartLigne(const TDecodeurAsdf::TLigne& l, double x0, double delta,
                                         const TParametresJcamp& p, int numero)
{
    // The line's expected abscissa from its first index: FIRSTX 200, step 2 and premier 50 give
    // 300, and a written 299.6 with XFACTOR 1 lies within 1.0004 of it.
    const double attendu = x0 + static_cast<double>(l.premier) * delta;
    // Only the written abscissa is multiplied by XFACTOR; FIRSTX and the step are taken as given.
    const double lu = l.x * p.facteurX;
    if (std::abs(lu - attendu) <= tolerance(delta, p.facteurX, attendu)) return std::nullopt;
    return TErreurLecture{numero, "abscisse " + nombres::texte(lu) + " inattendue en tête de ligne : " +
                                      nombres::texte(attendu) + " attendue d'après ##FIRSTX= et l'écart des points"};
}

} // namespace

std::optional<TErreurLecture> lisParametres(const TBlocJcamp& bloc, TParametresJcamp& p)
{
    std::optional<double> fx, fy;
    for (const auto& [etiquette, v] :
         {std::pair{"XFACTOR", &fx}, std::pair{"YFACTOR", &fy}, std::pair{"FIRSTX", &p.premierX},
          std::pair{"LASTX", &p.dernierX}, std::pair{"DELTAX", &p.deltaX}})
        if (const auto e = reelDe(bloc, etiquette, *v)) return e;
    p.facteurX = fx.value_or(1);
    p.facteurY = fy.value_or(1);
    if (const TEnregistrementJcamp* e = bloc.cherche("LASTX")) p.ligneDernierX = e->ligne;
    return nombrePoints(bloc, p);
}

std::optional<TErreurLecture> lisXydata(const TEnregistrementJcamp& table, const TParametresJcamp& p,
                                        TPointsJcamp& points)
{
    // Without FIRSTX no abscissa can be placed.
    if (!p.premierX) return TErreurLecture{table.ligne, "##FIRSTX= manque : les abscisses de ##XYDATA= sont inconnues"};
    TEcart ecart;
    if (const auto e = ecartDe(table, p, ecart)) return e;
    std::vector<double> ys;
    TDecodeurAsdf decodeur(ys);
    // A wrong count explains a drift of the abscissae better than the drift does.
    std::optional<TErreurLecture> derive;
    TLignesEnregistrement lignes(table);
    while (const auto ligne = lignes.suivante()) {
        // Blank lines carry no values and are passed over.
        if (texte::estVide(ligne->texte)) continue;
        TDecodeurAsdf::TLigne lue;
        if (const auto e = decodeur.decode(ligne->texte, lue)) return TErreurLecture{ligne->numero, *e};
        // Only the first drift is kept, and reading goes on so that the count can still be
        // checked.
        if (!derive) derive = ecartLigne(lue, *p.premierX, ecart.delta, p, ligne->numero);
    }
    // The checks give the count first, then the drift, then LASTX.
    if (const auto e = verifieNombre(p, ys.size())) return e;
    if (derive) return derive;
    // LASTX is checked only when the step came from DELTAX: FIRSTX 200, DELTAX 2 and 101 values
    // put the last at 400.
    if (ecart.declare && !ys.empty()) {
        const double dernier = *p.premierX + static_cast<double>(ys.size() - 1) * ecart.delta;
        if (const auto e = verifieBout("LASTX", p.dernierX, dernier, p.facteurX, p.ligneDernierX)) return e;
    }
    return rangePoints(ys, *p.premierX, ecart.delta, table, p, points);
}

namespace {

// A group's values as read: NaN for "?".
struct TGroupe {
    std::vector<double> valeurs;
};

std::optional<std::string> rangeGroupe(TGroupe& g, std::size_t arite, const TParametresJcamp& p, TPointsJcamp& points,
                                       std::size_t& groupes)
{
    // Every group must hold exactly arite values; values past the second are read and checked but
    // not kept.
    if (g.valeurs.size() != arite)
        return "groupe incomplet : " + std::to_string(arite) + " valeurs attendues, " +
               std::to_string(g.valeurs.size()) + (g.valeurs.size() < 2 ? " lue" : " lues");
    // groupes counts missing groups too, for the NPOINTS check.
    if (!placePourPoints(groupes, 1)) return messageTropDePoints();
    ++groupes;
    const double x = g.valeurs[0] * p.facteurX;
    const double y = g.valeurs[1] * p.facteurY;
    g.valeurs.clear();
    // A '?' as X or Y makes the group a missing one.
    if (std::isnan(x) || std::isnan(y)) {
        ++points.manquants;
        return std::nullopt;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) return "valeur hors limites une fois ##XFACTOR= ou ##YFACTOR= appliqué";
    points.x.push_back(x);
    points.y.push_back(y);
    return std::nullopt;
}

bool estSeparateurGroupe(char c)
{
    return c == ' ' || c == '\t' || c == ',' || c == ';';
}

std::optional<std::string> valeurGroupe(std::string_view item, TGroupe& g)
{
    if (item == "?") {
        g.valeurs.push_back(std::nan(""));
        return std::nullopt;
    }
    const nombres::TNombre n = nombres::lis(item);
    if (n.etat == nombres::TEtat::nonFini) return "valeur non finie : " + texte::affichable(item);
    if (n.etat != nombres::TEtat::lu) return "nombre illisible : " + texte::affichable(item);
    g.valeurs.push_back(n.valeur);
    return std::nullopt;
}

// One line of groups. With commas, a comma joins two values of a group and
// blanks or ";" end it; without, the values are taken arite by arite.
std::optional<std::string> lisLigneGroupes(std::string_view l, std::size_t arite, const TParametresJcamp& p,
                                           TPointsJcamp& points, std::size_t& groupes)
{
    // Whether commas join values is decided for each line on its own.
    const bool virgules = l.find(',') != std::string_view::npos;
    TGroupe g;
    std::size_t i = 0;
    while (i < l.size()) {
        const std::size_t debut = i;
        while (i < l.size() && estSeparateurGroupe(l[i])) ++i;
        const std::string_view separation = l.substr(debut, i - debut);
        if (i == l.size()) break;
        // With commas, "1,2 3,4" closes the first group at the blank and "1,2;3,4" at the ';';
        // without, "1 2 3 4" closes one after every arite values.
        const bool finGroupe =
            virgules ? separation.find(',') == std::string_view::npos || separation.find(';') != std::string_view::npos
                     : g.valeurs.size() == arite;
        // A separation before the line's first value closes nothing, since g is still empty.
        if (!g.valeurs.empty() && finGroupe)
            if (const auto e = rangeGroupe(g, arite, p, points, groupes)) return e;
        // The item runs to the next separator, or to the line's end when find_first_of gives npos.
        const std::size_t fin = std::min(l.find_first_of(" \t,;", i), l.size());
        if (const auto e = valeurGroupe(l.substr(i, fin - i), g)) return e;
        i = fin;
    }
    // A group cannot go on over the next line: what is left here must be whole.
    if (!g.valeurs.empty()) return rangeGroupe(g, arite, p, points, groupes);
    return std::nullopt;
}

} // namespace

std::optional<TErreurLecture> lisGroupes(const TEnregistrementJcamp& table, std::size_t arite,
                                         const TParametresJcamp& p, TPointsJcamp& points)
{
    std::size_t groupes = 0;
    TLignesEnregistrement lignes(table);
    while (const auto ligne = lignes.suivante()) {
        if (const auto e = lisLigneGroupes(ligne->texte, arite, p, points, groupes))
            return TErreurLecture{ligne->numero, *e};
    }
    if (const auto e = verifieNombre(p, groupes)) return e;
    // No point read leaves no bound to check.
    if (points.x.empty()) return std::nullopt;
    // Writers of peak tables give the first and last abscissae read, or the
    // smallest and largest.
    const auto [petit, grand] = std::minmax_element(points.x.begin(), points.x.end());
    // The smallest and largest abscissae are tried first, their messages thrown away: peaks read
    // 500, 300, 400 fit FIRSTX 300 and LASTX 500.
    const bool bornes = !verifieBout("FIRSTX", p.premierX, *petit, p.facteurX, 0) &&
                        !verifieBout("LASTX", p.dernierX, *grand, p.facteurX, 0);
    if (bornes) return std::nullopt;
    // Otherwise the first and last read must match, and their message is the one given: FIRSTX 500
    // and LASTX 400 fit that same table.
    if (const auto e = verifieBout("FIRSTX", p.premierX, points.x.front(), p.facteurX, table.ligne)) return e;
    return verifieBout("LASTX", p.dernierX, points.x.back(), p.facteurX, p.ligneDernierX);
}
