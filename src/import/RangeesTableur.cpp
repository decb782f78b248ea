#include "import/RangeesTableur.h"

#include "import/Champs.h"
#include "import/Nombres.h"
#include "import/Texte.h"

#include <array>

namespace rangees {

namespace {

constexpr std::size_t chiffresMax = 64;

std::string_view sansGuillemets(std::string_view c)
{
    if (c.size() >= 2 && c.front() == '"' && c.back() == '"') return texte::sansBlancs(c.substr(1, c.size() - 2));
    return c;
}

// A field's number; a decimal comma is taken where the comma does not
// separate the fields.
nombres::TNombre nombreDuChamp(std::string_view c, TSeparateur s)
{
    c = sansGuillemets(c);
    const std::size_t virgule = c.find(',');
    if (s == TSeparateur::virgule || virgule == std::string_view::npos) return nombres::lis(c);
    if (c.size() > chiffresMax || c.find(',', virgule + 1) != std::string_view::npos ||
        c.find('.') != std::string_view::npos)
        return {};
    std::array<char, chiffresMax> tampon{};
    std::copy(c.begin(), c.end(), tampon.begin());
    tampon[virgule] = '.';
    return nombres::lis(std::string_view(tampon.data(), c.size()));
}

void decoupe(std::string_view ligne, TSeparateur s, std::vector<std::string_view>& champs)
{
    switch (s) {
    case TSeparateur::tabulation: return champs::parSeparateur(ligne, '\t', champs);
    case TSeparateur::pointVirgule: return champs::parSeparateur(ligne, ';', champs);
    case TSeparateur::virgule: return champs::parSeparateur(ligne, ',', champs);
    case TSeparateur::blancs: return champs::parBlancs(ligne, champs);
    }
}

bool plusQueDeux(const std::vector<std::string_view>& champs)
{
    for (std::size_t k = 2; k < champs.size(); ++k)
        if (!sansGuillemets(champs[k]).empty()) return true;
    return false;
}

} // namespace

std::optional<TSeparateur> separateurDe(std::string_view ligne)
{
    std::vector<std::string_view> champs;
    TRangee rangee;
    const std::array<std::pair<char, TSeparateur>, 3> marques = {
        {{'\t', TSeparateur::tabulation}, {';', TSeparateur::pointVirgule}, {',', TSeparateur::virgule}}};
    for (const auto& [c, s] : marques)
        if (ligne.find(c) != std::string_view::npos && !lis(ligne, s, rangee, champs)) return s;
    if (!lis(ligne, TSeparateur::blancs, rangee, champs)) return TSeparateur::blancs;
    return std::nullopt;
}

std::optional<std::string> lis(std::string_view ligne, TSeparateur s, TRangee& rangee,
                               std::vector<std::string_view>& champs)
{
    decoupe(ligne, s, champs);
    if (champs.size() < 2) return "deux nombres attendus (λ en nm, absorbance) : " + texte::affichable(ligne);
    const nombres::TNombre x = nombreDuChamp(champs[0], s);
    const nombres::TNombre y = nombreDuChamp(champs[1], s);
    for (const auto& [n, c] : {std::pair{x, champs[0]}, std::pair{y, champs[1]}}) {
        if (n.etat == nombres::TEtat::nonFini) return "valeur non finie : " + texte::affichable(c);
        if (n.etat != nombres::TEtat::lu)
            return "deux nombres attendus (λ en nm, absorbance) : " + texte::affichable(ligne);
    }
    rangee = TRangee{x.valeur, y.valeur, plusQueDeux(champs)};
    return std::nullopt;
}

} // namespace rangees
