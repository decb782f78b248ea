/*
 * Builds a WAV file in memory: a 44-byte header of RIFF, fmt and data chunks, with every field
 * little-endian, then each sample as two bytes.
 */
#include "son/FichierWav.h"

#include <string_view>

namespace {

void mot32(std::vector<char>& o, std::uint32_t v)
{
    // The low byte comes first, so 16 is written as 10 00 00 00 in hex.
    for (int k = 0; k < 4; ++k) o.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

void mot16(std::vector<char>& o, std::uint16_t v)
{
    o.push_back(static_cast<char>(v & 0xFF));
    o.push_back(static_cast<char>(v >> 8));
}

void balise(std::vector<char>& o, std::string_view s)
{
    o.insert(o.end(), s.begin(), s.end());
}

} // namespace

std::vector<char> octetsWav(const std::vector<std::int16_t>& echantillons, int canaux, int frequence)
{
    constexpr std::uint16_t octetsParEchantillon = 2;
    const auto donnees = static_cast<std::uint32_t>(echantillons.size() * octetsParEchantillon);
    std::vector<char> o;
    o.reserve(44 + donnees);
    balise(o, "RIFF");
    // The RIFF size counts everything after its own eight bytes: 36 header bytes plus the data.
    mot32(o, 36 + donnees);
    balise(o, "WAVE");
    balise(o, "fmt ");
    mot32(o, 16);
    mot16(o, 1); // PCM
    mot16(o, static_cast<std::uint16_t>(canaux));
    mot32(o, static_cast<std::uint32_t>(frequence));
    // Bytes per second: 44100 Hz in two channels gives 44100 * 2 * 2 = 176400.
    mot32(o, static_cast<std::uint32_t>(frequence) * static_cast<std::uint32_t>(canaux) * octetsParEchantillon);
    mot16(o, static_cast<std::uint16_t>(canaux * octetsParEchantillon));
    mot16(o, 16);
    balise(o, "data");
    mot32(o, donnees);
    // The cast keeps the two's-complement bits, so -1 is written as FF FF.
    for (std::int16_t e : echantillons) mot16(o, static_cast<std::uint16_t>(e));
    return o;
}
