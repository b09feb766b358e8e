/*
 * Checks the two helpers that build cart pattern lines. PatternLabel turns a number into "-- NNN:"
 * with three zero-padded digits. AppendRowGroups drops the first two characters of a row-group
 * text and appends the rest to the line it is given. Chained calls grow one line, and texts of two
 * characters or fewer add nothing.
 */
#include "converter/cart.h"

#include <gtest/gtest.h>

namespace {

using ticmate::AppendRowGroups;
using ticmate::PatternLabel;

TEST(PatternLabel, ThreeDigitsWithLeadingZeros) {
    const std::pair<int, const char*> cases[] = {
        {0, "-- 000:"}, {9, "-- 009:"}, {10, "-- 010:"}, {61, "-- 061:"}};
    for (const auto& [number, label] : cases)
        EXPECT_EQ(PatternLabel(number), label) << number;
}

constexpr const char* kWorkedExample = "504b001800000088002ab80008e400a4";

TEST(AppendRowGroups, LabelThenTheRowGroups) {
    // The "50" at the front goes, so the 30 remaining characters follow the 7-character label: 37
    // in all.
    const std::string line = AppendRowGroups(PatternLabel(5), kWorkedExample);
    EXPECT_EQ(line, "-- 005:4b001800000088002ab80008e400a4");
    EXPECT_EQ(line.size(), 37u);
}

TEST(AppendRowGroups, EachCallAppendsOnceMore) {
    const std::string once = AppendRowGroups("-- 001:", "2012345abcdef");
    EXPECT_EQ(AppendRowGroups(once, "2012345abcdef"), "-- 001:12345abcdef12345abcdef");
    EXPECT_EQ(AppendRowGroups("", "2012345abcdef"), "12345abcdef"); // no label picked yet
}

// Only the count of dropped characters matters, not which characters they are. A line break later
// in the text is appended unchanged.
TEST(AppendRowGroups, OnlyTheFirstTwoCharactersGo) {
    EXPECT_EQ(AppendRowGroups("x", ""), "x");
    EXPECT_EQ(AppendRowGroups("x", "5"), "x");
    EXPECT_EQ(AppendRowGroups("x", "50"), "x");
    EXPECT_EQ(AppendRowGroups("x", "A10400018"), "x0400018"); // the prefix's third character stays
    EXPECT_EQ(AppendRowGroups("x", "10400018\ntyped"), "x400018\ntyped");
}

} // namespace
