// Lumko's exchange file: a header of declarations ("£3 NOM VAR" and the
// three names...), then a page whose "&n VALEUR VAR" announces n lines of
// values. Each declaration's count is the number of lines that follow it.
#include "import/LectureSpectre.h"

#include "import/Champs.h"
#include "import/LectureCommune.h"
#include "import/Nombres.h"
#include "import/TLecteurLignes.h"
#include "import/Texte.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// One declaration line as parsed: marque is 'L' for a "£" line and '&' for any other, nombre is
// the count of lines that follow it, mot is the rest trimmed and uppercased, and ligne is where it
// stands, kept for error messages.
struct TDeclaration {
    char marque; // '£' as 'L', or '&'
    std::uint64_t nombre;
    std::string mot;
    int ligne;
};

// The variables as the header declares them: their count and what is
// looked at of their names and units, never every line (a section may
// announce millions).
struct TVariables {
    // One past the highest index retientNom has seen, so after a complete NOM VAR section of n
    // lines it is n.
    std::size_t nombre = 0;
    std::string_view premierNom;
    // The first columns after the abscissa named A and T.
    std::optional<std::size_t> colonneA;
    std::optional<std::size_t> colonneT;
    // The first line of UNITE VAR, the unit of the abscissa; empty until such a section is read.
    std::string_view premiereUnite;
    // Lines of the NOM VAR and UNITE VAR declarations; errors about a unit point at ligneUnites +
    // 1, the first unit line.
    int ligneNoms = 0;
    int ligneUnites = 0;
};

// A line that starts with neither mark still gets '&', but with an empty rest, so declaration
// finds no digits in it.
std::string_view sansMarque(std::string_view ligne, char& marque)
{
    // "£" is one byte in Windows-1252; a file passed through an editor may
    // hold it in UTF-8.
    for (const std::string_view m : {std::string_view("\xA3"), std::string_view("\xC2\xA3")}) {
        if (ligne.starts_with(m)) {
            marque = 'L';
            return ligne.substr(m.size());
        }
    }
    marque = '&';
    return ligne.starts_with('&') ? ligne.substr(1) : std::string_view();
}

// The count is the run of digits right after the mark. For example, "£3 NOM VAR" gives 'L', 3 and
// "NOM VAR". min() turns the npos of a line made only of digits into its length.
std::optional<TDeclaration> declaration(std::string_view ligne, int numero)
{
    char marque = 0;
    const std::string_view reste = sansMarque(ligne, marque);
    const std::size_t chiffres = std::min(reste.find_first_not_of("0123456789"), reste.size());
    const auto nombre = nombres::entier(reste.substr(0, chiffres));
    if (!nombre) return std::nullopt;
    return TDeclaration{marque, *nombre, texte::majuscules(texte::sansBlancs(reste.substr(chiffres))), numero};
}

// Index 0 is the abscissa, so only later columns can be A or T, and only the first of each is
// kept. k rises from 0, so nombre ends at the section's count.
void retientNom(TVariables& v, std::uint64_t k, std::string_view nom)
{
    if (k == 0) v.premierNom = nom;
    if (k > 0 && nom == "A" && !v.colonneA) v.colonneA = k;
    if (k > 0 && nom == "T" && !v.colonneT) v.colonneT = k;
    v.nombre = k + 1;
}

// The lines of a header section; what NOM VAR and UNITE VAR say is kept.
std::optional<TErreurLecture> litSection(TLecteurLignes& lignes, const TDeclaration& d, TVariables& v)
{
    const bool noms = d.mot == "NOM VAR";
    const bool unites = d.mot == "UNITE VAR";
    // A new NOM VAR forgets every earlier name but keeps what UNITE VAR said, so the unit section
    // may come before or after the names.
    if (noms) v = TVariables{0, {}, {}, {}, v.premiereUnite, d.ligne, v.ligneUnites};
    if (unites) {
        v.premiereUnite = {};
        v.ligneUnites = d.ligne;
    }
    // Exactly d.nombre lines are consumed for every section, known or not; that is how sections
    // whose word is neither name is skipped.
    for (std::uint64_t k = 0; k < d.nombre; ++k) {
        const auto ligne = lignes.suivante();
        if (!ligne) {
            if (lignes.erreur()) return lignes.erreur();
            return TErreurLecture{d.ligne, "le fichier s'arrête dans la section « " + texte::affichable(d.mot) +
                                               " » : " + quantite(d.nombre, "ligne") +
                                               (d.nombre < 2 ? " annoncée, " : " annoncées, ") + std::to_string(k) +
                                               (k < 2 ? " lue" : " lues")};
        }
        if (noms) retientNom(v, k, texte::sansBlancs(*ligne));
        if (unites && k == 0) v.premiereUnite = texte::sansBlancs(*ligne);
    }
    return std::nullopt;
}

