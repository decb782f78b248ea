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

void parSeparateur(std::string_view ligne, char separateur, std::vector<std::string_view>& sortie)
{
    sortie.clear();
    for (;;) {
        const std::size_t fin = ligne.find(separateur);
        sortie.push_back(texte::sansBlancs(ligne.substr(0, fin)));
        if (fin == std::string_view::npos) return;
        ligne.remove_prefix(fin + 1);
    }
}

} // namespace champs
