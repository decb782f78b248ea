#include "import/RangeesTableur.h"

#include "import/Champs.h"
#include "import/Nombres.h"
#include "import/Texte.h"

#include <array>

namespace rangees {

namespace {

constexpr std::size_t chiffresMax = 64;

bool entreGuillemets(std::string_view c)
{
    return c.size() >= 2 && c.front() == '"' && c.back() == '"';
}

std::string_view sansGuillemets(std::string_view c)
{
    return entreGuillemets(c) ? texte::sansBlancs(c.substr(1, c.size() - 2)) : c;
}

// A field's number; a comma in it is a decimal comma, since a comma that
// separates the fields never stands in one but between quotes
// (400,"0,125").
nombres::TNombre nombreDuChamp(std::string_view c)
{
    c = sansGuillemets(c);
    const std::size_t virgule = c.find(',');
    if (virgule == std::string_view::npos) return nombres::lis(c);
    if (c.size() > chiffresMax || c.find(',', virgule + 1) != std::string_view::npos ||
        c.find('.') != std::string_view::npos)
        return {};
    std::array<char, chiffresMax> tampon{};
    std::copy(c.begin(), c.end(), tampon.begin());
    tampon[virgule] = '.';
    return nombres::lis(std::string_view(tampon.data(), c.size()));
}

char majuscule(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool egalSansCasse(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (majuscule(a[k]) != b[k]) return false;
    return true;
}

bool estLettre(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// What spreadsheets and numerical programs write where there is no value:
// an empty cell, an error of the sheet (#N/A, #NV, #VALEUR!, #DIV/0!...),
// nan in any case, signed or not, "nan(ind)" too, NA and N/A.
bool estSansValeur(std::string_view c)
{
    c = sansGuillemets(c);
    if (c.empty()) return true;
    if (c.size() >= 2 && c[0] == '#' && estLettre(c[1])) return true;
    if (egalSansCasse(c, "NA") || egalSansCasse(c, "N/A")) return true;
    if (c.front() == '+' || c.front() == '-') c.remove_prefix(1);
    if (c.size() > 3 && c[3] == '(' && c.back() == ')') c = c.substr(0, 3);
    return egalSansCasse(c, "NAN");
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

// A field read as one of the row's two values: nothing when it is a number
// (then in valeur), incomplete when it has no value.
std::optional<TLecture> lisValeur(std::string_view champ, double& valeur, TRangee& rangee)
{
    const nombres::TNombre n = nombreDuChamp(champ);
    if (n.etat == nombres::TEtat::lu) {
        valeur = n.valeur;
        return std::nullopt;
    }
    if (estSansValeur(champ)) return TLecture::incomplete;
    rangee.fautif = champ;
    return n.etat == nombres::TEtat::nonFini ? TLecture::nonFinie : TLecture::autre;
}

} // namespace

bool estVide(std::string_view ligne)
{
    return ligne.find_first_not_of(" \t;,\"") == std::string_view::npos;
}

std::optional<TSeparateur> separateurDe(std::string_view ligne, std::vector<std::string_view>& champs)
{
    TRangee rangee;
    const std::array<std::pair<char, TSeparateur>, 3> marques = {
        {{'\t', TSeparateur::tabulation}, {';', TSeparateur::pointVirgule}, {',', TSeparateur::virgule}}};
    for (const auto& [c, s] : marques)
        if (ligne.find(c) != std::string_view::npos && lis(ligne, s, rangee, champs) == TLecture::rangee) return s;
    if (lis(ligne, TSeparateur::blancs, rangee, champs) == TLecture::rangee) return TSeparateur::blancs;
    return std::nullopt;
}

TLecture lis(std::string_view ligne, TSeparateur s, TRangee& rangee, std::vector<std::string_view>& champs)
{
    decoupe(ligne, s, champs);
    if (champs.size() < 2) return TLecture::autre;
    rangee = TRangee{};
    const auto x = lisValeur(champs[0], rangee.x, rangee);
    if (x && *x != TLecture::incomplete) return *x;
    const auto y = lisValeur(champs[1], rangee.y, rangee);
    if (y && *y != TLecture::incomplete) return *y;
    if (x || y) return TLecture::incomplete;
    rangee.colonnesEnPlus = plusQueDeux(champs);
    return TLecture::rangee;
}

std::string refus(TLecture lecture, std::string_view ligne, const TRangee& rangee)
{
    if (lecture == TLecture::nonFinie) return "valeur non finie : " + texte::affichable(rangee.fautif);
    return "deux nombres attendus (λ en nm, absorbance) : " + texte::affichable(ligne);
}

} // namespace rangees
