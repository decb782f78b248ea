#pragma once

#include "import/LectureSpectre.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A JCAMP-DX file cut into its blocks and labelled records, comments ("$$"
// to the end of a line) taken off. A file may hold millions of labels,
// blocks or lines: the cutting keeps none of them but what the reader asks
// for, and the lines of a record are walked again when they are read
// (TLignesEnregistrement), never stored.

struct TLigneJcamp {
    std::string_view texte;
    int numero;
};

// One labelled data record: "##LABEL=value", the value going on over the
// following lines until the next "##" of its block.
struct TEnregistrementJcamp {
    // Upper case, without blanks, "-", "/" or "_": "PEAK TABLE" is "PEAKTABLE".
    std::string etiquette;
    int ligne = 0;
    // What follows "=" on the label's line, comment off.
    std::string_view premiere;
    // The file after the label's line, where the value may go on.
    std::string_view suite;

    std::string_view valeur() const;
};

// The labels a block keeps, normalised: those the reader uses.
inline constexpr std::array<std::string_view, 16> etiquettesLues = {
    "TITLE",  "ORIGIN", "DATATYPE", "$KINETICS", "NTUPLES", "XUNITS",   "YUNITS",   "XFACTOR",
    "YFACTOR", "FIRSTX", "LASTX",   "DELTAX",    "NPOINTS", "XYDATA", "XYPOINTS", "PEAKTABLE"};

// From ##TITLE= to its ##END=, the blocks nested in it left out: the first
// record of each of etiquettesLues.
struct TBlocJcamp {
    std::vector<TEnregistrementJcamp> enregistrements;
    int ligne = 0;

    // The first record of that label (normalised, one of etiquettesLues), if any.
    const TEnregistrementJcamp* cherche(std::string_view etiquette) const;
};

// How the file's blocks stand, in the order of their ##TITLE= (a compound
// file's own block first, numbered 0), up to the end of the first (a
// compound file's blocks all lie inside it).
struct TBlocsJcamp {
    std::size_t nombre = 0;
    // The records of the first block, the one read unless the file is a
    // compound one.
    TBlocJcamp premier;
    // The first block's ##DATA TYPE=, normalised ("LINK" for a compound file).
    std::string typePremier;
    // The first block after it whose ##DATA TYPE= is a UV-visible spectrum.
    std::optional<std::size_t> premierUvVisible;
    std::optional<TErreurLecture> erreur;
};

TBlocsJcamp decoupeBlocs(std::string_view octets);
// The records of block k, as decoupeBlocs numbers them, walking the file
// again; the file must be one that decoupeBlocs found no error in.
TBlocJcamp blocJcamp(std::string_view octets, std::size_t k);
// A label or a value compared as the standard compares labels.
std::string normaliseEtiquette(std::string_view etiquette);

// A line of a JCAMP-DX file as the cutting sees it.
struct TLigneAnalysee {
    bool etiquette = false;     // "##" starts it, blanks aside
    std::string_view ligne;     // a label's line, comment off, without the blanks at either end
    bool sansEgal = false;      // a label without "="
    std::string_view premiere;  // what follows "="

    // Whether the label is nom once normalised.
    bool est(std::string_view nom) const { return nom == std::string_view(court.data(), longueur); }

    // The label normalised, when it is short enough to be one the reader
    // looks for; empty otherwise. Comparing it costs nothing, where a file
    // may hold millions of labels.
    std::array<char, 16> court{};
    std::size_t longueur = 0;
};
TLigneAnalysee analyseLigneJcamp(std::string_view ligne);
// The line without its comment ("$$" to the end).
std::string_view sansCommentaire(std::string_view ligne);
