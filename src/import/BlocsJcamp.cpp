#include "import/BlocsJcamp.h"

#include "import/TLecteurLignes.h"
#include "import/Texte.h"

std::string_view TEnregistrementJcamp::valeur() const
{
    return lignes.empty() ? std::string_view() : texte::sansBlancs(lignes.front().texte);
}

const TEnregistrementJcamp* TBlocJcamp::cherche(std::string_view etiquette) const
{
    for (const TEnregistrementJcamp& e : enregistrements)
        if (e.etiquette == etiquette) return &e;
    return nullptr;
}

std::string normaliseEtiquette(std::string_view etiquette)
{
    std::string n;
    for (const char c : texte::majuscules(etiquette))
        if (c != ' ' && c != '\t' && c != '-' && c != '/' && c != '_') n += c;
    return n;
}

namespace {

std::string_view sansCommentaire(std::string_view ligne)
{
    return ligne.substr(0, ligne.find("$$"));
}

// Where the cutting stands: the blocks open, innermost last.
struct TDecoupe {
    TBlocsJcamp& sortie;
    std::vector<std::size_t> pile;
};

// False once the first block has ended or on an error.
bool ajouteEtiquette(TDecoupe& d, std::string_view ligne, int numero)
{
    const std::size_t egal = ligne.find('=');
    if (egal == std::string_view::npos) {
        d.sortie.erreur = TErreurLecture{numero, "étiquette sans « = » : " + texte::affichable(ligne)};
        return false;
    }
    TEnregistrementJcamp e{normaliseEtiquette(ligne.substr(2, egal - 2)), numero, {{ligne.substr(egal + 1), numero}}};
    if (e.etiquette == "TITLE") {
        d.pile.push_back(d.sortie.blocs.size());
        d.sortie.blocs.push_back(TBlocJcamp{{}, numero});
    } else if (d.pile.empty()) {
        d.sortie.erreur = TErreurLecture{numero, "##TITLE= attendu avant " + texte::affichable(ligne)};
        return false;
    }
    const bool fin = e.etiquette == "END";
    d.sortie.blocs[d.pile.back()].enregistrements.push_back(std::move(e));
    if (fin) d.pile.pop_back();
    return !d.pile.empty();
}

bool ajoute(TDecoupe& d, std::string_view ligne, int numero)
{
    ligne = sansCommentaire(ligne);
    if (texte::sansBlancs(ligne).starts_with("##")) return ajouteEtiquette(d, texte::sansBlancs(ligne), numero);
    // Text before the first label is no part of the data.
    if (d.pile.empty()) return true;
    auto& enregistrements = d.sortie.blocs[d.pile.back()].enregistrements;
    if (!enregistrements.empty()) enregistrements.back().lignes.push_back({ligne, numero});
    return true;
}

} // namespace

TBlocsJcamp decoupeBlocs(std::string_view octets)
{
    TBlocsJcamp sortie;
    TDecoupe decoupe{sortie, {}};
    TLecteurLignes lignes(octets);
    bool suite = true;
    while (suite) {
        const auto ligne = lignes.suivante();
        if (!ligne) break;
        suite = ajoute(decoupe, *ligne, lignes.numero());
    }
    if (sortie.erreur) return sortie;
    if (lignes.erreur()) {
        sortie.erreur = lignes.erreur();
    } else if (sortie.blocs.empty()) {
        sortie.erreur = TErreurLecture{0, "aucune étiquette JCAMP-DX (##TITLE=) dans le fichier"};
    } else if (!decoupe.pile.empty()) {
        sortie.erreur = TErreurLecture{0, "le fichier s'arrête avant ##END="};
    }
    return sortie;
}
