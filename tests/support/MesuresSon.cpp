/*
 * Works on interleaved stereo 16-bit samples, left then right for each frame. segmentsSonores
 * splits the sound into notes, and each other public function measures one segment. echantillons
 * and module together give the windowed Fourier magnitude at a single frequency, which
 * frequenceDominante and energieBande build on; partDroite, rugosite and attaqueRelative read the
 * raw frames.
 */
#include "MesuresSon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double mono(const std::vector<std::int16_t>& s, std::size_t k)
{
    // The mean of both channels scaled by 32768: left and right at 32767 give about 1.
    return (s[2 * k] + s[2 * k + 1]) / 65536.0;
}

// The segment's mono samples, Hann-windowed.
std::vector<double> echantillons(const std::vector<std::int16_t>& s, TSegment seg)
{
    const double n = static_cast<double>(seg.fin - seg.debut);
    std::vector<double> v;
    v.reserve(seg.fin - seg.debut);
    for (std::size_t k = seg.debut; k < seg.fin; ++k) {
        const double u = static_cast<double>(k - seg.debut);
        // The Hann weight is 0 at the segment's first and last frames and 1 at its middle.
        v.push_back((0.5 - 0.5 * std::cos(2 * std::numbers::pi * u / (n - 1))) * mono(s, k));
    }
    return v;
}

// |Σ v(u) e^{-2iπ f u / fs}|, the rotation carried by a running complex
// product rather than a sine per sample.
double module(const std::vector<double>& v, double fs, double f)
{
    // (c, sn) holds e^{i·pas·u} and is multiplied by e^{i·pas} after each sample, so no sine or
    // cosine is computed inside the loop.
    const double pas = -2 * std::numbers::pi * f / fs;
    const double cosPas = std::cos(pas);
    const double sinPas = std::sin(pas);
    double c = 1;
    double sn = 0;
    double re = 0;
    double im = 0;
    for (double x : v) {
        re += x * c;
        im += x * sn;
        const double c2 = c * cosPas - sn * sinPas;
        sn = c * sinPas + sn * cosPas;
        c = c2;
    }
    return std::hypot(re, im);
}

} // namespace

std::vector<TSegment> segmentsSonores(const std::vector<std::int16_t>& s, std::size_t minSilence)
{
    std::vector<TSegment> segments;
    // An odd trailing sample is not counted as a frame.
    const std::size_t trames = s.size() / 2;
    // Starts as if a long silence came before, so the first sound frame opens a segment.
    std::size_t silence = minSilence;
    for (std::size_t k = 0; k < trames; ++k) {
        const bool muet = s[2 * k] == 0 && s[2 * k + 1] == 0;
        if (muet) {
            ++silence;
            continue;
        }
        // A gap shorter than minSilence only extends the last segment: with minSilence 100, a
        // 40-frame gap joins the two sounds.
        if (silence >= minSilence || segments.empty())
            segments.push_back({k, k + 1});
        else
            segments.back().fin = k + 1;
        silence = 0;
    }
    return segments;
}

double frequenceDominante(const std::vector<std::int16_t>& s, TSegment seg, double fs, double fMin, double fMax)
{
    const std::vector<double> v = echantillons(s, seg);
    double meilleure = fMin;
    double max = -1;
    const auto cherche = [&](double de, double a, double pas) {
        for (double f = de; f <= a; f += pas) {
            const double m = module(v, fs, f);
            if (m > max) {
                max = m;
                meilleure = f;
            }
        }
    };
    // Three passes, 4 Hz steps over the whole range, then 0.5 Hz within 4 Hz of the best, then
    // 0.05 Hz within 0.5 Hz. max is kept between passes, so a finer pass changes the answer only
    // on a strictly larger magnitude.
    cherche(fMin, fMax, 4);
    const double grossiere = meilleure;
    cherche(grossiere - 4, grossiere + 4, 0.5);
    const double fine = meilleure;
    cherche(fine - 0.5, fine + 0.5, 0.05);
    return meilleure;
}

double partDroite(const std::vector<std::int16_t>& s, TSegment seg)
{
    double g = 0;
    double d = 0;
    for (std::size_t k = seg.debut; k < seg.fin; ++k) {
        g += static_cast<double>(s[2 * k]) * s[2 * k];
        d += static_cast<double>(s[2 * k + 1]) * s[2 * k + 1];
    }
    // A segment that is all silence counts as centred.
    return g + d > 0 ? d / (g + d) : 0.5;
}

double energieBande(const std::vector<std::int16_t>& s, TSegment seg, double fs, double fMin, double fMax)
{
    const std::vector<double> v = echantillons(s, seg);
    double e = 0;
    // Sums squared magnitudes sampled every 25 Hz from fMin up to fMax.
    for (double f = fMin; f <= fMax; f += 25) e += std::pow(module(v, fs, f), 2);
    return e;
}

double rugosite(const std::vector<std::int16_t>& s, TSegment seg)
{
    double signal = 0;
    double diff = 0;
    // The second difference needs the two frames before k.
    for (std::size_t k = seg.debut + 2; k < seg.fin; ++k) {
        const double d = mono(s, k) - 2 * mono(s, k - 1) + mono(s, k - 2);
        diff += d * d;
        signal += mono(s, k) * mono(s, k);
    }
    return signal > 0 ? std::sqrt(diff / signal) : 0;
}

double attaqueRelative(const std::vector<std::int16_t>& s, TSegment seg, std::size_t trames)
{
    double debut = 0;
    double max = 0;
    for (std::size_t k = seg.debut; k < seg.fin; ++k) {
        // std::abs on an int16_t works on int, so -32768 gives 32768.
        const double v = std::max(std::abs(s[2 * k]), std::abs(s[2 * k + 1]));
        max = std::max(max, v);
        if (k < seg.debut + trames) debut = std::max(debut, v);
    }
    return max > 0 ? debut / max : 0;
}
