#include "import/TLecteurLignes.h"

#include "import/Texte.h"

#include <climits>

namespace {

// Apart from suivante(), which stays lean for files of millions of lines.
[[gnu::noinline]] TErreurLecture ligneTropLongue(int numero)
{
    return TErreurLecture{numero, "ligne trop longue : plus de " + std::to_string(lecture::longueurLigneMax) +
                                      " caractères"};
}

} // namespace

TLecteurLignes::TLecteurLignes(std::string_view octets) : reste_(texte::sansBom(octets)) {}

TLecteurLignes::TLecteurLignes(std::string_view suite, int numeroAvant) : reste_(suite), numero_(numeroAvant) {}

std::optional<std::string_view> TLecteurLignes::suivante()
{
    if (reste_.empty() || erreur_) return std::nullopt;
    // A plain loop: files of millions of short or blank lines are read
    // several times faster than with find_first_of.
    const char* const debut = reste_.data();
    const char* const bout = debut + reste_.size();
    const char* fin = debut;
    while (fin != bout && *fin != '\n' && *fin != '\r') ++fin;
    const std::string_view ligne(debut, static_cast<std::size_t>(fin - debut));
    std::size_t suite = ligne.size();
    if (fin != bout) suite += fin + 1 != bout && fin[0] == '\r' && fin[1] == '\n' ? 2 : 1;
    reste_.remove_prefix(suite);
    if (numero_ < INT_MAX) ++numero_;
    if (ligne.size() > lecture::longueurLigneMax) {
        erreur_ = ligneTropLongue(numero_);
        return std::nullopt;
    }
    return ligne;
}

void TLecteurLignes::passeLignesVides()
{
    while (!reste_.empty() && (reste_[0] == '\n' || reste_[0] == '\r')) {
        reste_.remove_prefix(reste_.size() > 1 && reste_[0] == '\r' && reste_[1] == '\n' ? 2 : 1);
        if (numero_ < INT_MAX) ++numero_;
    }
}
