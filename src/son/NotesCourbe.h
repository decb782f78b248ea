#pragma once

#include "son/ReglagesSon.h"

#include <limits>
#include <optional>
#include <vector>

// What is heard at one moment: a pitched note, the short bell of a peak, the
// soft breath of a negative absorbance (a blank that was not right) or the
// crackle of a value at the instrument's limit.
enum class TGenreNote { note, pic, negatif, limite };

struct TNote {
    double debut = 0;     // s from the start of the stream
    double duree = 0;     // s
    double frequence = 0; // Hz; for noises, the note they go with
    double pan = 0;       // -1 left .. +1 right
    TGenreNote genre = TGenreNote::note;
    int indice = 0;       // the first point the note stands for
};

// A curve as it is to be heard: y is the ordinate shown (A, T or a
// derivative), mapped from yBas (lowest note) to yHaut (highest note), the
// view's range; a curve's own extremes when they are equal. a, when given,
// is the absorbance of each point, which the noises follow: below 0, or at
// limite and above.
struct TCourbeSonore {
    std::vector<double> x;
    std::vector<double> y;
    double yBas = 0;
    double yHaut = 0;
    std::vector<double> a;
    double limite = std::numeric_limits<double>::infinity();
};

// The semitone-snapped pitch of value v on the scale of the settings.
double frequenceDe(double v, double yBas, double yHaut, const TReglagesSon& r);

// The curve's overview from point debut on: one note per point, or per run
// of neighbouring points when the curve has more than the overview's time
// holds notes of pasMinimal; panned from left to right as x goes from its
// first to its last value; a bell on the note of each peak, noises on top
// of notes whose points go below 0 or reach the limit. The step is that of
// the whole curve, whatever debut.
std::vector<TNote> notesCourbe(const TCourbeSonore& c, const TReglagesSon& r, int debut = 0);

// The note of point i alone, as the readout's walk plays it.
std::vector<TNote> noteDuPoint(const TCourbeSonore& c, int i, const TReglagesSon& r);

// The tones of chosen levels of the shown ordinate, lowest scale first, one
// after the other in the middle.
std::vector<TNote> notesReference(const std::vector<double>& niveaux, double yBas, double yHaut,
                                  const TReglagesSon& r);

// The length of a stream, in s.
double dureeNotes(const std::vector<TNote>& notes);
