#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ticmate {

// 32 random 4-bit samples as upper-case hex digits: one TIC-80 waveform.
std::string WaveText(std::uint64_t seed);

// The wave as a TIC-80 cart's source holds it: "-- 000:" and the 32 digits.
std::string WaveLine(std::string_view waveText);

} // namespace ticmate
