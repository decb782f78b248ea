// Tables of wavelength and absorbance: Lumko's own spreadsheet file (four
// title lines, then λ, A, T by tabs) and what spreadsheets write, whose
// separator and decimal mark are found on the first row of numbers.
#include "import/LectureSpectre.h"

#include "import/LectureCommune.h"
#include "import/RangeesTableur.h"
#include "import/TLecteurLignes.h"
#include "import/Texte.h"

#include <string>
#include <vector>

namespace {

std::optional<std::string_view> suivanteNonVide(TLecteurLignes& lignes)
{
    lignes.passeLignesVides();
    return lignes.suivante();
}

// Lines of titles a table may start with before its first row of numbers.
constexpr int lignesEnTeteMax = 20;
// Lumko's spreadsheet file: title, names, units, comment.
constexpr int lignesEnTeteLumko = 4;

bool estCinetiqueLumko(std::string_view premiere)
{
    return premiere.starts_with("Cin\xE9tique avec orvanne") || premiere.starts_with("Cin\xC3\xA9tique avec orvanne");
}

// The rows from the current line on, under one separator; blank lines do not count.
TLectureSpectre lisRangees(TLecteurLignes& lignes, std::string_view premiere, rangees::TSeparateur s,
                           bool remarqueColonnes)
{
    TSpectreLu spectre;
    std::vector<std::string_view> champs;
    bool colonnesEnPlus = false;
    for (std::optional<std::string_view> ligne = premiere; ligne; ligne = suivanteNonVide(lignes)) {
        if (texte::estVide(*ligne)) continue;
        rangees::TRangee r;
        if (const auto e = rangees::lis(*ligne, s, r, champs)) return echec(lignes.numero(), *e);
        if (!placePourPoints(spectre.lambda.size(), 1)) return echec(lignes.numero(), messageTropDePoints());
        spectre.lambda.push_back(r.x);
        spectre.absorbance.push_back(r.y);
        colonnesEnPlus = colonnesEnPlus || r.colonnesEnPlus;
    }
    if (lignes.erreur()) return echec(*lignes.erreur());
    if (colonnesEnPlus && remarqueColonnes)
        spectre.remarques.push_back("seules les deux premières colonnes ont été lues (λ en nm, absorbance)");
    return reussite(std::move(spectre));
}

TLectureSpectre lisTableurLumko(TLecteurLignes& lignes)
{
    for (int k = 1; k < lignesEnTeteLumko; ++k) {
        if (!lignes.suivante()) {
            if (lignes.erreur()) return echec(*lignes.erreur());
            return echec(0, "le fichier s'arrête dans ses lignes de titre");
        }
    }
    const auto premiere = lignes.suivante();
    if (!premiere) return lignes.erreur() ? echec(*lignes.erreur()) : echec(0, "le fichier ne contient aucun point");
    return lisRangees(lignes, *premiere, rangees::TSeparateur::tabulation, false);
}

TLectureSpectre lisTableurQuelconque(TLecteurLignes& lignes, std::string_view premiere)
{
    int titres = 0;
    for (std::optional<std::string_view> ligne = premiere; ligne; ligne = suivanteNonVide(lignes)) {
        if (texte::estVide(*ligne)) continue;
        if (const auto s = rangees::separateurDe(*ligne)) return lisRangees(lignes, *ligne, *s, true);
        if (++titres > lignesEnTeteMax)
            return echec(lignes.numero(), "aucune ligne de deux nombres (λ en nm, absorbance) parmi les " +
                                              std::to_string(lignesEnTeteMax) + " premières lignes");
    }
    if (lignes.erreur()) return echec(*lignes.erreur());
    return echec(0, "le fichier ne contient aucun point");
}

} // namespace

TLectureSpectre lisTableur(std::string_view octets)
{
    TLecteurLignes lignes(octets);
    const auto premiere = lignes.suivante();
    if (!premiere) return lignes.erreur() ? echec(*lignes.erreur()) : echec(0, "le fichier est vide");
    if (premiere->starts_with("Spectre Orvanne ")) return lisTableurLumko(lignes);
    if (estCinetiqueLumko(*premiere)) return echec(0, "ce fichier est une cinétique, pas un spectre");
    return lisTableurQuelconque(lignes, *premiere);
}
