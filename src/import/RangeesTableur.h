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

struct TRangee {
    double x = 0;
    double y = 0;
    // More than two columns: the others are not read.
    bool colonnesEnPlus = false;
};

// The separator under which the line is a row of two numbers, if any.
std::optional<TSeparateur> separateurDe(std::string_view ligne);
// The row under that separator, or why the line is none (a French text).
std::optional<std::string> lis(std::string_view ligne, TSeparateur s, TRangee& rangee,
                               std::vector<std::string_view>& champs);

} // namespace rangees
