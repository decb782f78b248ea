// Tables, Lumko's spreadsheet and exchange files of any bytes, through the
// reader that chooses by content and by extension: the first byte picks the
// extension, so that each reader meets what the others would take.
#include "Invariants.h"

#include <array>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    static constexpr std::array<std::string_view, 4> extensions = {".txt", ".csv", ".tb3", "jdx"};
    if (taille == 0) return 0;
    const std::string_view extension = extensions[donnees[0] % extensions.size()];
    const std::string_view octets(reinterpret_cast<const char*>(donnees) + 1, taille - 1);
    verifieLecture(lisSpectre(octets, extension));
    verifieLecture(lisTableur(octets));
    verifieLecture(lisTb3(octets));
    return 0;
}