std::optional<TErreurLecture> verifieVariables(const TVariables& v, int ligneValeurs)
{
    if (v.nombre == 0) return TErreurLecture{ligneValeurs, "valeurs avant la déclaration des variables (£ NOM VAR)"};
    const std::string_view unite = v.premiereUnite;
    // This is checked before the unit, so a file in seconds is called a kinetics rather than a
    // spectrum with a wrong unit. "t" is compared case-sensitively; "s" is the unit.
    if (v.premierNom == "t" || unite == "s") return TErreurLecture{0, "ce fichier est une cinétique, pas un spectre"};
    // A missing unit is taken as nm; "nm" is accepted in any case.
    if (!unite.empty() && texte::majuscules(unite) != "NM")
        return TErreurLecture{v.ligneUnites + 1,
                              "unité d'abscisse impossible pour un spectre : " + texte::affichable(unite)};
    if (v.nombre < 2) return TErreurLecture{v.ligneNoms, "une seule variable déclarée : pas d'absorbance"};
    return std::nullopt;
}

// The column of the absorbance, or of the transmittance when there is none.
std::optional<std::size_t> colonneOrdonnee(const TVariables& v, bool& transmittance)
{
    // An A column always wins; T is used, and converted, only when there is no A.
    transmittance = !v.colonneA && v.colonneT;
    return v.colonneA ? v.colonneA : v.colonneT;
}

std::optional<std::string> lisLigneValeurs(std::string_view ligne, std::size_t attendues, std::size_t colonne,
                                           std::vector<std::string_view>& champs, double& x, double& y)
{
    champs::parBlancs(ligne, champs);
    // A line must hold one value per declared variable, for example three for λ, A and T.
    if (champs.size() != attendues)
        return quantite(attendues, "valeur") + (attendues < 2 ? " attendue, " : " attendues, ") +
               std::to_string(champs.size()) + (champs.size() < 2 ? " lue" : " lues");
    // Every field is checked, not just the two kept, so a bad value in any column refuses the
    // line.
    for (const std::string_view c : champs) {
        const nombres::TNombre n = nombres::lis(c);
        if (n.etat == nombres::TEtat::nonFini) return "valeur non finie : " + texte::affichable(c);
        if (n.etat != nombres::TEtat::lu) return "nombre illisible : " + texte::affichable(c);
    }
    // Both fields have already been reported as read by nombres::lis.
    x = *nombres::reel(champs[0]);
    y = *nombres::reel(champs[colonne]);
    return std::nullopt;
}

std::string enTrop(std::uint64_t annoncees)
{
    if (annoncees == 0) return "valeur alors qu'aucune n'est annoncée";
    if (annoncees == 1) return "valeur au-delà de la seule annoncée";
    return "valeur au-delà des " + std::to_string(annoncees) + " annoncées";
}

// What follows the values: another declaration, or nothing. A line of
// values past the announced count means the count is wrong.
std::optional<TErreurLecture> verifieSuite(TLecteurLignes& lignes, std::uint64_t annoncees, TSpectreLu& spectre)
{
    bool premiere = true;
    // Blank lines are skipped before each read; texte::estVide catches lines that are still empty.
    for (lignes.passeLignesVides(); const auto ligne = lignes.suivante(); lignes.passeLignesVides()) {
        if (texte::estVide(*ligne)) continue;
        const auto d = declaration(*ligne, lignes.numero());
        // Only the first non-blank line is checked. A bare line there means the section announced
        // fewer lines than it holds.
        if (premiere && !d) return TErreurLecture{lignes.numero(), enTrop(annoncees)};
        premiere = false;
        // A second page ends the scan; nothing after it is read.
        if (d && d->marque == '&' && d->mot == "VALEUR VAR") {
            spectre.remarques.push_back("le fichier a plusieurs pages : seule la première a été ouverte");
            break;
        }
    }
    return lignes.erreur();
}

