#pragma once

#include "son/NotesCourbe.h"
#include "son/ReglagesSon.h"

#include <cstdint>
#include <vector>

// Two channels, left then right, 16-bit signed: what a sound card and a WAV
// file both take as they are.
constexpr int canauxSon = 2;

// The notes rendered at the settings' sample rate, interleaved left/right,
// long enough for the last note to end. Each note fades in and out over a
// few milliseconds, so that neither its start nor its end clicks; the noises
// come from a fixed seed, so that the same notes always give the same
// samples.
std::vector<std::int16_t> synthetiseNotes(const std::vector<TNote>& notes, const TReglagesSon& r);
