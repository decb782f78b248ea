// The overview of a whole scan is synthesised before it starts playing: for
// a 2001-point curve heard in 3 s, it must take a small part of those 3 s.
#include "son/NotesCourbe.h"
#include "son/SyntheseSon.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

TCourbeSonore spectre2001()
{
    TCourbeSonore c;
    for (int i = 0; i < 2001; ++i) {
        const double lambda = 190 + 0.455 * i;
        c.x.push_back(lambda);
        c.y.push_back(0.05 + 20 / lambda + 1.2 * std::exp(-0.5 * std::pow((lambda - 262) / 14, 2))
                      + 0.8 * std::exp(-0.5 * std::pow((lambda - 585) / 45, 2)));
    }
    c.a = c.y;
    return c;
}

void ApercuCourbe2001Points(benchmark::State& etat)
{
    const TCourbeSonore c = spectre2001();
    TReglagesSon r;
    r.timbre = static_cast<TTimbre>(etat.range(0));
    for (auto _ : etat) {
        const auto echantillons = synthetiseNotes(notesCourbe(c, r), r);
        benchmark::DoNotOptimize(echantillons.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ApercuCourbe2001Points)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
