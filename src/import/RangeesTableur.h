#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rows of a table as spreadsheets write them: the wavelength in the
// first column, the absorbance in the second. How the columns are separated
// is found on the first row of numbers and then holds for the whole table.
namespace rangees {

enum class TSeparateur { tabulation, pointVirgule, virgule, blancs };
inline constexpr TSeparateur separateurs[] = {TSeparateur::tabulation, TSeparateur::pointVirgule,
                                               TSeparateur::virgule, TSeparateur::blancs};

// What a line is under a separator.
enum class TLecture {
    rangee,      // two numbers
    incomplete,  // a value missing where the other is a number or missing too (cellule vide, #N/A, nan...)
    nonFinie,    // "inf" where a number stands
    autre,       // anything else: not two numbers
};

struct TRangee {
    double x = 0;
    double y = 0;
    // More than two columns: the others are not read.
    bool colonnesEnPlus = false;
    // The field that is no number, for a message.
    std::string_view fautif;
};

// Whether a line holds nothing but blanks, separators and quotes: an empty
// row, as a blank line.
bool estVide(std::string_view ligne);
// The separator under which the line is a row of two numbers, if any.
std::optional<TSeparateur> separateurDe(std::string_view ligne, std::vector<std::string_view>& champs);
TLecture lis(std::string_view ligne, TSeparateur s, TRangee& rangee, std::vector<std::string_view>& champs);
// Why a line that is neither a row nor an incomplete one was refused (a French text).
std::string refus(TLecture lecture, std::string_view ligne, const TRangee& rangee);

} // namespace rangees
