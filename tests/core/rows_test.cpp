/*
 * Tests how tracker text rows convert into a string that starts with a row-count prefix and then
 * has six characters per row. ConvertRows takes lines that are already split, and ConvertPattern
 * takes whole text. Groups cuts a converted string into its rows after the prefix, so tests can
 * read single rows. The parameterised tables pin the volume digit that carries from row to row,
 * and the fixed six-character width for any input line. The last test feeds random bytes to show
 * the length rule holds for any text.
 */
#include "base/lines.h"
#include "converter/cleanup.h"
#include "converter/rows.h"
#include "fixtures.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using ticmate::ConvertPattern;
using ticmate::ConvertRows;

// Lets a braced list of string literals go straight to ConvertRows; the views point at literals,
// which outlive the call.
std::string Convert(std::vector<std::string_view> lines) {
    return ConvertRows(lines);
}

// The row groups after the prefix, six characters each.
std::vector<std::string> Groups(const std::string& tracker, std::size_t prefixLength = 2) {
    // Stepping by six from prefixLength, a final group is shorter when the text after the prefix
    // is not a multiple of six, and substr never reads past the end. The default of 2 fits the
    // two-character prefixes of the tests that call it.
    std::vector<std::string> groups;
    for (std::size_t i = prefixLength; i < tracker.size(); i += 6)
        groups.push_back(tracker.substr(i, 6));
    return groups;
}

TEST(ConvertRows, WorkedExample) {
    // The result is the prefix 50 and then five groups: 4b0018, 000000, 88002a, b80008 and e400a4.
    // The all-dot middle line becomes 000000.
    EXPECT_EQ(Convert({"C-501...C40", "...........", "E-602...C20", "G-5.....A06", "A#310...v08"}),
              "504b001800000088002ab80008e400a4");
}

TEST(ConvertRows, RowCountPrefix) {
    // Each expected prefix is count mod 16 as one upper-case hex digit, followed by count / 16 in
    // decimal. For example, 20 = 1·16 + 4 gives 41, and 170 = 10·16 + 10 gives A10, so the prefix
    // grows to three characters from 160 rows.
    const std::pair<std::size_t, std::string> cases[] = {
        {0, "00"}, {5, "50"}, {10, "A0"}, {16, "01"}, {20, "41"}, {64, "04"}, {170, "A10"}};
    for (const auto& [count, prefix] : cases) {
        SCOPED_TRACE(count);
        // Every line is the same row, so only the count varies; a count of 0 gives an empty vector
        // and still yields a prefix.
        const std::vector<std::string_view> lines(count, "C-501......");
        const std::string tracker = ConvertRows(lines);
        EXPECT_EQ(tracker.substr(0, prefix.size()), prefix);
        // Each row adds exactly six characters, whatever the length of the prefix.
        EXPECT_EQ(tracker.size(), prefix.size() + 6 * count);
    }
}

// The lines of a case are converted together, so a digit can carry over from one row to the next.
struct VolumeCase {
    const char* name;
    std::vector<std::string_view> lines;
    std::string digits; // the volume digit of each row, in order
};

class VolumeRules : public testing::TestWithParam<VolumeCase> {};

TEST_P(VolumeRules, SetOrCarryTheDigit) {
    // Groups assumes a two-character prefix, which holds for the at most ten rows of each case.
    const std::vector<std::string> groups = Groups(ConvertRows(GetParam().lines));
    std::string digits;
    // Position 1 of each group is the volume digit; at() throws rather than reading past a short
    // group.
    for (const std::string& group : groups)
        digits += group.at(1);
    EXPECT_EQ(digits, GetParam().digits);
}

// Across these cases, a C or v parameter picks the digit by value: C40 gives b and v20 gives 8. An
// all-dot line or a note-off sets 0. Every other row, including A, lower-case c, upper-case V,
// unreadable parameters, an empty line or garbage, repeats the previous digit, starting from 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, VolumeRules,
    testing::Values(
        VolumeCase{"FirstRowWithoutRuleIsZero", {"C-501...A06"}, "0"},
        VolumeCase{"CAndVUseOneTable",
                   {"C-5.....C00", "C-5.....v04", "C-5.....C08", "C-5.....v10", "C-5.....C14",
                    "C-5.....v18", "C-5.....C20", "C-5.....v24", "C-5.....C28", "C-5.....v30"},
                   "f246778999"},
        VolumeCase{"RestOfTheTable",
                   {"C-5.....C32", "C-5.....v36", "C-5.....C38", "C-5.....v40", "C-5.....C44",
                    "C-5.....v48", "C-5.....C50", "C-5.....v54", "C-5.....C58", "C-5.....v60"},
                   "aaabbbbbbb"},
        VolumeCase{"OtherLettersKeepTheDigit",
                   {"C-5.....C40", "C-5.....A06", "C-5.....c20", "C-5.....V20", "C-5......20"},
                   "bbbbb"},
        VolumeCase{"UnknownParametersKeepTheDigit",
                   {"C-5.....C40", "C-5.....C64", "C-5.....v..", "C-5.....C4", "C-5.....C"},
                   "bbbbb"},
        VolumeCase{"DotDotResetsOnlyWithDot", {"C-5.....C40", "C-5........", "C-5.....v20"}, "b08"},
        VolumeCase{"CarriedAcrossRowsThatMatchNothing",
                   {"C-5.....C20", "", "garbage", "==", "C-5.....A06"},
                   "88888"},
        VolumeCase{"NoteOffSetsZeroForTheRowsAfter",
                   {"C-5.....C40", "==.........", "C-5.....A06"},
                   "b00"}),
    CaseName());

