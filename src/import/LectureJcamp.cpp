// One JCAMP-DX spectrum: the block (in a compound file, the first
// UV-visible one), its title and origin, its units, its data table, then the
// conversion to wavelengths in nm and absorbances (ε and log ε as they are).
#include "import/LectureSpectre.h"

#include "import/BlocsJcamp.h"
#include "import/LectureCommune.h"
#include "import/TLignesEnregistrement.h"
#include "import/TableauxJcamp.h"
#include "import/Texte.h"
#include "import/UnitesJcamp.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// A title or a source is a name, not a text: a few lines of it at most, and
// the legend shortens it further.
constexpr int lignesTexteLibre = 4;
// texteLibre stops adding lines once the text reaches this length, and it is the bound passed to
// affichable.
constexpr std::size_t caracteresTexteLibre = 160;

// The defaults used when ##XUNITS= or ##YUNITS= is absent.
struct TUnites {
    unites::TAbscisse x = unites::TAbscisse::nanometre;
    unites::TOrdonnee y = unites::TOrdonnee::absorbance;
};

// The block to read; a compound file (DATA TYPE=LINK) lends its first
// UV-visible block, and the user is told which.
std::optional<std::size_t> choisitBloc(const TBlocsJcamp& b, TSpectreLu& spectre)
{
    // Any file not of type LINK is read from its own block 0. In a compound file, block 0 is the
    // link itself, so the message counts only the other blocks: "le bloc 3 sur 5" when nombre is
    // 6.
    if (b.typePremier != "LINK") return 0;
    if (!b.premierUvVisible) return std::nullopt;
    spectre.remarques.push_back("le premier spectre UV-visible du fichier, le bloc " +
                                std::to_string(*b.premierUvVisible) + " sur " + std::to_string(b.nombre - 1) +
                                ", a été ouvert");
    return b.premierUvVisible;
}

std::optional<TErreurLecture> unitesDe(const TBlocJcamp& bloc, TUnites& u, TSpectreLu& spectre)
{
    // A missing unit falls back on the default with a remark; a unit that is present but unknown
    // is an error at its record's line.
    if (const TEnregistrementJcamp* e = bloc.cherche("XUNITS")) {
        const auto x = unites::abscisse(e->valeur());
        if (!x)
            return TErreurLecture{e->ligne,
                                  "unité d'abscisse impossible pour un spectre : " + texte::affichable(e->valeur())};
        u.x = *x;
    } else {
        spectre.remarques.push_back("##XUNITS= absent : abscisses lues en nanomètres");
    }
    if (const TEnregistrementJcamp* e = bloc.cherche("YUNITS")) {
        const auto y = unites::ordonnee(e->valeur());
        if (!y)
            return TErreurLecture{e->ligne,
                                  "unité d'ordonnée impossible pour un spectre : " + texte::affichable(e->valeur())};
        u.y = *y;
    } else {
        spectre.remarques.push_back("##YUNITS= absent : ordonnées lues comme des absorbances");
    }
    return std::nullopt;
}

// The number of values per group of "(XY..XY)", "(XYW..XYW)"...; 0 when
// the form is none of those.
std::size_t ariteGroupes(std::string_view forme)
{
    // Example: "(XYW..XYW)" has ".." at 4, with "XYW" before and after, so it gives 3; "(XY..XY)"
    // gives 2. The two sides must match, so "(XY..XYW)" gives 0.
    const std::string f = texte::majusculesSansBlancs(forme);
    const std::size_t points = f.find("..");
    if (!f.starts_with("(XY") || !f.ends_with(")") || points == std::string::npos) return 0;
    const std::string_view avant = std::string_view(f).substr(1, points - 1);
    const std::string_view apres = std::string_view(f).substr(points + 2, f.size() - points - 3);
    return avant == apres ? avant.size() : 0;
}

std::optional<TErreurLecture> formeInconnue(const TEnregistrementJcamp& table)
{
    return TErreurLecture{table.ligne, "forme de tableau non prise en charge : " + texte::affichable(table.valeur())};
}

