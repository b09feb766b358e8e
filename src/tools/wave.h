#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ticmate {

// 32 random 4-bit samples as upper-case hex digits: one TIC-80 waveform.
std::string WaveText(std::uint64_t seed);

// The wave as a TIC-80 cart's source holds it: "-- 000:" and the 32 digits.
std::string WaveLine(std::string_view waveText);

// The 32 levels (0..15) of a wave text of exactly 32 hex digits, as TIC-80's wave editor shows
// them; nothing for any other text.
std::optional<std::array<int, 32>> WaveLevels(std::string_view waveText);

} // namespace ticmate
