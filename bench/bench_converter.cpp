/*
 * Measures the pattern converter's two steps on a made-up OpenMPT paste. CleanPattern runs on the
 * raw text. ConvertPattern runs on text that was cleaned once beforehand. Each is timed at one
 * pattern's size and at sizes far larger.
 */
#include "converter/cleanup.h"
#include "converter/rows.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// An OpenMPT channel copy of `rows` rows, about as OpenMPT writes it.
std::string Paste(std::size_t rows) {
    const char* cells[] = {"|C-501v64C40", "|...........", "|E-602...C20", "|G-5.....A06",
                           "|A#310...v08", "|===........", "|D#417v32C00", "|F-312......"};
    std::string text = "ModPlug Tracker  XM\r\n";
    // Each row is a 12-character cell plus CRLF, 14 bytes, and the header line is 21 bytes, so 64
    // rows reserve 917.
    text.reserve(rows * 14 + 21);
    for (std::size_t i = 0; i < rows; ++i)
        text.append(cells[i % std::size(cells)]).append("\r\n");
    return text;
}

void Cleanup(benchmark::State& state, std::size_t rows) {
    const std::string paste = Paste(rows);
    for (auto _ : state)
        benchmark::DoNotOptimize(ticmate::CleanPattern(paste));
    // Throughput is counted in bytes of raw paste; the ns/byte counter is that rate inverted,
    // giving time per byte.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * paste.size()));
    state.counters["ns/byte"] =
        benchmark::Counter(static_cast<double>(state.iterations() * paste.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Convert(benchmark::State& state, std::size_t rows) {
    // Cleaning runs once, outside the timed loop, so only ConvertPattern is timed, and items
    // processed count the rows asked for.
    const std::string cleaned = ticmate::CleanPattern(Paste(rows + 1)).substr(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(ticmate::ConvertPattern(cleaned));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rows));
}

// 64 rows is one pattern; 1 MB and 10 MB are pastes far past anything real.
void BM_CleanPattern(benchmark::State& state) {
    Cleanup(state, static_cast<std::size_t>(state.range(0)));
}
// 1'000'000 / 14 is 71428 rows, which with the header makes 1,000,013 bytes.
BENCHMARK(BM_CleanPattern)->Arg(64)->Arg(1'000'000 / 14)->Arg(10'000'000 / 14);

void BM_ConvertPattern(benchmark::State& state) {
    Convert(state, static_cast<std::size_t>(state.range(0)));
}
BENCHMARK(BM_ConvertPattern)->Arg(64)->Arg(100'000)->Arg(1'000'000);

} // namespace
