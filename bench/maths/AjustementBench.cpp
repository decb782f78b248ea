// A first-order fit of a whole run (2001 readings), redone after every
// reading while a run grows: it must stay far below a reading's period
// (a second at the shortest time step).
#include "maths/Ajustements.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

void ajuste2001Points(benchmark::State& etat, TModeleCinetique modele)
{
    std::vector<double> t;
    std::vector<double> a;
    for (int i = 0; i < 2001; ++i) {
        t.push_back(i);
        a.push_back(0.03 + 0.78 * std::exp(-0.004 * i) + 0.002 * std::sin(1.7 * i));
    }
    for (auto _ : etat) benchmark::DoNotOptimize(ajusteCinetique(t, a, modele));
}
BENCHMARK_CAPTURE(ajuste2001Points, premierOrdre, TModeleCinetique::ordre1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ajuste2001Points, automatique, TModeleCinetique::automatique)->Unit(benchmark::kMillisecond);

} // namespace
