// A known curve rendered to samples, then measured as a listener would hear
// it: where the notes are, their pitch, length and balance, the bell at the
// band's maximum and the noises of values that cannot be right.
#include "MesuresSon.h"

#include "son/FichierWav.h"
#include "son/NotesCourbe.h"
#include "son/SyntheseSon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double fs = 44100;
constexpr std::size_t silenceMin = 40; // frames: notes are separated by about 30 ms of silence

// A band centred at 500 nm, 21 points from 400 to 600 nm, A from 0.1 to 1.
TCourbeSonore bande(int points = 21)
{
    TCourbeSonore c;
    for (int i = 0; i < points; ++i) {
        const double x = 400 + 200.0 * i / (points - 1);
        c.x.push_back(x);
        c.y.push_back(0.1 + 0.9 * std::exp(-0.5 * std::pow((x - 500) / 40, 2)));
    }
    c.a = c.y;
    return c;
}

std::vector<std::int16_t> rendu(const TCourbeSonore& c, const TReglagesSon& r, int debut = 0)
{
    return synthetiseNotes(notesCourbe(c, r, debut), r);
}

double demiTonsAuDessusDe220(double f)
{
    return 12 * std::log2(f / 220);
}

double duree(TSegment s)
{
    return static_cast<double>(s.fin - s.debut) / fs;
}

} // namespace

// Every point is one note, in the order of the points: pitch on a semitone,
// two octaves from the lowest value (220 Hz) to the highest (880 Hz), rising
// and falling with the band; balance from left (first λ) to right (last λ);
// each note 0.8 of a step of 3 s / 21, starting without a click.
TEST(Sonification, UneBandeMonteEtDescendEnDemiTons)
{
    const TCourbeSonore c = bande();
    const TReglagesSon r;
    const auto s = rendu(c, r);
    const auto segments = segmentsSonores(s, silenceMin);
    ASSERT_EQ(segments.size(), c.y.size());

    const double yMin = *std::min_element(c.y.begin(), c.y.end());
    const double yMax = *std::max_element(c.y.begin(), c.y.end());
    const double pas = 3.0 / 21;
    double panAvant = -1;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        SCOPED_TRACE(i);
        const double f = frequenceDominante(s, segments[i], fs, 150, 1000);
        const double demiTons = demiTonsAuDessusDe220(f);
        EXPECT_NEAR(demiTons, std::round(demiTons), 0.1) << f << " Hz";
        EXPECT_NEAR(demiTons, 24 * (c.y[i] - yMin) / (yMax - yMin), 0.5 + 0.1);
        EXPECT_NEAR(static_cast<double>(segments[i].debut) / fs, i * pas, 0.002);
        if (i != 10) {
            EXPECT_NEAR(duree(segments[i]), 0.8 * pas, 0.002);
        }
        const double p = partDroite(s, segments[i]);
        EXPECT_GT(p, panAvant);
        panAvant = p;
        EXPECT_LT(attaqueRelative(s, segments[i], 44), 0.2);
    }
    EXPECT_NEAR(frequenceDominante(s, segments.front(), fs, 150, 1000), 220, 1);
    EXPECT_NEAR(frequenceDominante(s, segments[10], fs, 150, 1000), 880, 2);
    EXPECT_LT(partDroite(s, segments.front()), 0.01);
    EXPECT_NEAR(partDroite(s, segments[10]), 0.5, 0.02);
    EXPECT_GT(partDroite(s, segments.back()), 0.99);
}

// The band's maximum rings a bell: energy far above the notes' own, there
// and nowhere else.
TEST(Sonification, UneClocheAuMaximumDeLaBande)
{
    const TCourbeSonore c = bande();
    TReglagesSon r;
    r.timbre = TTimbre::triangle;
    const auto s = rendu(c, r);
    const auto segments = segmentsSonores(s, silenceMin);
    ASSERT_EQ(segments.size(), c.y.size());
    std::vector<double> aigus;
    for (TSegment seg : segments) aigus.push_back(energieBande(s, seg, fs, 3000, 6000));
    const auto plusFort = std::max_element(aigus.begin(), aigus.end()) - aigus.begin();
    EXPECT_EQ(plusFort, 10);
    for (std::size_t i = 0; i < aigus.size(); ++i) {
        if (i != 10) {
            EXPECT_GT(aigus[10], 20 * aigus[i]) << i;
        }
    }
}

// Absorbances below 0 breathe and those at the instrument's limit crackle,
// on top of their notes: those notes are rougher than the same curve's
// without the absorbances, the others the same.
TEST(Sonification, DuBruitSousZeroEtALaLimite)
{
    TCourbeSonore c = bande();
    c.y[2] = c.a[2] = -0.05;
    c.y[3] = c.a[3] = -0.02;
    c.a[16] = 4;
    c.limite = 3.5;
    TCourbeSonore sansBruit = c;
    sansBruit.a.clear();
    TReglagesSon r;
    r.timbre = TTimbre::triangle;
    const auto s = rendu(c, r);
    const auto lisse = rendu(sansBruit, r);
    const auto segments = segmentsSonores(s, silenceMin);
    ASSERT_EQ(segments.size(), c.y.size());
    ASSERT_EQ(segmentsSonores(lisse, silenceMin).size(), c.y.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        SCOPED_TRACE(i);
        const double rapport = rugosite(s, segments[i]) / rugosite(lisse, segments[i]);
        if (i == 2 || i == 3 || i == 16) {
            EXPECT_GT(rapport, 3);
        } else {
            EXPECT_NEAR(rapport, 1, 1e-9);
        }
    }
    // A note still says where the value stands: the lowest one.
    EXPECT_NEAR(frequenceDominante(s, segments[2], fs, 150, 1000), 220, 1);
}

