/*
 * Walks the lines after a record's label, handing out unlabelled lines at depth zero and skipping
 * each ##TITLE= to ##END= block by counting its depth.
 */
#include "import/TLignesEnregistrement.h"

TLignesEnregistrement::TLignesEnregistrement(const TEnregistrementJcamp& enregistrement)
    : lignes_(enregistrement.suite, enregistrement.ligne)
{
}

std::optional<TLigneJcamp> TLignesEnregistrement::suivante()
{
    while (!fini_) {
        // An empty line adds nothing to any value.
        lignes_.passeLignesVides();
        const auto ligne = lignes_.suivante();
        if (!ligne) break;
        const TLigneAnalysee a = analyseLigneJcamp(*ligne);
        if (!a.etiquette) {
            if (profondeur_ == 0) return TLigneJcamp{sansCommentaire(*ligne), lignes_.numero()};
        } else if (a.est("TITLE")) {
            ++profondeur_;
        } else if (profondeur_ > 0 && a.est("END")) {
            --profondeur_;
        } else if (profondeur_ == 0) {
            // Another label of the record's own block ends it, and fini_ keeps later calls from
            // reading past it.
            fini_ = true;
        }
    }
    fini_ = true;
    return std::nullopt;
}
