#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Small text helpers of the readers, on bytes: every file they read is ASCII
// where it matters (labels, numbers, units); the rest is only quoted back.
namespace texte {

// Without the blanks (spaces and tabs) at both ends.
std::string_view sansBlancs(std::string_view t);
bool estBlanc(char c);
bool estVide(std::string_view t);
// ASCII letters upper-cased, every other byte kept.
std::string majuscules(std::string_view t);
// Upper-cased, without any blank: how units and table forms are compared.
std::string majusculesSansBlancs(std::string_view t);
// Without a leading UTF-8 byte-order mark.
std::string_view sansBom(std::string_view t);
// A file saved as "Unicode text" (UTF-16 with its byte-order mark, in
// either byte order, as spreadsheets write it) in UTF-8, without the mark;
// nothing when the file starts with no such mark. What is no UTF-16 (a
// lone surrogate, an odd last byte) becomes U+FFFD.
std::optional<std::string> depuisUtf16(std::string_view octets);
// A piece of a file quoted in a message: valid UTF-8 kept, other bytes read
// as Windows-1252 (Lumko's own files), control characters shown as "?", and
// cut after a few dozen characters (or caracteresMax), "…" marking the cut.
std::string affichable(std::string_view t);
std::string affichable(std::string_view t, std::size_t caracteresMax);

} // namespace texte