// Speed: a long curve is heard in about the overview's time, in notes long
// enough to have a pitch; a short one never faster than a point per step
// allowed; starting at a point begins with that point's note.
TEST(Sonification, LaDureeSuitLaVitesse)
{
    const TReglagesSon r;
    const auto long_ = rendu(bande(2001), r);
    const auto notesLongues = segmentsSonores(long_, 20);
    EXPECT_NEAR(static_cast<double>(long_.size() / 2) / fs, 3, 0.05);
    EXPECT_GE(notesLongues.size(), 50u);
    EXPECT_LE(notesLongues.size(), 101u);
    for (TSegment seg : notesLongues) EXPECT_GE(duree(seg), 0.02);

    const auto court = rendu(bande(5), r);
    const auto notesCourtes = segmentsSonores(court, silenceMin);
    ASSERT_EQ(notesCourtes.size(), 5u);
    EXPECT_NEAR(static_cast<double>(notesCourtes[1].debut - notesCourtes[0].debut) / fs, 0.25, 0.002);

    const auto deLaBande = rendu(bande(), r, 10);
    const auto depuis = segmentsSonores(deLaBande, silenceMin);
    ASSERT_EQ(depuis.size(), 11u);
    EXPECT_LT(depuis.front().debut, 10u);
    EXPECT_NEAR(frequenceDominante(deLaBande, depuis.front(), fs, 150, 1000), 880, 2);
}

// The reference tones sit on the same scale as the curve they are compared
// with, and a point of the walk sounds alone.
TEST(Sonification, NotesDeReferenceEtPointSeul)
{
    const TReglagesSon r;
    const auto ref = synthetiseNotes(notesReference({0, 0.5, 1}, 0, 1, r), r);
    const auto segments = segmentsSonores(ref, silenceMin);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_NEAR(frequenceDominante(ref, segments[0], fs, 150, 1000), 220, 1);
    EXPECT_NEAR(frequenceDominante(ref, segments[1], fs, 150, 1000), 440, 1);
    EXPECT_NEAR(frequenceDominante(ref, segments[2], fs, 150, 1000), 880, 2);

    const TCourbeSonore c = bande();
    const auto point = synthetiseNotes(noteDuPoint(c, 0, r), r);
    const auto seul = segmentsSonores(point, silenceMin);
    ASSERT_EQ(seul.size(), 1u);
    EXPECT_NEAR(frequenceDominante(point, seul[0], fs, 150, 1000), 220, 1);
    EXPECT_TRUE(noteDuPoint(c, 21, r).empty());
}

// Each timbre is a tone with harmonics, not a pure sine, and stays on pitch.
TEST(Sonification, ChaqueTimbreGardeSaHauteur)
{
    for (TTimbre t : {TTimbre::carre, TTimbre::triangle, TTimbre::orgue}) {
        TReglagesSon r;
        r.timbre = t;
        const auto s = synthetiseNotes(notesReference({0.5}, 0, 1, r), r);
        const auto seg = segmentsSonores(s, silenceMin);
        ASSERT_EQ(seg.size(), 1u);
        EXPECT_NEAR(frequenceDominante(s, seg[0], fs, 150, 1000), 440, 1);
        EXPECT_GT(energieBande(s, seg[0], fs, 850, 1400), 1e-3 * energieBande(s, seg[0], fs, 400, 480));
    }
}

// The WAV file: RIFF header of 16-bit stereo PCM at the sample rate, sizes
// that add up, and the samples as they were rendered, little-endian.
TEST(Sonification, FichierWav)
{
    const TReglagesSon r;
    const auto s = rendu(bande(), r);
    const std::vector<char> o = octetsWav(s, 2, 44100);
    ASSERT_EQ(o.size(), 44 + 2 * s.size());
    const auto u32 = [&o](std::size_t at) {
        std::uint32_t v = 0;
        for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(o[at + static_cast<std::size_t>(k)]);
        return v;
    };
    const auto u16 = [&o](std::size_t at) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(o[at]) | static_cast<unsigned char>(o[at + 1]) << 8);
    };
    EXPECT_EQ(std::string(o.data(), 4), "RIFF");
    EXPECT_EQ(u32(4), o.size() - 8);
    EXPECT_EQ(std::string(o.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1);
    EXPECT_EQ(u16(22), 2);
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(28), 44100u * 4);
    EXPECT_EQ(u16(32), 4);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(std::string(o.data() + 36, 4), "data");
    EXPECT_EQ(u32(40), 2 * s.size());
    // The last note ends 0.8 of a step after the start of the 21st.
    EXPECT_NEAR(u32(40) / (44100.0 * 4), (20 + 0.8) * 3 / 21, 0.001);
    for (std::size_t k : {std::size_t{0}, s.size() / 3, s.size() - 1})
        EXPECT_EQ(static_cast<std::int16_t>(u16(44 + 2 * k)), s[k]) << k;
}
