#pragma once

#include "import/LectureSpectre.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A JCAMP-DX file cut into its blocks and labelled records, comments ("$$"
// to the end of a line) taken off.

struct TLigneJcamp {
    std::string_view texte;
    int numero;
};

// One labelled data record: "##LABEL=value", the value going on over the
// following lines until the next "##".
struct TEnregistrementJcamp {
    // Upper case, without blanks, "-", "/" or "_": "PEAK TABLE" is "PEAKTABLE".
    std::string etiquette;
    int ligne = 0;
    // The first is what follows "=" on the label's line.
    std::vector<TLigneJcamp> lignes;

    std::string_view valeur() const;
};

// From ##TITLE= to its ##END=, the blocks nested in it left out.
struct TBlocJcamp {
    std::vector<TEnregistrementJcamp> enregistrements;
    int ligne = 0;

    // The first record of that label (normalised), if any.
    const TEnregistrementJcamp* cherche(std::string_view etiquette) const;
};

struct TBlocsJcamp {
    // In the order of their ##TITLE=; a compound file's own block first.
    std::vector<TBlocJcamp> blocs;
    std::optional<TErreurLecture> erreur;
};

// The blocks up to the end of the first one (a compound file's blocks all
// lie inside its first).
TBlocsJcamp decoupeBlocs(std::string_view octets);
// A label or a value compared as the standard compares labels.
std::string normaliseEtiquette(std::string_view etiquette);
