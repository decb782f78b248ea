#pragma once

#include <cstdint>
#include <vector>

// A complete WAV file (RIFF, PCM, 16-bit little-endian) of the interleaved
// samples, as bytes to write.
std::vector<char> octetsWav(const std::vector<std::int16_t>& echantillons, int canaux, int frequence);
