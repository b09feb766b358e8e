// A loaded song into TIC-80 music, and the readers that load it, at several song lengths.
#include "song/clipboard_reader.h"
#include "song/module_reader.h"
#include "song/tic80_music.h"
#include "support/demo_song.h"

#include <benchmark/benchmark.h>

namespace {

using ticmate::testing::DemoFormat;

std::string Module(int patterns) {
    return ticmate::testing::WriteXm(ticmate::testing::DemoSong(patterns, DemoFormat::Xm));
}

// Counts played cells: for each order entry, the rows of the pattern it indexes, times the channel
// count. Every order must index an existing pattern. Two orders of a 64-row pattern in 4 channels
// give 512.
std::int64_t Cells(const ticmate::Song& song) {
    std::int64_t rows = 0;
    for (const int order : song.orders)
        rows += song.patterns[static_cast<std::size_t>(order)].rows;
    return rows * song.channels;
}

// The writer alone: rows of all channels per second.
void Convert(benchmark::State& state) {
    const ticmate::Song song =
        ticmate::ReadModule(Module(static_cast<int>(state.range(0))), "demo");
    for (auto _ : state)
        benchmark::DoNotOptimize(ticmate::MusicSections(ticmate::MakeMusic(song, {})));
    // Items count cells across all channels, while rows/s divides by the channel count. In the
    // example above that is 512 items and 128 rows per iteration.
    state.SetItemsProcessed(state.iterations() * Cells(song));
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * Cells(song) / song.channels),
                           benchmark::Counter::kIsRate);
}
// The song is read once, outside the loop, so only MakeMusic and MusicSections are timed.
BENCHMARK(Convert)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

void ReadModuleFile(benchmark::State& state) {
    const std::string bytes = Module(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ticmate::ReadModule(bytes, "demo"));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(ReadModuleFile)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// An "Orders:" copy of the same song, as OpenMPT would put it on the clipboard.
void ReadCopy(benchmark::State& state) {
    const ticmate::Song song =
        ticmate::ReadModule(Module(static_cast<int>(state.range(0))), "demo");
    // The copy begins with the same header line the converter benchmarks use. It is rebuilt from
    // the loaded song, so its size grows with the pattern count.
    std::string copy = "ModPlug Tracker  XM\r\nOrders: ";
    // The order list numbers entries 0, 1, 2 and so on up to the order count, rather than copying
    // the song's own order values.
    for (std::size_t i = 0; i < song.orders.size(); ++i)
        copy += (i ? "," : "") + std::to_string(i);
    copy += "\r\n";
    for (const ticmate::Pattern& pattern : song.patterns) {
        copy += "Rows: " + std::to_string(pattern.rows) + "\r\n";
        for (int row = 0; row < pattern.rows; ++row) {
            for (int channel = 0; channel < pattern.channels; ++channel)
                copy += pattern.at(row, channel).note ? "|C-501v64C40" : "|...........";
            copy += "\r\n";
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ticmate::ReadOpenMptCopy(copy));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(copy.size()));
}
BENCHMARK(ReadCopy)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
