/*
 * Tests SwatchColours, which reads a palette text as six-hex-digit groups, skips group 0 and makes
 * one colour per group for groups 1 to 15. MakeColour puts red in the low byte. On the first pair
 * that is not hex, reading stops; the swatches finished so far are kept, and failedText holds "$"
 * plus that pair, or just "$" when the digits run out. Also covered are random palette texts, the
 * preset table with its out-of-range fallback, FieldCheck and the ConversionError message.
 */
#include "base/conversion_error.h"
#include "tools/palette.h"
#include "tools/presets.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ticmate::MakeColour;
using ticmate::SwatchColours;

// A palette text whose group k is "kk" repeated for red, green and blue with a twist, so every
// swatch and every component differs.
std::string Distinct() {
    // Group k is "k1k2k3" in hex digits, so swatch k reads red 16k+1, green 16k+2 and blue 16k+3.
    // Group 1 is "111213".
    std::string text = "zzzzzz"; // group 0, never read
    const char* hex = "0123456789abcdef";
    for (int k = 1; k <= 15; ++k) {
        text += {hex[k], '1', hex[k], '2', hex[k], '3'};
    }
    return text;
}

ticmate::ColourValue DistinctColour(int k) {
    return MakeColour(k * 16 + 1, k * 16 + 2, k * 16 + 3);
}

TEST(SwatchColours, WorkedExampleRedInTheLowByte) {
    // The first group, "000000", is skipped. "1d2b53" gives red 0x1d, green 0x2b and blue 0x53,
    // packed as 0x532b1d.
    const auto result = SwatchColours("0000001d2b53" + std::string(84, 'f'));
    ASSERT_FALSE(result.failedText);
    ASSERT_EQ(result.colours.size(), 15u);
    EXPECT_EQ(result.colours[0], 0x532b1du);
}

TEST(SwatchColours, EachSwatchShowsItsOwnGroup) {
    const auto result = SwatchColours(Distinct());
    ASSERT_FALSE(result.failedText);
    ASSERT_EQ(result.colours.size(), 15u);
    for (int k = 1; k <= 15; ++k)
        EXPECT_EQ(result.colours[static_cast<std::size_t>(k - 1)], DistinctColour(k)) << k;
}

TEST(SwatchColours, CaseGroupZeroAndTailDoNotMatter) {
    // Upper-case digits read the same, group 0 may hold any characters, and anything past the 96th
    // character is ignored.
    const std::string text = Distinct();
    std::string upper = text;
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const auto expected = SwatchColours(text).colours;
    EXPECT_EQ(SwatchColours(upper).colours, expected);
    EXPECT_EQ(SwatchColours("-+ $x!" + text.substr(6)).colours, expected);
    EXPECT_EQ(SwatchColours(text + "zz not read").colours, expected);
}

struct FailCase {
    const char* name;
    std::string text;
    std::size_t painted;
    std::string failedText;
};

class SwatchColoursStops : public testing::TestWithParam<FailCase> {};

TEST_P(SwatchColoursStops, AtTheFirstPairThatIsNotHex) {
    const auto result = SwatchColours(GetParam().text);
    ASSERT_TRUE(result.failedText);
    EXPECT_EQ(*result.failedText, GetParam().failedText);
    ASSERT_EQ(result.colours.size(), GetParam().painted);
    for (std::size_t k = 1; k <= result.colours.size(); ++k)
        EXPECT_EQ(result.colours[k - 1], DistinctColour(static_cast<int>(k)));
}

std::string WithAt(std::size_t position, char c) {
    std::string text = Distinct();
    // The position counts from 1. Group k fills positions 6k+1 to 6k+6, so position 10 is the
    // second green digit of swatch 1.
    text[position - 1] = c;
    return text;
}

// The blue pair is read before red: with both broken in swatch 1, "$1y" is reported. Position 55
// is the first red digit of swatch 9, so 8 swatches are painted. Ninety-four characters end swatch
// 15 with no blue, giving a bare "$". The fallback text fails at its seventh to twelfth
// characters, "ted pa", whose blue pair is "pa".
INSTANTIATE_TEST_SUITE_P(
    Cases, SwatchColoursStops,
    testing::Values(FailCase{"Empty", "", 0, "$"},
                    FailCase{"NinetyFourCharacters", Distinct().substr(0, 94), 14, "$"},
                    FailCase{"GreenPairOfC1", WithAt(10, 'g'), 0, "$1g"},
                    FailCase{"BlueBeforeRedInOneSwatch", WithAt(7, 'x').replace(11, 1, "y"), 0,
                             "$1y"},
                    FailCase{"SignInC9", WithAt(55, '-'), 8, "$-1"},
                    FailCase{"SpaceInC15", WithAt(96, ' '), 14, "$f "},
                    FailCase{"NoListedPalette", "no listed palette", 0, "$pa"}),
    CaseName());

