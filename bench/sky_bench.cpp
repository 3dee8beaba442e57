// The sky of one time step (the frame, the Sun, the Moon and seven planets,
// the Moon's phase), as the chart works it out once per step, and the rise,
// transit and set of one planet, as the information panel asks for it.
#include <benchmark/benchmark.h>

#include "sky/ephemeris.h"
#include "sky/rise_set.h"

namespace {

const sky::Place kLisbon{38.7167, -9.1333, 50};

void BM_EphemerisOfOneStep(benchmark::State& state) {
    sky::UtcInstant t = sky::UtcFromCivil({2024, 4, 8, 21, 0, 0}, 0).Value;
    for (auto _ : state) {
        const sky::Checked<sky::Ephemeris> sky = sky::EphemerisAt(kLisbon, t);
        benchmark::DoNotOptimize(sky);
        t = t + 3600.0;  // the chart's hour step
    }
}
BENCHMARK(BM_EphemerisOfOneStep)->Unit(benchmark::kMicrosecond);

void BM_RiseTransitSetOfAPlanet(benchmark::State& state) {
    const sky::UtcInstant midnight = sky::UtcFromCivil({2024, 4, 8, 0, 0, 0}, 0).Value;
    for (auto _ : state) {
        const auto r = sky::RiseTransitSet(sky::Body::Jupiter, kLisbon, {midnight, midnight + 86400.0});
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RiseTransitSetOfAPlanet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
