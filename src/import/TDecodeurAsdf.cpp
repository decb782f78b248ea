/*
 * Decodes a JCAMP-DX data table one line at a time into the caller's vector. jetonSuivant cuts a
 * line into items, each a plain number or a letter giving form, sign and first digit; decode takes
 * the first item as the abscissa and hands the rest to applique, which sends DUP to repete and
 * values to pousse. derniere_, aDerniere_ and controleAttendu_ carry over between lines, so one
 * decoder must see the table's lines in file order.
 */
#include "import/TDecodeurAsdf.h"

#include "import/LectureCommune.h"
#include "import/Nombres.h"
#include "import/Texte.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

using TGenre = TDecodeurAsdf::TGenre;
using TJeton = TDecodeurAsdf::TJeton;

constexpr std::size_t chiffresMax = 64;

struct TDebut {
    TGenre genre;
    int chiffre;
    bool negatif;
};

// What a character that starts an item says: its form, first digit and sign.
std::optional<TDebut> debutJeton(char c)
{
    // SQZ: '@' is 0, A-I are 1 to 9 and a-i are -1 to -9, so "c5" reads -35.
    if (c == '@') return TDebut{TGenre::absolu, 0, false};
    if (c >= 'A' && c <= 'I') return TDebut{TGenre::absolu, c - 'A' + 1, false};
    if (c >= 'a' && c <= 'i') return TDebut{TGenre::absolu, c - 'a' + 1, true};
    // DIF uses the same digits from J-R and j-r: "J2" is a difference of +12.
    if (c == '%') return TDebut{TGenre::difference, 0, false};
    if (c >= 'J' && c <= 'R') return TDebut{TGenre::difference, c - 'J' + 1, false};
    if (c >= 'j' && c <= 'r') return TDebut{TGenre::difference, c - 'j' + 1, true};
    // DUP counts 1 to 8 from S-Z and 9 from 's'; "V" makes four items in all.
    if (c >= 'S' && c <= 'Z') return TDebut{TGenre::repetition, c - 'S' + 1, false};
    if (c == 's') return TDebut{TGenre::repetition, 9, false};
    if (c == '?') return TDebut{TGenre::manquant, 0, false};
    return std::nullopt;
}

bool estChiffre(char c)
{
    return c >= '0' && c <= '9';
}

bool estSeparateur(char c)
{
    return c == ' ' || c == '\t' || c == ',';
}

// The text of an item's number, bounded.
struct TChiffres {
    std::array<char, chiffresMax> texte{};
    std::size_t taille = 0;
    bool trop = false;

    void ajoute(char c)
    {
        if (taille == texte.size()) {
            trop = true;
            return;
        }
        texte[taille++] = c;
    }
    std::string_view vue() const { return {texte.data(), taille}; }
};

// The digits of an item; an exponent ("E+05") only after a plain number,
// where "E" alone would be the SQZ digit 5.
void litChiffres(std::string_view l, std::size_t& i, TChiffres& t, bool exposant)
{
    while (i < l.size()) {
        const char c = l[i];
        if (estChiffre(c) || c == '.') {
            t.ajoute(c);
            ++i;
        } else if (exposant && (c == 'E' || c == 'e') && i + 2 < l.size() && (l[i + 1] == '+' || l[i + 1] == '-') &&
                   estChiffre(l[i + 2])) {
            // The exponent is taken once; a later 'E' ends the item and starts an SQZ value.
            t.ajoute('e');
            t.ajoute(l[i + 1]);
            i += 2;
            exposant = false;
        } else {
            return;
        }
    }
}

std::optional<std::string> valeurDe(const TChiffres& t, TGenre genre, TJeton& j)
{
    if (t.trop) return "nombre trop long dans les données";
    j.genre = genre;
    // A DUP count must be a whole number above zero, since it counts the repeated item itself.
    if (genre == TGenre::repetition) {
        const auto n = nombres::entier(t.vue());
        if (!n || *n == 0) return "répétition (DUP) illisible : " + texte::affichable(t.vue());
        j.compte = *n;
        return std::nullopt;
    }
    const auto v = nombres::reel(t.vue());
    if (!v) return "nombre illisible : " + texte::affichable(t.vue());
    j.valeur = *v;
    return std::nullopt;
}

