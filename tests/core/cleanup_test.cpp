/*
 * Tests CleanPattern, which turns a tracker copy into cleaned rows, along with RemoveChar and the
 * line helpers SplitLines and DeleteLine. The first line of the paste is always dropped, whatever
 * it holds. Bars and spaces go from every row, and any of CR LF, LF or lone CR becomes LF. The
 * sixty-fifth row after the header is removed, while later rows move up. Every other byte,
 * including tabs, NUL and non-ASCII, passes through in order.
 */
#include "base/lines.h"
#include "converter/cleanup.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;
using ticmate::CleanPattern;
using ticmate::RemoveChar;

// One parameter row: `name` labels the case through CaseName, `text` is edited in place and `c` is
// the byte removed from it.
struct RemoveCharCase {
    const char* name;
    std::string text;
    char c;
    std::string expected;
};

class RemoveCharTest : public testing::TestWithParam<RemoveCharCase> {};

TEST_P(RemoveCharTest, RemovesEveryOccurrenceAndKeepsTheOrder) {
    std::string text = GetParam().text;
    RemoveChar(text, GetParam().c);
    EXPECT_EQ(text, GetParam().expected);
}

// The last case uses std::string literals (the s suffix), so the NUL byte in the middle is kept; a
// plain char pointer would end the text there.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveCharTest,
    testing::Values(RemoveCharCase{"Empty", "", '|', ""},
                    RemoveCharCase{"OnlyTheCharacter", "|||", '|', ""},
                    RemoveCharCase{"WithoutTheCharacter", "C-501", '|', "C-501"},
                    RemoveCharCase{"Scattered", "|C-5|01|", '|', "C-501"},
                    RemoveCharCase{"CaseSensitive", "AaAa", 'a', "AA"},
                    RemoveCharCase{"OtherBytesUntouched", "\xc3\xa9|\t\x00\xff|x"s, '|',
                                   "\xc3\xa9\t\x00\xff"
                                   "x"s}),
    CaseName());

// Rows named by their number, so a test can tell which one went.
std::string Rows(int count, const char* lineBreak = "\r\n") {
    // Rows(2) gives "ModPlug Tracker  XM\r\n|R0\r\n|R1\r\n": a header, then bar-prefixed rows
    // numbered from 0, each ending in lineBreak.
    std::string text = "ModPlug Tracker  XM";
    text += lineBreak;
    for (int i = 0; i < count; ++i)
        text += "|R" + std::to_string(i) + lineBreak;
    return text;
}

// The expected result for rows first..last: the bars are gone and each row ends in "\n". For
// example, CleanedRows(0, 1) is "R0\nR1\n".
std::string CleanedRows(int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i)
        text += "R" + std::to_string(i) + "\n";
    return text;
}

struct CleanCase {
    const char* name;
    std::string pasted;
    std::string expected;
};

class CleanPatternTest : public testing::TestWithParam<CleanCase> {};

TEST_P(CleanPatternTest, Cleans) {
    EXPECT_EQ(CleanPattern(GetParam().pasted), GetParam().expected);
}

