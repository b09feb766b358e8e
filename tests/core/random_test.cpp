/*
 * Tests the wave helpers and the clock seed. WaveText turns a 64-bit seed into 32 upper-case hex
 * digits, the same each time for one seed. WaveLine puts the label "-- 000:" before a wave, 39
 * characters in all. A chi-square check over many seeds tests that the digits are uniform, and
 * ClockSeed must grow between readings.
 */
#include "tools/random.h"
#include "tools/wave.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>

namespace {

TEST(WaveText, ThirtyTwoUpperCaseDigitsRepeatableBySeed) {
    for (std::uint64_t seed : {0ull, 42ull, ~0ull}) {
        const std::string wave = ticmate::WaveText(seed);
        ASSERT_EQ(wave.size(), 32u);
        EXPECT_EQ(wave.find_first_not_of("0123456789ABCDEF"), std::string::npos) << wave;
        EXPECT_EQ(ticmate::WaveText(seed), wave);
    }
    EXPECT_NE(ticmate::WaveText(1), ticmate::WaveText(2));
    // Seeds that differ only in their high half must differ too: the clock's nanoseconds.
    EXPECT_NE(ticmate::WaveText(1), ticmate::WaveText(1 | 1ull << 40));
}

TEST(WaveLine, LabelThenTheWave) {
    const std::string wave = ticmate::WaveText(3);
    const std::string line = ticmate::WaveLine(wave);
    EXPECT_EQ(line, "-- 000:" + wave);
    EXPECT_EQ(line.size(), 39u);
}

// Sums (count - expected)^2 / expected, where expected is the total over 16. Equal counts give 0.
double ChiSquare(const std::array<long, 16>& counts) {
    long total = 0;
    for (long count : counts)
        total += count;
    const double expected = static_cast<double>(total) / 16.0;
    double chi = 0;
    for (long count : counts)
        chi += (static_cast<double>(count) - expected) * (static_cast<double>(count) - expected) /
               expected;
    return chi;
}

int HexValue(char c) {
    // Only upper-case digits are handled, as WaveText gives them: 'A' maps to 10 and 'F' to 15.
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

TEST(Draw16, DigitsAreUniform) {
    // 15 degrees of freedom: 37.7 is the 0.1% tail. Over fresh seeds as the window draws them,
    // both all digits and the first digit after seeding alone.
    std::array<long, 16> all{};
    std::array<long, 16> first{};
    // Seeds 40,000,000 apart, starting at 1.7e18. The 640,000 digits expect 40,000 per value, and
    // the 20,000 first digits expect 1,250 per value.
    for (std::uint64_t seed = 0; seed < 20'000; ++seed) {
        const std::string wave =
            ticmate::WaveText(1'700'000'000'000'000'000ull + seed * 40'000'000);
        ++first[static_cast<std::size_t>(HexValue(wave[0]))];
        for (char c : wave)
            ++all[static_cast<std::size_t>(HexValue(c))];
    }
    EXPECT_LT(ChiSquare(all), 37.7);
    EXPECT_LT(ChiSquare(first), 37.7);
}

TEST(ClockSeed, MovesOnBetweenReadings) {
    const std::uint64_t before = ticmate::ClockSeed();
    // The 1 ms pause means the second reading must be strictly greater.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GT(ticmate::ClockSeed(), before);
}

} // namespace
