// Tables of wavelength and absorbance: Lumko's own spreadsheet file (four
// title lines, then λ, A, T by tabs) and what spreadsheets write, whose
// separator and decimal mark are found on the first row of numbers.
#include "import/LectureSpectre.h"

#include "import/LectureCommune.h"
#include "import/RangeesTableur.h"
#include "import/TLecteurLignes.h"
#include "import/Texte.h"

#include <array>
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

// Rows left out for a value missing: how many, and the first.
struct TIncompletes {
    std::size_t nombre = 0;
    int premiere = 0;

    void ajoute(int ligne)
    {
        if (nombre++ == 0) premiere = ligne;
    }
};

std::string remarqueIncompletes(const TIncompletes& i)
{
    if (i.nombre == 1)
        return "1 ligne incomplète (cellule vide, #N/A, nan…) a été laissée de côté : la ligne " +
               std::to_string(i.premiere);
    return std::to_string(i.nombre) +
           " lignes incomplètes (cellule vide, #N/A, nan…) ont été laissées de côté, la première à la ligne " +
           std::to_string(i.premiere);
}

// The rows from the current line on, under one separator; blank lines do
// not count, and a row with a value missing is left out wherever it stands.
TLectureSpectre lisRangees(TLecteurLignes& lignes, std::string_view premiere, rangees::TSeparateur s,
                           bool remarqueColonnes, TIncompletes incompletes)
{
    TSpectreLu spectre;
    std::vector<std::string_view> champs;
    bool colonnesEnPlus = false;
    for (std::optional<std::string_view> ligne = premiere; ligne; ligne = suivanteNonVide(lignes)) {
        if (rangees::estVide(*ligne)) continue;
        // Rows left out count against the bound too: they cost reading.
        if (!placePourPoints(spectre.lambda.size() + incompletes.nombre, 1))
            return echec(lignes.numero(), messageTropDePoints());
        rangees::TRangee r;
        const rangees::TLecture l = rangees::lis(*ligne, s, r, champs);
        if (l == rangees::TLecture::incomplete) {
            incompletes.ajoute(lignes.numero());
            continue;
        }
        if (l != rangees::TLecture::rangee) return echec(lignes.numero(), rangees::refus(l, *ligne, r));
        spectre.lambda.push_back(r.x);
        spectre.absorbance.push_back(r.y);
        colonnesEnPlus = colonnesEnPlus || r.colonnesEnPlus;
    }
    if (lignes.erreur()) return echec(*lignes.erreur());
    if (colonnesEnPlus && remarqueColonnes)
        spectre.remarques.push_back("seules les deux premières colonnes ont été lues (λ en nm, absorbance)");
    if (incompletes.nombre > 0) spectre.remarques.push_back(remarqueIncompletes(incompletes));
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
    return lisRangees(lignes, *premiere, rangees::TSeparateur::tabulation, false, {});
}

// Before the first row of two numbers: title lines, at most lignesEnTeteMax,
// and rows with a value missing, counted under each separator until that
// row says which holds.
TLectureSpectre lisTableurQuelconque(TLecteurLignes& lignes, std::string_view premiere)
{
    int titres = 0;
    std::vector<std::string_view> champs;
    std::array<TIncompletes, std::size(rangees::separateurs)> incompletes{};
    std::size_t lignesIncompletes = 0;
    for (std::optional<std::string_view> ligne = premiere; ligne; ligne = suivanteNonVide(lignes)) {
        if (rangees::estVide(*ligne)) continue;
        if (const auto s = rangees::separateurDe(*ligne, champs))
            return lisRangees(lignes, *ligne, *s, true, incompletes[static_cast<std::size_t>(*s)]);
        bool incomplete = false;
        for (const rangees::TSeparateur s : rangees::separateurs) {
            rangees::TRangee r;
            if (rangees::lis(*ligne, s, r, champs) != rangees::TLecture::incomplete) continue;
            incompletes[static_cast<std::size_t>(s)].ajoute(lignes.numero());
            incomplete = true;
        }
        if (incomplete && !placePourPoints(lignesIncompletes++, 1))
            return echec(lignes.numero(), messageTropDePoints());
        if (!incomplete && ++titres > lignesEnTeteMax)
            return echec(lignes.numero(), "aucune ligne de deux nombres (λ en nm, absorbance) parmi les " +
                                              std::to_string(lignesEnTeteMax) + " premières lignes");
    }
    if (lignes.erreur()) return echec(*lignes.erreur());
    return echec(0, "le fichier ne contient aucun point");
}

} // namespace

TLectureSpectre lisTableur(std::string_view octets)
{
    if (const auto texte = texte::depuisUtf16(octets)) return lisTableur(*texte);
    TLecteurLignes lignes(octets);
    const auto premiere = lignes.suivante();
    if (!premiere) return lignes.erreur() ? echec(*lignes.erreur()) : echec(0, "le fichier est vide");
    if (premiere->starts_with("Spectre Orvanne ")) return lisTableurLumko(lignes);
    if (estCinetiqueLumko(*premiere)) return echec(0, "ce fichier est une cinétique, pas un spectre");
    return lisTableurQuelconque(lignes, *premiere);
}