// The next item of the line from i, nothing at its end.
std::optional<std::string> jetonSuivant(std::string_view l, std::size_t& i, std::optional<TJeton>& jeton)
{
    jeton.reset();
    while (i < l.size() && estSeparateur(l[i])) ++i;
    if (i == l.size()) return std::nullopt;
    const char c = l[i];
    TChiffres t;
    TJeton j;
    // PAC: a sign or digit starts a plain number and litChiffres stops at the next sign, so
    // "100-5+3" gives 100, -5 and 3.
    if (estChiffre(c) || c == '.' || c == '+' || c == '-') {
        if (c != '+') t.ajoute(c);
        ++i;
        litChiffres(l, i, t, true);
        if (const auto e = valeurDe(t, TGenre::absolu, j)) return e;
    } else if (const auto d = debutJeton(c)) {
        ++i;
        if (d->genre != TGenre::manquant) {
            // The letter's sign and digit become text before the digits that follow: "j23" is
            // -123.
            if (d->negatif) t.ajoute('-');
            t.ajoute(static_cast<char>('0' + d->chiffre));
            litChiffres(l, i, t, false);
            if (const auto e = valeurDe(t, d->genre, j)) return e;
        }
        j.genre = d->genre;
    } else {
        return "caractère inattendu dans les données : " + texte::affichable(l.substr(i, 1));
    }
    jeton = j;
    return std::nullopt;
}

bool memeValeur(double a, double b)
{
    // Equal to within 1e-9 of the larger magnitude: 1000 and 1000.0000005 match, and 0 matches
    // only 0.
    return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b));
}

} // namespace

TDecodeurAsdf::TDecodeurAsdf(std::vector<double>& ordonnees) : ordonnees_(ordonnees) {}

std::optional<std::string> TDecodeurAsdf::decode(std::string_view ligne, TLigne& lue)
{
    std::size_t i = 0;
    std::optional<TJeton> j;
    if (const auto e = jetonSuivant(ligne, i, j)) return e;
    if (!j || j->genre != TGenre::absolu) return "abscisse attendue en tête de ligne";
    lue.x = j->valeur;
    // After a line ending in DIF, this line's first value repeats the last one stored, so premier
    // points back to it: with values 0 to 9 stored, premier is 9.
    lue.premier = ordonnees_.size() - (controleAttendu_ && !ordonnees_.empty() ? 1 : 0);
    controleEnCours_ = controleAttendu_;
    // DUP only repeats an item of its own line.
    precedent_.reset();
    apresRepetition_ = false;
    for (;;) {
        if (const auto e = jetonSuivant(ligne, i, j)) return e;
        if (!j) break;
        if (const auto e = applique(*j)) return e;
    }
    if (!precedent_) return "aucune ordonnée après l'abscisse";
    // Whether the next line opens with a check value follows the genre of this line's last item, a
    // DIF repeated by DUP included.
    controleAttendu_ = precedent_->genre == TGenre::difference;
    return std::nullopt;
}

std::optional<std::string> TDecodeurAsdf::applique(const TJeton& j)
{
    // DUP goes to repete before precedent_ changes, so it repeats the item before it and not
    // itself.
    if (j.genre == TGenre::repetition) return repete(j);
    apresRepetition_ = false;
    precedent_ = j;
    switch (j.genre) {
    case TGenre::absolu: return pousse(j.valeur);
    case TGenre::manquant: return pousse(std::numeric_limits<double>::quiet_NaN());
    case TGenre::difference:
        if (!aDerniere_) return "différence (DIF) sans valeur qui la précède";
        if (std::isnan(derniere_)) return "différence (DIF) après une valeur manquante";
        return pousse(derniere_ + j.valeur);
    case TGenre::repetition: break;
    }
    return std::nullopt;
}

std::optional<std::string> TDecodeurAsdf::repete(const TJeton& j)
{
    if (!precedent_ || apresRepetition_) return "répétition (DUP) sans valeur à répéter";
    // Room for the compte - 1 added values is asked once, before any is added.
    if (!placePourPoints(ordonnees_.size(), j.compte - 1)) return messageTropDePoints();
    const TJeton item = *precedent_;
    // Each repeat reapplies the item, so a repeated DIF keeps adding: 10, then "N" and "T", gives
    // 15 and 20.
    for (std::uint64_t k = 1; k < j.compte; ++k)
        if (const auto e = applique(item)) return e;
    apresRepetition_ = true;
    return std::nullopt;
}

std::optional<std::string> TDecodeurAsdf::pousse(double y)
{
    if (std::isinf(y)) return "valeur hors limites dans les données";
    // The check value is compared with derniere_ and not stored; derniere_ stays as it was.
    if (controleEnCours_) {
        controleEnCours_ = false;
        if (!aDerniere_) return std::nullopt;
        if (!memeValeur(y, derniere_))
            return "valeur de contrôle DIF fausse : " + nombres::texte(derniere_) + " attendu, " + nombres::texte(y) +
                   " lu";
        return std::nullopt;
    }
    if (!placePourPoints(ordonnees_.size(), 1)) return messageTropDePoints();
    ordonnees_.push_back(y);
    derniere_ = y;
    aDerniere_ = true;
    return std::nullopt;
}
