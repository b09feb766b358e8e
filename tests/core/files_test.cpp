/*
 * Tests ImportPalette, which reads a palette file's contents into a palette text of 96 hex digits,
 * and ExtractChannel, which picks one channel out of a tracker copy. Accepted inputs include bare
 * hex text (returned lower-cased), a cart line "-- NNN:" followed by the text, hex colours one per
 * line, and GIMP or JASC files of decimal triples. A palette of fewer than 16 colours is padded
 * with black. A refusal throws InputError, carrying a 1-based line number and a message.
 */
#include "base/input_error.h"
#include "case_name.h"
#include "converter/channels.h"
#include "tools/palette_files.h"

#include <gtest/gtest.h>

namespace {

using ticmate::ImportPalette;

// Sixteen black colours of six zeros each, used to pad short palettes.
const std::string kBlack(96, '0');

std::string Padded(const std::string& start) {
    // Padded("abcdef") is "abcdef" followed by 90 zeros. The start must be at most 96 characters
    // for substr to work.
    return start + kBlack.substr(start.size());
}

struct ImportCase {
    const char* name;
    std::string contents;
    std::string palette;
};

class ImportReads : public testing::TestWithParam<ImportCase> {};

TEST_P(ImportReads, ThePaletteText) {
    EXPECT_EQ(ImportPalette(GetParam().contents), GetParam().palette);
}

// In the GIMP case, "255 0 16 red" becomes "ff0010" with the colour name ignored. " 1 2 3" becomes
// "010203" despite its leading space. Header, Name, Columns, comment and blank lines add no
// colour. The JASC case starts with a UTF-8 byte order mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportReads,
    testing::Values(ImportCase{"BareText", std::string(90, 'A') + "bcdef0\n",
                               std::string(90, 'a') + "bcdef0"},
                    ImportCase{"CartLine", "-- 003:" + std::string(96, 'f'), std::string(96, 'f')},
                    ImportCase{"OneHexColour", "abcdef", Padded("abcdef")},
                    ImportCase{"GimpWithNamesAndComments",
                               "GIMP Palette\r\nName: x\r\nColumns: 4\r\n# a comment\r\n255 0 16 "
                               "red\r\n\r\n 1 2 3\r\n",
                               Padded("ff0010010203")},
                    ImportCase{"Jasc", "\xef\xbb\xbfJASC-PAL\n0100\n2\n255 255 255\n0 0 1\n",
                               Padded("ffffff000001")}),
    CaseName());

struct RefuseCase {
    const char* name;
    std::string contents;
    std::size_t line;
    std::string message;
};

class ImportRefuses : public testing::TestWithParam<RefuseCase> {};

TEST_P(ImportRefuses, NamingTheLine) {
    try {
        ImportPalette(GetParam().contents);
        FAIL() << "read without error";
    } catch (const ticmate::InputError& error) {
        EXPECT_EQ(error.line(), GetParam().line);
        EXPECT_EQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportRefuses,
    testing::Values(RefuseCase{"Empty", "", 1, "the file is empty"},
                    RefuseCase{"ShortText", "\n" + std::string(12, 'a') + "\n", 2,
                               "expected a palette text of 96 hex digits, found 12 characters"},
                    RefuseCase{"GimpComponentTooBig", "GIMP Palette\n1 2 3\n256 0 0\n", 3,
                               "expected a colour as three numbers 0 to 255"},
                    RefuseCase{"GimpMissingComponent", "GIMP Palette\n1 2\n", 2,
                               "expected a colour as three numbers 0 to 255"},
                    RefuseCase{"JascCountDisagrees", "JASC-PAL\n0100\n3\n1 2 3\n", 3,
                               "the file declares 3 colours and holds 1"},
                    RefuseCase{"JascTrailingText", "JASC-PAL\n0100\n1\n1 2 3 x\n", 4,
                               "expected a colour as three numbers 0 to 255"},
                    RefuseCase{"SeventeenHexColours",
                               [] {
                                   std::string hex;
                                   for (int i = 0; i < 17; ++i)
                                       hex += "123456\n";
                                   return hex;
                               }(),
                               17, "the palette has 17 colours; a TIC-80 palette has 16"}),
    CaseName());

TEST(ExtractChannel, TakesTheCellOfEachRow) {
    const std::string copy =
        "ModPlug Tracker  IT\r\n|C-501v64C40|D-502...A06\r\n|===........|...........\r\n";
    EXPECT_EQ(ticmate::ExtractChannel(copy, 1),
              "ModPlug Tracker  IT\n|C-501v64C40\n|===........\n");
    EXPECT_EQ(ticmate::ExtractChannel(copy, 2),
              "ModPlug Tracker  IT\n|D-502...A06\n|...........\n");
    try {
        ticmate::ExtractChannel(copy, 3);
        FAIL() << "a third channel was found";
    } catch (const ticmate::InputError& error) {
        EXPECT_EQ(error.line(), 2u);
        EXPECT_STREQ(error.what(), "the row has 2 channels, fewer than 3");
    }
}

} // namespace
