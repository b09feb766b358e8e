/*
 * Draws a wave as 32 hex digits from a seed, prefixes it for a cart's source, and turns a 32-digit
 * text back into levels, refusing any other length.
 */
#include "tools/wave.h"

#include "base/hex.h"
#include "tools/random.h"

namespace ticmate {

std::string WaveText(std::uint64_t seed) {
    return RandomHexDigits(seed, 32);
}

std::string WaveLine(std::string_view waveText) {
    return "-- 000:" + std::string(waveText);
}

std::optional<std::array<int, 32>> WaveLevels(std::string_view waveText) {
    if (waveText.size() != 32 || !IsHex(waveText))
        return std::nullopt;
    std::array<int, 32> levels{};
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = HexDigitValue(waveText[i]);
    return levels;
}

} // namespace ticmate
