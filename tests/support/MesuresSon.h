#pragma once

// Measurements of rendered sound that know nothing of how it was made: where
// the notes are (runs of sound between silences), their pitch (the peak of
// a windowed Fourier transform), their balance and their roughness.
#include <cstddef>
#include <cstdint>
#include <vector>

struct TSegment {
    std::size_t debut = 0; // frame
    std::size_t fin = 0;   // one past the last frame
};

// Runs of sound separated by at least minSilence frames of silence on both
// channels.
std::vector<TSegment> segmentsSonores(const std::vector<std::int16_t>& s, std::size_t minSilence);

// The frequency in [fMin, fMax] where the Hann-windowed transform of the sum
// of both channels is strongest, to a tenth of a hertz.
double frequenceDominante(const std::vector<std::int16_t>& s, TSegment seg, double fs, double fMin, double fMax);

// The share of the segment's energy on the right: 0 all left, 1 all right.
double partDroite(const std::vector<std::int16_t>& s, TSegment seg);

// The energy between fMin and fMax (Hann window, 25 Hz steps).
double energieBande(const std::vector<std::int16_t>& s, TSegment seg, double fs, double fMin, double fMax);

// The RMS of the second difference over the RMS of the signal (left plus
// right): small for a smooth periodic tone, large for noise and clicks.
double rugosite(const std::vector<std::int16_t>& s, TSegment seg);

// The largest absolute sample of the segment's first milliseconds, over the
// segment's largest.
double attaqueRelative(const std::vector<std::int16_t>& s, TSegment seg, std::size_t trames);