std::optional<TErreurLecture> lisTableau(const TBlocJcamp& bloc, const TParametresJcamp& p, TPointsJcamp& points)
{
    // ##XYDATA= comes first and is read only in the (X++(Y..Y)) form; after it, ##XYPOINTS= is
    // preferred to ##PEAK TABLE=. Only the first table found is read, and an unknown form is an
    // error, with no fall back on the next table.
    if (const TEnregistrementJcamp* t = bloc.cherche("XYDATA")) {
        if (texte::majusculesSansBlancs(t->valeur()) != "(X++(Y..Y))") return formeInconnue(*t);
        return lisXydata(*t, p, points);
    }
    for (const char* etiquette : {"XYPOINTS", "PEAKTABLE"}) {
        if (const TEnregistrementJcamp* t = bloc.cherche(etiquette)) {
            const std::size_t arite = ariteGroupes(t->valeur());
            // 0 marks a form that ariteGroupes did not recognise.
            if (arite < 2) return formeInconnue(*t);
            return lisGroupes(*t, arite, p, points);
        }
    }
    return TErreurLecture{0, "aucun tableau de données (##XYDATA=, ##XYPOINTS= ou ##PEAK TABLE=)"};
}

void ajouteCompte(TSpectreLu& s, std::size_t n, const std::string& un, const std::string& plusieurs)
{
    // A count of zero adds no remark.
    if (n > 0) s.remarques.push_back(std::to_string(n) + ' ' + (n == 1 ? un : plusieurs));
}

// Micrometres and wavenumbers to nm; a wavenumber of zero or below has no
// wavelength.
std::optional<double> longueurOnde(double x, unites::TAbscisse u)
{
    // Example: 20000 cm⁻¹ gives 1e7 / 20000 = 500 nm, and 0.5 µm gives 500 nm. The finiteness test
    // drops a wavenumber so small that 1e7 / x overflows.
    switch (u) {
    case unites::TAbscisse::nanometre: return x;
    case unites::TAbscisse::micrometre: return x * 1000;
    case unites::TAbscisse::nombreOnde:
        return x > 0 && std::isfinite(1e7 / x) ? std::optional<double>(1e7 / x) : std::nullopt;
    }
    // Reached only for a value outside the enumeration.
    return std::nullopt;
}

bool estTransmittance(unites::TOrdonnee y)
{
    return y == unites::TOrdonnee::transmittance || y == unites::TOrdonnee::transmittancePourcent;
}

TGrandeur grandeur(unites::TOrdonnee y)
{
    // Transmittances also map to absorbance, since they are converted below.
    switch (y) {
    case unites::TOrdonnee::epsilon: return TGrandeur::epsilon;
    case unites::TOrdonnee::logEpsilon: return TGrandeur::logEpsilon;
    default: return TGrandeur::absorbance;
    }
}

void remarquesUnites(const TUnites& u, bool pourcentDevine, TSpectreLu& s)
{
    if (u.x == unites::TAbscisse::micrometre)
        s.remarques.push_back("les abscisses en micromètres ont été converties en nanomètres");
    if (u.x == unites::TAbscisse::nombreOnde)
        s.remarques.push_back("les nombres d'onde (cm⁻¹) ont été convertis en longueurs d'onde (nm)");
    if (estTransmittance(u.y)) s.remarques.push_back(remarqueConversionTransmittances());
    if (pourcentDevine)
        s.remarques.push_back("les transmittances, manifestement en pourcentage, ont été divisées par 100");
}

