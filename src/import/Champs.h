#pragma once

#include <string_view>
#include <vector>

// A line cut into its fields, as views into the line.
namespace champs {

// Fields separated by runs of blanks (spaces, tabs); none for a blank line.
void parBlancs(std::string_view ligne, std::vector<std::string_view>& sortie);
// Fields separated by one character each (tab, ";" or ","), blanks around
// a field taken off; "a;;b" has an empty field in the middle. A field
// between quotes keeps the separators it holds: 400,"0,125" has two fields,
// quotes kept.
void parSeparateur(std::string_view ligne, char separateur, std::vector<std::string_view>& sortie);

} // namespace champs
