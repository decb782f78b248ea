// JCAMP-DX files of any bytes: no crash, no unbounded allocation, and an
// answer that holds the readers' invariants.
#include "Invariants.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
    verifieLecture(lisJcamp(octets));
    return 0;
}