// A header alone cleans to empty text, with or without its break. Empty rows are kept as empty
// lines. Rows(65) loses R64, and Rows(66) puts R65 right after R63.
INSTANTIATE_TEST_SUITE_P(
    Cases, CleanPatternTest,
    testing::Values(CleanCase{"EmptyBox", "", ""},
                    CleanCase{"OneLineOnly", "| ModPlug Tracker | XM |", ""},
                    CleanCase{"OneLineWithItsBreak", "ModPlug Tracker  XM\r\n", ""},
                    CleanCase{"SpacesAndBarsGoFromRows", "h\r\n| C-5 01 | v64 C40 |\r\n",
                              "C-501v64C40\n"},
                    CleanCase{"FirstLineDoesNotMatter", "| a | b |\r\n|x\r\n", "x\n"},
                    CleanCase{"TabsDotsAndCaseKept", "h\n|\t.Ab c.\n", "\t.Abc.\n"},
                    CleanCase{"LastLineWithoutBreak", "h\r\n|C-5\r\n|D-5", "C-5\nD-5"},
                    CleanCase{"LfBreaks", "h\n|A\n|B\n", "A\nB\n"},
                    CleanCase{"LoneCrBreaks", "h\r|A\r|B\r", "A\nB\n"},
                    CleanCase{"MixedBreaksLeaveNoStrayCr", "h\r\n|A\r|B\n|C\r\n", "A\nB\nC\n"},
                    CleanCase{"EmptyRowsStay", "h\r\n\r\n|A\r\n\r\n", "\nA\n\n"},
                    CleanCase{"SixtyFourRowsKeepTheFinalBreak", Rows(64), CleanedRows(0, 63)},
                    CleanCase{"SixtyFifthRowIsDropped", Rows(65), CleanedRows(0, 63)},
                    CleanCase{"SixtySixthRowMovesUp", Rows(66), CleanedRows(0, 63) + "R65\n"},
                    CleanCase{"SixtyFifthRowWithoutBreakLeavesTheBreakBefore", Rows(64) + "|R64",
                              CleanedRows(0, 63)},
                    CleanCase{"NonAsciiPassesThrough", "h\n|\xc3\xa9\xc2\xa0\xe2\x99\xab |\n",
                              "\xc3\xa9\xc2\xa0\xe2\x99\xab\n"}),
    CaseName());

// The row holds the 252 byte values other than bar, space, CR and LF, including NUL and bytes
// above 127. The paste ends without a break, so the result has none either.
TEST(CleanPattern, EveryByteButBarSpaceAndBreaksPassesThrough) {
    std::string row;
    for (int byte = 0; byte < 256; ++byte)
        if (byte != '|' && byte != ' ' && byte != '\r' && byte != '\n')
            row += static_cast<char>(byte);
    EXPECT_EQ(CleanPattern("header\n|" + row + " |"), row);
}

TEST(CleanPattern, LargePasteKeepsEveryRowPastTheSixtyFifth) {
    // 10 MB of rows: every row but the header and line 64 survives, in order.
    const std::string row = "|C-501v64C40\r\n";
    std::string pasted = "ModPlug Tracker  XM\r\n";
    // 10,000,000 / 14 gives 714,285 rows. After cleaning, 714,284 remain at 12 bytes each, since
    // the header and the sixty-fifth row go.
    const std::size_t rows = 10'000'000 / row.size();
    for (std::size_t i = 0; i < rows; ++i)
        pasted += row;
    const std::string cleaned = CleanPattern(pasted);
    EXPECT_EQ(cleaned.size(), (rows - 1) * std::string("C-501v64C40\n").size());
    EXPECT_EQ(ticmate::SplitLines(cleaned).size(), rows - 1);
}

TEST(Lines, SplitAndDeleteFollowTheBoxRules) {
    using ticmate::SplitLines;
    // An empty text has no lines. A final break adds no empty line, but a blank line before it
    // does. CR, LF and CR LF all split.
    EXPECT_TRUE(SplitLines("").empty());
    EXPECT_EQ(SplitLines("a\r\n"), (std::vector<std::string_view>{"a"}));
    EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string_view>{"a", ""}));
    EXPECT_EQ(SplitLines("a\rb\nc\r\nd"), (std::vector<std::string_view>{"a", "b", "c", "d"}));

    std::string text = "a\nb\nc";
    ticmate::DeleteLine(text, 5); // past the last line
    EXPECT_EQ(text, "a\nb\nc");
    ticmate::DeleteLine(text, 2); // the last line: the break before it stays
    EXPECT_EQ(text, "a\nb\n");
    ticmate::DeleteLine(text, 0);
    EXPECT_EQ(text, "b\n");
}

} // namespace
