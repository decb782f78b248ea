#include "import/TLecteurLignes.h"

#include "import/Texte.h"

#include <climits>

TLecteurLignes::TLecteurLignes(std::string_view octets) : reste_(texte::sansBom(octets)) {}

std::optional<std::string_view> TLecteurLignes::suivante()
{
    if (reste_.empty() || erreur_) return std::nullopt;
    const std::size_t fin = reste_.find_first_of("\r\n");
    const std::string_view ligne = reste_.substr(0, fin);
    std::size_t suite = fin == std::string_view::npos ? reste_.size() : fin + 1;
    if (fin != std::string_view::npos && reste_[fin] == '\r' && suite < reste_.size() && reste_[suite] == '\n') ++suite;
    reste_.remove_prefix(suite);
    if (numero_ < INT_MAX) ++numero_;
    if (ligne.size() > lecture::longueurLigneMax) {
        erreur_ = TErreurLecture{numero_, "ligne trop longue : plus de " + std::to_string(lecture::longueurLigneMax) +
                                              " caractères"};
        return std::nullopt;
    }
    return ligne;
}
