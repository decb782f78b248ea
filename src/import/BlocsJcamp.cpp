/*
 * Cuts a JCAMP-DX file into labelled blocks in one pass over its lines, keeping only the records
 * the reader uses. analyseLigneJcamp sorts each line into label or not and normalises short labels
 * into a fixed buffer. decoupeBlocs passes labels to ajouteEtiquette, which numbers blocks by the
 * order of their ##TITLE= on a stack of open blocks, notes data types and stops once the first
 * block closes. blocJcamp walks the file a second time to gather block k's records, using the same
 * numbering.
 */
#include "import/BlocsJcamp.h"

#include "import/TLecteurLignes.h"
#include "import/Texte.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// Only the blanks around the text after "=" are trimmed; the value lines that follow, held in
// suite, are not read here.
std::string_view TEnregistrementJcamp::valeur() const
{
    return texte::sansBlancs(premiere);
}

const TEnregistrementJcamp* TBlocJcamp::cherche(std::string_view etiquette) const
{
    // A linear scan in the order the records were kept. Since garde adds a label only when it is
    // not there yet, at most one record matches.
    for (const TEnregistrementJcamp& e : enregistrements)
        if (e.etiquette == etiquette) return &e;
    return nullptr;
}

namespace {

bool ignoreDansEtiquette(char c)
{
    return c == ' ' || c == '\t' || c == '-' || c == '/' || c == '_';
}

char majuscule(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A label longer than court once normalised ends with longueur 0, so est matches none of the
// reader's names. Example: " PEAK TABLE" gives "PEAKTABLE", with longueur 9.
void normaliseCourte(std::string_view brute, TLigneAnalysee& a)
{
    a.longueur = 0;
    for (const char c : brute) {
        if (ignoreDansEtiquette(c)) continue;
        if (a.longueur == a.court.size()) {
            a.longueur = 0;
            return;
        }
        a.court[a.longueur++] = majuscule(c);
    }
}

} // namespace

std::string normaliseEtiquette(std::string_view etiquette)
{
    std::string n;
    for (const char c : etiquette)
        if (!ignoreDansEtiquette(c)) n += majuscule(c);
    return n;
}

bool estUvVisible(std::string_view type)
{
    // Meant for a normalised type: "UV/VIS SPECTRUM" becomes "UVVISSPECTRUM", which holds "UVVIS".
    return type.find("UVVIS") != std::string_view::npos || type.find("ULTRAVIOLET") != std::string_view::npos;
}

std::string_view sansCommentaire(std::string_view ligne)
{
    // With no "$$", find gives npos and the whole line is kept.
    return ligne.substr(0, ligne.find("$$"));
}

TLigneAnalysee analyseLigneJcamp(std::string_view ligne)
{
    TLigneAnalysee a;
    // Most lines are no label: they are told at their first bytes, which
    // counts where a file holds millions of blank lines.
    std::size_t i = 0;
    while (i < ligne.size() && texte::estBlanc(ligne[i])) ++i;
    if (!ligne.substr(i).starts_with("##")) return a;
    a.etiquette = true;
    a.ligne = texte::sansBlancs(sansCommentaire(ligne));
    const std::size_t egal = a.ligne.find('=');
    a.sansEgal = egal == std::string_view::npos;
    if (a.sansEgal) return a;
    // The label is what lies between "##" and the first "="; a.ligne starts with "##" because its
    // leading blanks were trimmed.
    normaliseCourte(a.ligne.substr(2, egal - 2), a);
    a.premiere = a.ligne.substr(egal + 1);
    return a;
}

namespace {

// A block open where the cutting stands: its number, and whether its
// ##DATA TYPE= was seen (only the first counts). Small, since a file of
// nested titles opens a block every nine bytes.
struct TBlocOuvert {
    std::uint32_t indice;
    bool typeVu;
};

void noteType(TBlocsJcamp& sortie, std::size_t indice, std::string_view valeur)
{
    std::string type = normaliseEtiquette(texte::sansBlancs(valeur));
    // Block 0's type is kept whatever it is; for the other blocks only the lowest-numbered
    // UV-visible one is kept. The comparison matters because a block's own ##DATA TYPE= may come
    // after a nested block's: if block 1 holds block 2 and block 2's type is seen first, block 1
    // still wins.
    if (indice == 0) {
        sortie.typePremier = std::move(type);
    } else if (estUvVisible(type) && (!sortie.premierUvVisible || indice < *sortie.premierUvVisible)) {
        sortie.premierUvVisible = indice;
    }
}

void garde(TBlocJcamp& bloc, const TLigneAnalysee& a, const TLecteurLignes& lignes)
{
    // Keeps a record only for the first occurrence of each label of etiquettesLues, and ignores
    // any other label. The record holds its line number and the rest of the file, so its value
    // lines can be walked later.
    for (const std::string_view nom : etiquettesLues) {
        if (!a.est(nom)) continue;
        if (!bloc.cherche(nom))
            bloc.enregistrements.push_back(
                TEnregistrementJcamp{std::string(nom), lignes.numero(), a.premiere, lignes.reste()});
        return;
    }
}

// False once the first block has ended or on an error.
bool ajouteEtiquette(TBlocsJcamp& sortie, std::vector<TBlocOuvert>& pile, const TLigneAnalysee& a,
                     const TLecteurLignes& lignes)
{
    const int numero = lignes.numero();
    if (a.sansEgal) {
        sortie.erreur = TErreurLecture{numero, "étiquette sans « = » : " + texte::affichable(a.ligne)};
        return false;
    }
    // Each ##TITLE= opens a block numbered in file order, nested or not; the bound keeps every
    // number within the uint32_t index.
    if (a.est("TITLE")) {
        if (sortie.nombre == std::numeric_limits<std::uint32_t>::max()) {
            sortie.erreur =
                TErreurLecture{numero, "plus de " + std::to_string(sortie.nombre) + " blocs : fichier trop grand"};
            return false;
        }
        if (sortie.nombre == 0) sortie.premier.ligne = numero;
        pile.push_back({static_cast<std::uint32_t>(sortie.nombre++), false});
    } else if (pile.empty()) {
        sortie.erreur = TErreurLecture{numero, "##TITLE= attendu avant " + texte::affichable(a.ligne)};
        return false;
    } else if (a.est("END")) {
        // A nested block's end returns to its parent. The first block's end empties the stack, so
        // the function returns false and the cutting stops.
        pile.pop_back();
    } else if (!pile.back().typeVu && a.est("DATATYPE")) {
        pile.back().typeVu = true;
        noteType(sortie, pile.back().indice, a.premiere);
    }
    // Records are kept only at depth one, so those of nested blocks never reach premier. A nested
    // ##END= is checked after the pop, but END is not in etiquettesLues.
    if (pile.size() == 1) garde(sortie.premier, a, lignes);
    return !pile.empty();
}

} // namespace

TBlocsJcamp decoupeBlocs(std::string_view octets)
{
    TBlocsJcamp sortie;
    std::vector<TBlocOuvert> pile;
    TLecteurLignes lignes(octets);
    for (lignes.passeLignesVides(); const auto ligne = lignes.suivante(); lignes.passeLignesVides()) {
        const TLigneAnalysee a = analyseLigneJcamp(*ligne);
        // Text before the first label is no part of the data; a record's
        // value lines are read with the record.
        if (a.etiquette && !ajouteEtiquette(sortie, pile, a, lignes)) break;
    }
    if (sortie.erreur) return sortie;
    if (lignes.erreur()) {
        sortie.erreur = lignes.erreur();
    } else if (sortie.nombre == 0) {
        sortie.erreur = TErreurLecture{0, "aucune étiquette JCAMP-DX (##TITLE=) dans le fichier"};
    } else if (!pile.empty()) {
        sortie.erreur = TErreurLecture{0, "le fichier s'arrête avant ##END="};
    }
    return sortie;
}

TBlocJcamp blocJcamp(std::string_view octets, std::size_t k)
{
    TBlocJcamp bloc;
    TLecteurLignes lignes(octets);
    // Titles must be counted exactly as ajouteEtiquette numbers blocks: every ##TITLE= counts,
    // nested or not, in file order.
    std::size_t titres = 0;
    bool dedans = false;
    // How deep the blocks nested in block k stand.
    std::size_t profondeur = 0;
    for (lignes.passeLignesVides(); const auto ligne = lignes.suivante(); lignes.passeLignesVides()) {
        const TLigneAnalysee a = analyseLigneJcamp(*ligne);
        if (!a.etiquette) continue;
        const bool titre = a.est("TITLE");
        if (!dedans) {
            // Because of the short-circuit, titres is advanced only on a title line.
            dedans = titre && titres++ == k;
            if (!dedans) continue;
            bloc.ligne = lignes.numero();
            garde(bloc, a, lignes);
        } else if (titre) {
            // Inside block k, a nested title deepens the walk, and its records are skipped until
            // its ##END= brings the depth back down; the ##END= at depth zero closes block k.
            ++profondeur;
        } else if (a.est("END")) {
            if (profondeur == 0) break;
            --profondeur;
        } else if (profondeur == 0) {
            garde(bloc, a, lignes);
        }
    }
    return bloc;
}