TLectureSpectre convertit(const TPointsJcamp& points, TUnites u, TSpectreLu spectre)
{
    // A transmittance above 1.5 is no fraction of 1.
    const bool pourcentDevine = u.y == unites::TOrdonnee::transmittance && !points.y.empty() &&
                                *std::max_element(points.y.begin(), points.y.end()) > 1.5;
    // Example: a maximum of 85 makes the values percent, so 85 becomes 0.85 and A ≈ 0.071. Only a
    // plain declared transmittance is guessed at.
    if (pourcentDevine) u.y = unites::TOrdonnee::transmittancePourcent;
    const double diviseur = u.y == unites::TOrdonnee::transmittancePourcent ? 100 : 1;
    // Absorbances, ε and log ε are taken as they are; only transmittances go through
    // absorbanceDeTransmittance.
    const bool telles = !estTransmittance(u.y);
    spectre.grandeur = grandeur(u.y);
    std::size_t sansLongueurOnde = 0, sansAbsorbance = 0;
    for (std::size_t k = 0; k < points.x.size(); ++k) {
        const auto lambda = longueurOnde(points.x[k], u.x);
        const auto a = telles ? std::optional<double>(points.y[k]) : absorbanceDeTransmittance(points.y[k] / diviseur);
        sansLongueurOnde += lambda ? 0 : 1;
        // A point without a wavelength is counted only there, never also as lacking an absorbance,
        // so each dropped point appears in a single remark.
        sansAbsorbance += lambda && !a ? 1 : 0;
        if (!lambda || !a) continue;
        spectre.lambda.push_back(*lambda);
        spectre.absorbance.push_back(*a);
    }
    remarquesUnites(u, pourcentDevine, spectre);
    ajouteCompte(spectre, points.manquants, "point sans valeur (?) a été laissé de côté",
                 "points sans valeur (?) ont été laissés de côté");
    ajouteCompte(spectre, sansLongueurOnde, "point de nombre d'onde nul ou négatif a été laissé de côté",
                 "points de nombre d'onde nul ou négatif ont été laissés de côté");
    if (sansAbsorbance > 0) spectre.remarques.push_back(remarqueTransmittancesNulles(sansAbsorbance));
    // reussite refuses the spectrum when every point was dropped.
    return reussite(std::move(spectre));
}

// A title or a source on one line: its lines joined, tabs as blanks, in
// valid UTF-8.
std::string texteLibre(const TEnregistrementJcamp* e)
{
    if (!e) return {};
    std::string t(e->valeur());
    TLignesEnregistrement suite(*e);
    // The first line's value comes first, then up to lignesTexteLibre following lines while the
    // text is shorter than caracteresTexteLibre. Blank lines are skipped but still use up one of
    // those turns.
    for (int k = 0; k < lignesTexteLibre && t.size() < caracteresTexteLibre; ++k) {
        const auto ligne = suite.suivante();
        if (!ligne) break;
        const std::string_view v = texte::sansBlancs(ligne->texte);
        if (v.empty()) continue;
        if (!t.empty()) t += ' ';
        t += v;
    }
    std::replace(t.begin(), t.end(), '\t', ' ');
    return texte::affichable(t, caracteresTexteLibre);
}

// The block's own, or a compound file's when the block says nothing.
std::string texteLibre(const TBlocJcamp& bloc, const TBlocJcamp& premier, std::string_view etiquette)
{
    std::string t = texteLibre(bloc.cherche(etiquette));
    // For block 0, bloc and premier are the same block, so the fallback finds nothing new.
    return t.empty() ? texteLibre(premier.cherche(etiquette)) : t;
}

TLectureSpectre lisBloc(const TBlocJcamp& bloc, TSpectreLu spectre)
{
    // Checks run in this order and the first failure wins: kinetics, ##NTUPLES=, units,
    // parameters, then the table. The kinetics refusal names no line.
    if (bloc.cherche("$KINETICS")) return echec(0, "ce fichier est une cinétique, pas un spectre");
    if (const TEnregistrementJcamp* e = bloc.cherche("NTUPLES"))
        return echec(e->ligne, "les tableaux ##NTUPLES= ne sont pas pris en charge");
    TUnites u;
    if (const auto e = unitesDe(bloc, u, spectre)) return echec(*e);
    TParametresJcamp p;
    if (const auto e = lisParametres(bloc, p)) return echec(*e);
    TPointsJcamp points;
    if (const auto e = lisTableau(bloc, p, points)) return echec(*e);
    return convertit(points, u, std::move(spectre));
}

} // namespace

TLectureSpectre lisJcamp(std::string_view octets)
{
    // A file refused by the cutting never reaches the choice of block.
    const TBlocsJcamp b = decoupeBlocs(octets);
    if (b.erreur) return echec(*b.erreur);
    TSpectreLu spectre;
    const auto k = choisitBloc(b, spectre);
    if (!k)
        return echec(0, "aucun spectre UV-visible parmi les blocs du fichier (" + quantite(b.nombre - 1, "bloc") + ")");
    // Block 0's records were gathered during the cutting; any other block needs a second walk over
    // the file.
    const TBlocJcamp bloc = *k == 0 ? b.premier : blocJcamp(octets, *k);
    spectre.titre = texteLibre(bloc, b.premier, "TITLE");
    spectre.source = texteLibre(bloc, b.premier, "ORIGIN");
    return lisBloc(bloc, std::move(spectre));
}