// Only the first eleven characters of a line are read, so trailing text, even a second effect
// column, leaves both groups unchanged.
TEST(ConvertRows, CharactersAfterPositionElevenChangeNothing) {
    EXPECT_EQ(Convert({"C-501...C40", "E-602...C20"}),
              Convert({"C-501...C40v99.....", "E-602...C20==|garbage"}));
}

// Every counted line gives exactly six characters: a field that matches no key converts as the
// blank field does, so the pattern keeps one row per line.
struct RowCase {
    const char* name;
    std::string_view line;
    std::string group;
};

class SixCharacterRows : public testing::TestWithParam<RowCase> {};

TEST_P(SixCharacterRows, Convert) {
    // One line gives the prefix 10, so the whole result is 10 followed by the case's group.
    const std::string tracker = Convert({GetParam().line});
    EXPECT_EQ(tracker, "10" + GetParam().group);
}

// C-501...... would give 400018, while the lower-case c-501 gives 000018: the note part drops to
// zero and the rest of the group stays. A line cut to C-5 or C-50 still yields all six characters.
INSTANTIATE_TEST_SUITE_P(Cases, SixCharacterRows,
                         testing::Values(RowCase{"Instrument16", "C-516......", "400058"},
                                         RowCase{"Instrument17", "C-517......", "400008"},
                                         RowCase{"Instrument99", "C-599...C40", "4b0008"},
                                         RowCase{"Octave0", "C-001......", "400010"},
                                         RowCase{"Octave8", "C-801......", "400010"},
                                         RowCase{"Octave9", "C-901......", "400010"},
                                         RowCase{"NoteOff", "==.........", "000000"},
                                         RowCase{"NoteOffAsCopied", "===01......", "000010"},
                                         RowCase{"NoteCut", "^^^........", "000000"},
                                         RowCase{"ThreeCharacters", "C-5", "400008"},
                                         RowCase{"EmptyLine", "", "000000"},
                                         RowCase{"LowerCaseNote", "c-501......", "000018"},
                                         RowCase{"CutInsideTheInstrument", "C-50", "400008"},
                                         RowCase{"Junk", "\xff\xfe\x01zzzz", "000000"}),
                         CaseName());

// A final newline adds no line, while an empty line between two rows counts as a row: the second
// case gives prefix 10, and the third gives 30 with 000000 for the blank line.
TEST(ConvertPattern, EmptyTextAndEmptyLinesCountAsTheBoxCountsThem) {
    EXPECT_EQ(ConvertPattern(""), "00");
    EXPECT_EQ(ConvertPattern("C-501......\n"), "10400018");
    EXPECT_EQ(ConvertPattern("C-501......\n\nC-501......\n"), "30400018000000400018");
}

TEST(ConvertPattern, OpenMptCopyMeetsTheTrackerLengthRule) {
    // The fixture is cleaned with CleanPattern before conversion, so the expectations below are
    // for the cleaned text.
    const std::string cleaned = ticmate::CleanPattern(ReadFixture("openmpt-xm-64.txt"));
    const std::string tracker = ConvertPattern(cleaned);
    ASSERT_EQ(tracker.size(), 2u + 6u * 64u); // what TIC-80's tracker takes from the clipboard
    // 64 rows give the prefix 04, since 64 = 4·16 + 0.
    EXPECT_EQ(tracker.substr(0, 2), "04");
    const std::vector<std::string> groups = Groups(tracker);
    const std::vector<std::string> firstTen = {"4b0018", "000000", "88002a", "b80008", "e400a4",
                                               "000000", "7f0006", "000000", "9000c4", "f0005c"};
    // Only the first ten rows are pinned; the length assertion above covers the rest.
    EXPECT_EQ(std::vector<std::string>(groups.begin(), groups.begin() + 10), firstTen);
}

TEST(ConvertPattern, AnyTextGivesSixCharactersPerCountedLine) {
    // 100,000 lines of junk bytes, including CR, LF and NUL.
    std::mt19937 engine(7);
    // The seed is fixed, so the same bytes come up on every run and a failure can be reproduced.
    std::uniform_int_distribution<int> byte(0, 255);
    // Lengths start at 0, so empty lines are counted too.
    std::uniform_int_distribution<int> length(0, 20);
    std::string text;
    for (int line = 0; line < 100'000; ++line) {
        for (int i = length(engine); i > 0; --i)
            text += static_cast<char>(byte(engine));
        text += '\n';
    }
    // The expected count comes from SplitLines, so the test only requires ConvertPattern to count
    // lines the same way, whatever CR and NUL bytes the text holds.
    const std::size_t count = ticmate::SplitLines(text).size();
    const std::string prefix = ticmate::RowCountPrefix(count);
    const std::string tracker = ConvertPattern(text);
    EXPECT_EQ(tracker.size(), prefix.size() + 6 * count);
    EXPECT_EQ(tracker.substr(0, prefix.size()), prefix);
}

} // namespace
