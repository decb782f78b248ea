#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads the lines of an ##XYDATA=(X++(Y..Y)) table in the ASCII forms of
// JCAMP-DX, mixed as a writer likes: AFFN (plain numbers, "+"/"-" packing
// them: PAC), SQZ (@, A-I, a-i: the first digit and the sign of a value),
// DIF (%, J-R, j-r: a difference to the previous value) and DUP (S-Z, s:
// the previous item repeated). A line that ends in DIF form has its last
// value written again first on the next line: that check value is compared
// and not kept.
class TDecodeurAsdf {
public:
    // ordonnees receives the values as written (before ##YFACTOR=), a NaN
    // for each "?" (a value missing).
    explicit TDecodeurAsdf(std::vector<double>& ordonnees);

    struct TLigne {
        // The abscissa at the start of the line, as written.
        double x = 0;
        // Index in ordonnees of the line's first value, its check value
        // included: the abscissa is that value's.
        std::size_t premier = 0;
    };

    // Reads one line that is not blank; a French message when it cannot.
    std::optional<std::string> decode(std::string_view ligne, TLigne& lue);

    enum class TGenre { absolu, difference, repetition, manquant };
    struct TJeton {
        TGenre genre = TGenre::absolu;
        double valeur = 0;
        std::uint64_t compte = 0;
    };

private:
    std::optional<std::string> applique(const TJeton& j);
    std::optional<std::string> repete(const TJeton& j);
    std::optional<std::string> pousse(double y);

    std::vector<double>& ordonnees_;
    // The last value, kept or checked.
    double derniere_ = 0;
    bool aDerniere_ = false;
    // The line before ended in DIF form: this line starts with a check value.
    bool controleAttendu_ = false;
    bool controleEnCours_ = false;
    // The item of this line that a DUP repeats.
    std::optional<TJeton> precedent_;
    bool apresRepetition_ = false;
};
