#pragma once

#include "import/BlocsJcamp.h"
#include "import/TLecteurLignes.h"

#include <cstddef>
#include <optional>

// The lines a record's value goes on over after its label's line, comments
// off, up to the next label of its block; the blocks nested in it are left
// out. They are walked in the file each time, never stored: a record may
// have millions.
class TLignesEnregistrement {
public:
    explicit TLignesEnregistrement(const TEnregistrementJcamp& enregistrement);

    std::optional<TLigneJcamp> suivante();

private:
    TLecteurLignes lignes_;
    std::size_t profondeur_ = 0;
    bool fini_ = false;
};