TLectureSpectre lisValeurs(TLecteurLignes& lignes, const TDeclaration& d, const TVariables& v)
{
    if (const auto e = verifieVariables(v, d.ligne)) return echec(*e);
    bool transmittance = false;
    const auto colonne = colonneOrdonnee(v, transmittance);
    if (!colonne) return echec(v.ligneNoms, "ni absorbance (A) ni transmittance (T) parmi les variables");
    // The announced count is bounded before any line is read, so a huge announcement fails at
    // once.
    if (d.nombre > lecture::pointsMax) return echec(d.ligne, messageTropDePoints());
    TSpectreLu spectre;
    std::vector<std::string_view> champs;
    std::size_t sansAbsorbance = 0;
    for (std::uint64_t k = 0; k < d.nombre; ++k) {
        const auto ligne = lignes.suivante();
        if (!ligne) {
            if (lignes.erreur()) return echec(*lignes.erreur());
            return echec(d.ligne, "le fichier s'arrête après " + quantite(k, "ligne") + " de valeurs sur " +
                                      std::to_string(d.nombre) + " annoncées");
        }
        double x = 0, y = 0;
        if (const auto e = lisLigneValeurs(*ligne, v.nombre, *colonne, champs, x, y))
            return echec(lignes.numero(), *e);
        // When the transmittance gives no absorbance, the point is dropped and counted, not
        // refused.
        const std::optional<double> a = transmittance ? absorbanceDeTransmittance(y) : std::optional<double>(y);
        if (!a) {
            ++sansAbsorbance;
            continue;
        }
        spectre.lambda.push_back(x);
        spectre.absorbance.push_back(*a);
    }
    // The check comes before the other remarks, so a page remark comes first in remarques.
    if (const auto e = verifieSuite(lignes, d.nombre, spectre)) return echec(*e);
    if (transmittance) spectre.remarques.push_back(remarqueConversionTransmittances());
    if (sansAbsorbance > 0) spectre.remarques.push_back(remarqueTransmittancesNulles(sansAbsorbance));
    return reussite(std::move(spectre));
}

TLectureSpectre lisSections(TLecteurLignes& lignes)
{
    TVariables variables;
    // Sections are read in file order. The first "&n VALEUR VAR" ends the header with whatever
    // variables were declared before it.
    for (lignes.passeLignesVides(); const auto ligne = lignes.suivante(); lignes.passeLignesVides()) {
        if (texte::estVide(*ligne)) continue;
        const auto d = declaration(*ligne, lignes.numero());
        if (!d) return echec(lignes.numero(), "ligne inattendue hors des sections : " + texte::affichable(*ligne));
        if (d->marque == '&' && d->mot == "VALEUR VAR") return lisValeurs(lignes, *d, variables);
        if (const auto e = litSection(lignes, *d, variables)) return echec(*e);
    }
    if (lignes.erreur()) return echec(*lignes.erreur());
    return echec(0, "le fichier ne contient aucune valeur (&n VALEUR VAR)");
}

} // namespace

TLectureSpectre lisTb3(std::string_view octets)
{
    TLecteurLignes lignes(octets);
    const auto premiere = lignes.suivante();
    if (!premiere) return lignes.erreur() ? echec(*lignes.erreur()) : echec(0, "le fichier est vide");
    // The header is compared after trimming blanks, and only as a prefix, so any version string
    // may follow.
    if (!texte::sansBlancs(*premiere).starts_with("MORVALEN TABRELIX"))
        return echec(1,
                     "en-tête « MORVALEN TABRELIX WINDOWS 1.0 » absent : ce n'est pas un fichier d'échange de Lumko");
    return lisSections(lignes);
}
