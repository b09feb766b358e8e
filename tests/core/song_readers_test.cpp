// The two readers: OpenMPT copies and module files, into the one song model.
#include "base/input_error.h"
#include "song/clipboard_reader.h"
#include "song/module_reader.h"
#include "support/module_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ticmate {
namespace {

using ::testing::HasSubstr;
using testing::RawModule;

// The header is ModPlug Tracker, a space, then the format as given. XM cases pass " XM" with a
// leading space, giving two spaces, while S3M, MOD and MPT fill the field. Lines end in CR LF.
std::string Copy(std::string_view format, std::initializer_list<std::string_view> lines) {
    std::string text = "ModPlug Tracker " + std::string(format) + "\r\n";
    for (const std::string_view line : lines)
        text.append(line).append("\r\n");
    return text;
}

TEST(OpenMptCopy, ReadsEveryColumnOfASelection) {
    const Song song = ReadOpenMptCopy(Copy(" XM", {
                                                      "|C-501v64C40|===........",
                                                      "|A#915v08037|...........",
                                                      "|...........|G-0..v32A0F",
                                                  }));
    EXPECT_EQ(song.format, "xm");
    // A copy carries no speed or tempo, so the timing is marked unknown.
    EXPECT_FALSE(song.timingKnown);
    ASSERT_EQ(song.channels, 2);
    ASSERT_EQ(song.patterns.size(), 1u);
    // With no Orders line, the copy is one pattern played once.
    EXPECT_EQ(song.orders, std::vector<int>{0});
    const Pattern& p = song.patterns[0];
    ASSERT_EQ(p.rows, 3);
    // Notes count semitones from C-0 = 1: C-5 is 5·12 + 0 + 1 = 61, A#9 is 9·12 + 10 + 1 = 119,
    // and G-0 is 8.
    EXPECT_EQ(p.at(0, 0), (Cell{61, 1, VolumeKind::Volume, 64, Effect::SetVolume, 0x40}));
    EXPECT_EQ(p.at(0, 1).note, note::kOff);
    // Instruments are decimal in a copy, parameters hex.
    EXPECT_EQ(p.at(1, 0), (Cell{119, 15, VolumeKind::Volume, 8, Effect::Arpeggio, 0x37}));
    // XM effect A with 0F is a volume slide; the instrument field .. reads as 0.
    EXPECT_EQ(p.at(2, 1), (Cell{8, 0, VolumeKind::Volume, 32, Effect::VolumeSlide, 0x0f}));
}

struct LetterCase {
    const char* name;
    const char* format;
    const char* cell;
    Effect effect;
    int parameter;
};

class EffectLetters : public ::testing::TestWithParam<LetterCase> {};

TEST_P(EffectLetters, AreReadByTheHeadersFormat) {
    const LetterCase& c = GetParam();
    // The header's format alone decides what a letter means: C is set volume in MOD but pattern
    // break in IT, and XM uses digits such as 0 and 4 for arpeggio and vibrato.
    const Song song = ReadOpenMptCopy(Copy(c.format, {c.cell}));
    const Cell& cell = song.patterns[0].at(0, 0);
    EXPECT_EQ(cell.effect, c.effect);
    EXPECT_EQ(cell.parameter, c.parameter);
}

// A copied pattern break keeps its parameter as written, 0x10. IT's DF2 and D3F become fine slides
// through their F nibble, and S takes its sub-command from the first digit. MPT reads like IT
// here, and K in MOD is Unknown.
INSTANTIATE_TEST_SUITE_P(
    Table, EffectLetters,
    ::testing::Values(LetterCase{"XmArpeggio", " XM", "|C-501...037", Effect::Arpeggio, 0x37},
                      LetterCase{"ItArpeggio", " IT", "|C-501...J37", Effect::Arpeggio, 0x37},
                      LetterCase{"XmSpeed", " XM", "|........F05", Effect::Speed, 5},
                      LetterCase{"XmTempo", " XM", "|........F80", Effect::Tempo, 0x80},
                      LetterCase{"S3mSpeed", "S3M", "|........A06", Effect::Speed, 6},
                      LetterCase{"ModSetVolume", "MOD", "|........C20", Effect::SetVolume, 0x20},
                      LetterCase{"XmBreak", " XM", "|........D10", Effect::PatternBreak, 0x10},
                      LetterCase{"ItBreak", " IT", "|........C10", Effect::PatternBreak, 0x10},
                      LetterCase{"XmNoteCut", " XM", "|........EC3", Effect::NoteCut, 3},
                      LetterCase{"ItNoteDelay", " IT", "|........SD3", Effect::NoteDelay, 3},
                      LetterCase{"ItFineSlideDown", "MPT", "|........DF2", Effect::FineVolumeDown,
                                 2},
                      LetterCase{"ItFineSlideUp", " IT", "|........D3F", Effect::FineVolumeUp, 3},
                      LetterCase{"XmKeyOff", " XM", "|........K05", Effect::KeyOff, 5},
                      LetterCase{"ItVibrato", " IT", "|........H44", Effect::Vibrato, 0x44},
                      LetterCase{"XmVibrato", " XM", "|........444", Effect::Vibrato, 0x44},
                      LetterCase{"ModHasNoKeyOff", "MOD", "|........K00", Effect::Unknown, 0},
                      LetterCase{"ItEmptyParameter", " IT", "|........H..", Effect::Vibrato, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(OpenMptCopy, ReadsVolumeColumnsAndSpecialNotes) {
    // ^^^ is a note cut, ~~~ a fade and PC a parameter-control row; their volume columns are still
    // read.
    const Song song = ReadOpenMptCopy(Copy(" IT", {
                                                      "|^^^..g03...|~~~..h05...",
                                                      "|PC 01002003|...........",
                                                  }));
    const Pattern& p = song.patterns[0];
    EXPECT_EQ(p.at(0, 0).note, note::kCut);
    EXPECT_EQ(p.at(0, 0).volume, VolumeKind::TonePortamento);
    EXPECT_EQ(p.at(0, 0).volumeValue, 8); // IT's g3 is the speed G08 would have
    EXPECT_EQ(p.at(0, 1).note, note::kFade);
    EXPECT_EQ(p.at(0, 1).volume, VolumeKind::VibratoDepth);
    EXPECT_EQ(p.at(1, 0).note, note::kParameterControl);
    // The PC row's 01 is not taken as an instrument, so it reads 0.
    EXPECT_EQ(p.at(1, 0).instrument, 0);
}

TEST(OpenMptCopy, ReadsACopyOfSeveralPatternsFromTheOrderList) {
    // Name, Signature and Swing lines are accepted without affecting the rows, and each Rows line
    // starts a new pattern.
    const Song song = ReadOpenMptCopy(Copy(" XM", {
                                                      "Orders: 0,1,+,-,1",
                                                      "Rows: 2",
                                                      "Name: intro",
                                                      "|C-501......",
                                                      "|...........",
                                                      "Rows: 1",
                                                      "Signature: 4/16",
                                                      "Swing: 1,1,1,1",
                                                      "|D-502......",
                                                  }));
    // + and - become order::kSkip and order::kStop.
    EXPECT_EQ(song.orders, (std::vector<int>{0, 1, order::kSkip, order::kStop, 1}));
    ASSERT_EQ(song.patterns.size(), 2u);
    EXPECT_EQ(song.patterns[0].rows, 2);
    EXPECT_EQ(song.patterns[1].rows, 1);
    // D-5 is 5·12 + 2 + 1 = 63.
    EXPECT_EQ(song.patterns[1].at(0, 0).note, 63);
    const std::vector<PlayedOrder> played = PlayedOrders(song);
    ASSERT_EQ(played.size(), 2u); // "+" is skipped and "-" ends the song
    EXPECT_EQ(played[1].order, 1);
}

TEST(OpenMptCopy, TrailingBlankLinesAreNoRows) {
    // Blank and space-only lines after the last row are dropped, whereas a blank line between rows
    // is an error, as BlankLineInRows shows.
    const Song song = ReadOpenMptCopy(Copy(" XM", {"|C-501......", "", "   "}));
    EXPECT_EQ(song.patterns[0].rows, 1);
}

struct BadCopy {
    const char* name;
    std::string text;
    std::size_t line;
    const char* gist;
};

class BadCopies : public ::testing::TestWithParam<BadCopy> {};

TEST_P(BadCopies, AreErrorsNamingTheLine) {
    const BadCopy& c = GetParam();
    try {
        ReadOpenMptCopy(c.text);
        FAIL() << "read without an error";
    } catch (const InputError& error) {
        EXPECT_EQ(error.line(), c.line);
        EXPECT_THAT(error.what(), HasSubstr(c.gist));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadCopies,
    ::testing::Values(
        BadCopy{"Empty", "", 1, "empty"},
        BadCopy{"NoHeader", "|C-501......\r\n", 1, "ModPlug Tracker"},
        BadCopy{"UnknownFormat", "ModPlug Tracker ABC\r\n|C-501......\r\n", 1, "ModPlug Tracker"},
        BadCopy{"NoRows", Copy(" XM", {}), 2, "no pattern rows"},
        BadCopy{"RaggedRows", Copy(" XM", {"|C-501......|...........", "|..........."}), 3,
                "1 channel, the rows before have 2"},
        BadCopy{"BadNote", Copy(" XM", {"|H-501......"}), 2, "no valid note"},
        BadCopy{"BadParameter", Copy(" XM", {"|C-501...AXY"}), 2, "effect parameter"},
        BadCopy{"TooWideCell", Copy(" XM", {"|C-501......C40 junk"}), 2, "not an OpenMPT cell"},
        BadCopy{"BlankLineInRows", Copy(" XM", {"|C-501......", "", "|C-501......"}), 3,
                "expected a pattern row"},
        BadCopy{"RowsDisagree", Copy(" XM", {"Orders: 0", "Rows: 3", "|C-501......"}), 3,
                "says 'Rows: 3' but holds 1 row"},
        BadCopy{"MissingPattern", Copy(" XM", {"Orders: 0,2", "Rows: 1", "|C-501......"}), 2,
                "names pattern 2, but the copy holds 1 pattern"},
        BadCopy{"BadOrderItem", Copy(" XM", {"Orders: 0,x", "Rows: 1", "|C-501......"}), 2,
                "'x' in the order list"}),
    [](const auto& test) { return std::string(test.param.name); });

// A small song in each format, written in the format's own numbers.
RawModule FourChannels() {
    // Two empty patterns with speed 5 and tempo 140 set, which the module readers must report as
    // known timing.
    RawModule module;
    module.orders = {0, 1};
    module.patterns.resize(2);
    module.speed = 5;
    module.tempo = 140;
    return module;
}

TEST(ModuleFile, XmCellsArriveInTheModel) {
    RawModule module = FourChannels();
    auto& p = module.patterns[0];
    // 49 + 12 = 61. The volume byte 0x10 + 32 sets volume 32.
    p.at(0, 0, 4) = {49, 1, 0x10 + 32, 0xC, 0x20}; // C-4 in FT2's naming is OpenMPT's C-5
    p.at(0, 1, 4) = {97};                          // key off
    p.at(1, 2, 4) = {-1, 0, -1, 0xD, 0x10};        // pattern break to row 10
    p.at(2, 3, 4) = {-1, 0, -1, 0xE, 0xC3};        // note cut at tick 3
    p.at(3, 0, 4) = {-1, 0, -1, 0xF, 0x80};        // tempo 128
    const Song song = ReadModule(testing::WriteXm(module), "song.xm");
    EXPECT_EQ(song.format, "xm");
    EXPECT_TRUE(song.timingKnown);
    EXPECT_EQ(song.speed, 5);
    EXPECT_EQ(song.tempo, 140);
    EXPECT_EQ(song.channels, 4);
    EXPECT_EQ(song.orders, (std::vector<int>{0, 1}));
    const Pattern& q = song.patterns[0];
    EXPECT_EQ(q.at(0, 0), (Cell{61, 1, VolumeKind::Volume, 32, Effect::SetVolume, 0x20}));
    EXPECT_EQ(q.at(0, 1).note, note::kOff);
    EXPECT_EQ(q.at(1, 2).effect, Effect::PatternBreak);
    // The file's break parameter 0x10 is read as row 10, unlike a copy, which keeps 0x10 as
    // written.
    EXPECT_EQ(q.at(1, 2).parameter, 10);
    EXPECT_EQ(q.at(2, 3).effect, Effect::NoteCut);
    EXPECT_EQ(q.at(2, 3).parameter, 3);
    EXPECT_EQ(q.at(3, 0).effect, Effect::Tempo);
}

TEST(ModuleFile, ItOrdersSkipsStopsAndVolumeColumn) {
    RawModule module = FourChannels();
    // IT stores a skip as 254 and the end of the song as 255; the reader maps them to order::kSkip
    // and order::kStop.
    module.orders = {0, 254, 1, 255, 0};
    auto& p = module.patterns[0];
    p.at(0, 0, 4) = {60, 1, 32, 10, 0x37};     // C-5, v32, J37
    p.at(0, 1, 4) = {254};                     // ^^^
    p.at(1, 0, 4) = {-1, 0, 193 + 2, 8, 0x44}; // g2, H44
    p.at(2, 0, 4) = {-1, 0, -1, 4, 0xF2};      // DF2: fine slide down
    p.at(3, 0, 4) = {-1, 0, -1, 19, 0xD3};     // SD3: note delay
    module.patterns[1].at(0, 3, 4) = {72, 2};
    const Song song = ReadModule(testing::WriteIt(module), "song.it");
    EXPECT_EQ(song.format, "it");
    EXPECT_EQ(song.orders, (std::vector<int>{0, order::kSkip, 1, order::kStop, 0}));
    const Pattern& q = song.patterns[0];
    // IT numbers notes from 0, so 60 becomes 61, which is C-5 in the model.
    EXPECT_EQ(q.at(0, 0), (Cell{61, 1, VolumeKind::Volume, 32, Effect::Arpeggio, 0x37}));
    EXPECT_EQ(q.at(0, 1).note, note::kCut);
    EXPECT_EQ(q.at(1, 0).volume, VolumeKind::TonePortamento);
    // Volume byte 193 + 2 is IT's g2, giving speed 4, where the copy's g03 gave 8.
    EXPECT_EQ(q.at(1, 0).volumeValue, 4);
    EXPECT_EQ(q.at(1, 0).effect, Effect::Vibrato);
    EXPECT_EQ(q.at(2, 0).effect, Effect::FineVolumeDown);
    EXPECT_EQ(q.at(2, 0).parameter, 2);
    EXPECT_EQ(q.at(3, 0).effect, Effect::NoteDelay);
    EXPECT_EQ(q.at(3, 0).parameter, 3);
    const std::vector<PlayedOrder> played = PlayedOrders(song);
    ASSERT_EQ(played.size(), 2u);
    // Position 1 (254) is skipped and position 3 (255) ends the song, so the played orders are
    // position 0 and then position 2.
    EXPECT_EQ(played[1].order, 2);
}

TEST(ModuleFile, ModPeriodsAndEffects) {
    RawModule module = FourChannels();
    module.patterns.resize(1);
    module.orders = {0};
    auto& p = module.patterns[0];
    p.at(0, 0, 4) = {428, 1, -1, 0xC, 0x20}; // C-5, set volume 32
    p.at(1, 1, 4) = {856, 2, -1, 0x0, 0x37}; // C-4, arpeggio
    p.at(2, 2, 4) = {-1, 0, -1, 0xB, 0x00};  // position jump
    // MOD stores periods rather than note numbers: 428 maps to 61, and 856, twice that period, is
    // an octave lower at 49.
    const Song song = ReadModule(testing::WriteMod(module), "song.mod");
    EXPECT_EQ(song.format, "mod");
    const Pattern& q = song.patterns[0];
    // MOD has no volume column, so the volume is None with a value of 0.
    EXPECT_EQ(q.at(0, 0), (Cell{61, 1, VolumeKind::None, 0, Effect::SetVolume, 0x20}));
    EXPECT_EQ(q.at(1, 1), (Cell{49, 2, VolumeKind::None, 0, Effect::Arpeggio, 0x37}));
    EXPECT_EQ(q.at(2, 2).effect, Effect::PositionJump);
}

TEST(ModuleFile, WhatLibopenmptCannotReadIsAnErrorNamingTheFile) {
    const std::string xm = testing::WriteXm(FourChannels());
    // Empty input, plain text, 300 zeros and an XM cut to 40 bytes must each fail. ADD_FAILURE
    // lets the loop go on to the next input.
    for (const std::string& bytes : {std::string(), std::string("not a module at all"),
                                     std::string(300, '\0'), xm.substr(0, 40)}) {
        try {
            ReadModule(bytes, "broken.xm");
            ADD_FAILURE() << "read " << bytes.size() << " bytes without an error";
        } catch (const SongError& error) {
            // The message names the file passed to ReadModule.
            EXPECT_THAT(error.what(), HasSubstr("broken.xm: not a module"));
        }
    }
}

} // namespace
} // namespace ticmate
