#include "tools/palette.h"
#include "tools/presets.h"
#include "tools/random.h"
#include "tools/wave.h"

#include <benchmark/benchmark.h>

namespace {

// One tick of the wave generator, less the two box writes: a clock seed, the wave, the line.
void BM_Tick(benchmark::State& state) {
    for (auto _ : state) {
        const std::string wave = ticmate::WaveText(ticmate::ClockSeed());
        benchmark::DoNotOptimize(ticmate::WaveLine(wave));
    }
}
BENCHMARK(BM_Tick);

void BM_SwatchColours(benchmark::State& state) {
    const std::string_view text = ticmate::kPresets[0].paletteText;
    for (auto _ : state)
        benchmark::DoNotOptimize(ticmate::SwatchColours(text));
}
BENCHMARK(BM_SwatchColours);

void BM_RandomPaletteText(benchmark::State& state) {
    std::uint64_t seed = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ticmate::RandomPaletteText(++seed));
}
BENCHMARK(BM_RandomPaletteText);

} // namespace