TEST(SwatchColours, NinetyFiveCharactersPaintAllWithOneBlueDigit) {
    // A single trailing blue digit is read as its own value, 0xf, rather than as a failure.
    const auto result = SwatchColours(Distinct().substr(0, 95));
    ASSERT_FALSE(result.failedText);
    ASSERT_EQ(result.colours.size(), 15u);
    EXPECT_EQ(result.colours[14], MakeColour(0xf1, 0xf2, 0xf));
}

TEST(ConversionError, CarriesTheFrenchMessage) {
    // The message quotes the failed text inside French wording, with UTF-8 bytes for the accented
    // letter.
    const ticmate::ConversionError error("$pa");
    EXPECT_STREQ(error.what(), "'$pa' n'est pas une valeur enti\xc3\xa8re correcte");
    EXPECT_EQ(error.failedText(), "$pa");
}

TEST(RandomPaletteText, BlackThenNinetyHexDigitsThatPaint) {
    // Every text starts with black, uses upper-case hex only and must paint without failure.
    // Different seeds give different texts.
    for (std::uint64_t seed : {0ull, 1ull, 0xfeedfacecafebeefull}) {
        const std::string text = ticmate::RandomPaletteText(seed);
        ASSERT_EQ(text.size(), 96u);
        EXPECT_EQ(text.substr(0, 6), "000000");
        EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos) << text;
        EXPECT_FALSE(SwatchColours(text).failedText);
    }
    EXPECT_NE(ticmate::RandomPaletteText(1), ticmate::RandomPaletteText(2));
}

TEST(Presets, TwentyThreeNamesInListOrder) {
    const char* names[] = {"DB16",
                           "PICO-8",
                           "ARNE16",
                           "EDG16",
                           "A64",
                           "C-64",
                           "VIC-20",
                           "CGA",
                           "SLIFE",
                           "JMP",
                           "CGARNE",
                           "PSYG",
                           "EROGE",
                           "EISLAND",
                           "ZX ORTHODOX",
                           "ZX PULSAR",
                           "ZX ALONE",
                           "ZX ELECTRO SCALE",
                           "MATTEL AQUARIUS",
                           "TMS 9918",
                           "CPC 464 0-15",
                           "CPC 464 16-26",
                           "8 BIT RAINBOW"};
    // The order of this list is the order of kPresets, which PresetText indexes.
    ASSERT_EQ(ticmate::kPresets.size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(ticmate::kPresets[i].name, names[i]);
}

TEST(Presets, EveryPresetIsNinetySixHexDigitsThatPaint) {
    for (const ticmate::Preset& preset : ticmate::kPresets) {
        SCOPED_TRACE(preset.name);
        EXPECT_EQ(preset.paletteText.size(), 96u);
        EXPECT_EQ(preset.paletteText.find_first_not_of("0123456789abcdefABCDEF"),
                  std::string_view::npos);
        const auto result = SwatchColours(preset.paletteText);
        EXPECT_FALSE(result.failedText);
        EXPECT_EQ(result.colours.size(), 15u);
    }
}

TEST(Presets, KnownColours) {
    // Index 0 is DB16. Index 19 is TMS 9918 and index 21 is CPC 464 16-26, whose swatches 11 to 15
    // are all white.
    const auto db16 = SwatchColours(ticmate::PresetText(0)).colours;
    EXPECT_EQ(db16.front(), MakeColour(0x44, 0x24, 0x34));
    EXPECT_EQ(db16.back(), MakeColour(0xde, 0xee, 0xd6));
    EXPECT_EQ(SwatchColours(ticmate::PresetText(19)).colours[1], MakeColour(0x3e, 0xb8, 0x49));
    const auto cpc = SwatchColours(ticmate::PresetText(21)).colours;
    for (std::size_t k = 11; k <= 15; ++k)
        EXPECT_EQ(cpc[k - 1], MakeColour(255, 255, 255)) << k;
}

TEST(Presets, OutsideTheListGivesTheFallback) {
    // Indices below 0 or past 22 give the fallback text, and 22, the last preset, still reads from
    // the table.
    EXPECT_EQ(ticmate::PresetText(-1), "no listed palette");
    EXPECT_EQ(ticmate::PresetText(23), "no listed palette");
    EXPECT_EQ(ticmate::PresetText(22), ticmate::kPresets[22].paletteText);
}

TEST(FieldCheck, OnlyAnExactDb16Writes) {
    // Only the exact, case-sensitive text "DB16" gives a value. Lower case, empty text and a
    // trailing space all give none.
    EXPECT_EQ(ticmate::FieldCheck("DB16"), "000111222");
    EXPECT_FALSE(ticmate::FieldCheck("db16"));
    EXPECT_FALSE(ticmate::FieldCheck(""));
    EXPECT_FALSE(ticmate::FieldCheck("DB16 "));
}

} // namespace
