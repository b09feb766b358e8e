/*
 * Turns a 64-bit seed into a repeatable stream of values 0..15 and upper-case hex digits, with the
 * steady clock as one seed source.
 */
#include "tools/random.h"

#include <chrono>

namespace ticmate {

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

Draw16::Draw16(std::uint64_t seed) {
    // Both 32-bit halves go into the seed sequence, so seeds that differ only above bit 31 still
    // give the engine different input.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed),
                           static_cast<std::uint32_t>(seed >> 32)};
    engine_.seed(sequence);
}

std::string RandomHexDigits(std::uint64_t seed, std::size_t count) {
    constexpr char kHex[] = "0123456789ABCDEF";
    Draw16 draw(seed);
    std::string digits(count, '0');
    for (char& digit : digits)
        digit = kHex[draw()];
    return digits;
}

} // namespace ticmate
