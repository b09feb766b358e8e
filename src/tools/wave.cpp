#include "tools/wave.h"

#include "tools/random.h"

namespace ticmate {

std::string WaveText(std::uint64_t seed) {
    return RandomHexDigits(seed, 32);
}

std::string WaveLine(std::string_view waveText) {
    return "-- 000:" + std::string(waveText);
}

} // namespace ticmate
