// Finding by name: building the index from the data files, as a find starts,
// and the completion of one typed text, as each key typed asks for.
#include <benchmark/benchmark.h>

#include <array>

#include "chart/name_index.h"

namespace {

using namespace ardow;

void BM_LoadNameIndex(benchmark::State& state) {
    for (auto _ : state) {
        LoadedNames loaded = LoadNameIndex();
        benchmark::DoNotOptimize(loaded.index.ObjectCount());
    }
}
BENCHMARK(BM_LoadNameIndex)->Unit(benchmark::kMicrosecond);

// One letter matches the most names; a longer text fewer.
constexpr std::array<const char*, 4> kTyped = {"a", "m 4", "orion neb", "\u03B1 cen"};

void BM_CompleteName(benchmark::State& state) {
    const LoadedNames loaded = LoadNameIndex();
    const char* typed = kTyped[std::size_t(state.range(0))];
    state.SetLabel(typed);
    for (auto _ : state) benchmark::DoNotOptimize(loaded.index.Complete(typed));
}
BENCHMARK(BM_CompleteName)->DenseRange(0, int(kTyped.size()) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
