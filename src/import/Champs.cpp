#include "import/Champs.h"

#include "import/Texte.h"

namespace champs {

void parBlancs(std::string_view ligne, std::vector<std::string_view>& sortie)
{
    sortie.clear();
    std::size_t i = 0;
    while (i < ligne.size()) {
        while (i < ligne.size() && texte::estBlanc(ligne[i])) ++i;
        const std::size_t debut = i;
        while (i < ligne.size() && !texte::estBlanc(ligne[i])) ++i;
        if (i > debut) sortie.push_back(ligne.substr(debut, i - debut));
    }
}

namespace {

// Where the field at the start of ligne ends: at the next separator, or at
// the first after its closing quote when it starts with one ("" inside
// stands for a quote). A quote never closed is an ordinary character.
std::size_t finDuChamp(std::string_view ligne, char separateur)
{
    std::size_t i = 0;
    while (i < ligne.size() && ligne[i] != separateur && texte::estBlanc(ligne[i])) ++i;
    if (i == ligne.size() || ligne[i] != '"') return ligne.find(separateur);
    for (std::size_t j = i + 1; (j = ligne.find('"', j)) != std::string_view::npos; j += 2)
        if (j + 1 == ligne.size() || ligne[j + 1] != '"') return ligne.find(separateur, j + 1);
    return ligne.find(separateur);
}

} // namespace

void parSeparateur(std::string_view ligne, char separateur, std::vector<std::string_view>& sortie)
{
    sortie.clear();
    for (;;) {
        const std::size_t fin = finDuChamp(ligne, separateur);
        sortie.push_back(texte::sansBlancs(ligne.substr(0, fin)));
        if (fin == std::string_view::npos) return;
        ligne.remove_prefix(fin + 1);
    }
}

} // namespace champs
