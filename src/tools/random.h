#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace ticmate {

// Where fresh seeds come from: the clock in the window, a fixed number in tests and scripts.
using SeedSource = std::function<std::uint64_t()>;

// A reading of the steady clock in its finest unit; readings 40 ms apart always differ.
std::uint64_t ClockSeed();

// Equally likely values 0..15 from one seed.
class Draw16 {
public:
    explicit Draw16(std::uint64_t seed);

    // The top four bits of a 32-bit draw: every value 0..15 stands for exactly 2^28 draws.
    unsigned operator()() { return static_cast<unsigned>(engine_() >> 28); }

private:
    std::mt19937 engine_;
};

// `count` draws, each as one upper-case hex digit, in the order drawn.
std::string RandomHexDigits(std::uint64_t seed, std::size_t count);

} // namespace ticmate
