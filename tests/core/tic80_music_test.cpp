// Songs into TIC-80 music, checked by reading the written sections back by TIC-80's layout.
#include "song/clipboard_reader.h"
#include "song/module_reader.h"
#include "song/tic80_music.h"
#include "support/module_files.h"
#include "support/tic80_decode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ticmate {
namespace {

using testing::DecodedMusic;
using testing::DecodedRow;
using ::testing::HasSubstr;

// A copy in OpenMPT's clipboard form: header, one line per row, CR LF after each.
std::string Copy(std::string_view format, std::initializer_list<std::string_view> lines) {
    // The format argument brings its own leading space, so " XM" gives the two-space header that
    // the orders test also writes by hand.
    std::string text = "ModPlug Tracker " + std::string(format) + "\r\n";
    for (const std::string_view line : lines)
        text.append(line).append("\r\n");
    return text;
}

// `rows` rows with `cell` on row 0 of every channel given, empty cells elsewhere.
std::string Rows(int rows, int channels,
                 std::initializer_list<std::pair<int, std::string_view>> set, int channel = 0) {
    // Each row starts as `channels` empty cells of 12 characters each, a bar plus 11 dots, so a
    // two-channel line is 24 characters long.
    std::vector<std::string> lines(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < channels; ++c)
            lines[static_cast<std::size_t>(r)] += "|...........";
    // Each pair overwrites its row's cell in the single channel `channel`. Offset 12 × channel + 1
    // skips that cell's bar, for example 13 for channel 1. Cells must be 11 characters or the rest
    // of the line shifts, and each row must be below `rows`.
    for (const auto& [row, cell] : set)
        lines[static_cast<std::size_t>(row)].replace(static_cast<std::size_t>(12 * channel + 1), 11,
                                                     cell);
    // Lines end in CR LF like Copy's, so the text can follow a "Rows: n" line directly.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Keeps the converted music, the text MusicSections writes for it, and that text decoded again, so
// tests can check both the model and what TIC-80's layout yields.
struct Converted {
    Music music;
    std::string sections;
    DecodedMusic decoded;

    // The row a TIC-80 channel plays at a frame of the first track.
    DecodedRow at(int frame, int channel, int row, int track = -1) const {
        // A negative track means the song's first track. The pattern id that this frame gives this
        // channel is then handed, with the row, to decoded.row.
        const int t = track < 0 ? music.firstTrack : track;
        return decoded.row(decoded.tracks.at(t).frames[static_cast<std::size_t>(frame)]
                                                      [static_cast<std::size_t>(channel)],
                           row);
    }
    // Returns the pattern id a frame gives a channel. The tests read 0 as no pattern, and the
    // first pattern gets id 1. tracks.at throws for a track that was not written.
    int id(int frame, int channel, int track = -1) const {
        return decoded.tracks.at(track < 0 ? music.firstTrack : track)
            .frames[static_cast<std::size_t>(frame)][static_cast<std::size_t>(channel)];
    }
};

Converted Convert(const Song& song, const MusicOptions& options = {}) {
    // The sections and their decoding are filled only after the music exists, because both are
    // made from it.
    Converted result{MakeMusic(song, options), {}, {}};
    result.sections = MusicSections(result.music);
    result.decoded = testing::DecodeSections(result.sections);
    // A decoding problem fails the test and prints the whole written text, but the result is still
    // returned so that later checks run.
    EXPECT_EQ(result.decoded.problem, "") << result.sections;
    return result;
}

Converted Convert(const std::string& copy, const MusicOptions& options = {}) {
    // Parses the OpenMPT copy first, then converts it as above.
    return Convert(ReadOpenMptCopy(copy), options);
}

// Formats a decoded command as its letter and two hex digits: letter M with x 8 and y 8 gives
// "M88". A zero command gives an empty string.
std::string Command(const DecodedRow& row) {
    if (row.command == 0)
        return "";
    return std::string(1, row.letter()) + "0123456789abcdef"[row.x] + "0123456789abcdef"[row.y];
}

TEST(Tic80Music, NotesOctavesAndSfx) {
    const Converted c = Convert(Copy(" XM", {
                                                "|C-501......",
                                                "|D#6........", // no instrument: keeps sfx 1
                                                "|B-812......",
                                                "|C-070......", // instrument 70: sfx 63
                                                "|G-9........", // octave 9: moved down
                                            }));
    // Decoded notes count from 4 for C, so D# is 7 and B is 15. Octaves sit one below OpenMPT's.
    const DecodedRow c5 = c.at(0, 0, 0);
    EXPECT_EQ(c5.note, 4);
    EXPECT_EQ(c5.octave, 4); // shown as C-5, as OpenMPT names it
    EXPECT_EQ(c5.sfx, 1);
    EXPECT_EQ(c.at(0, 0, 1).note, 7);
    EXPECT_EQ(c.at(0, 0, 1).octave, 5);
    EXPECT_EQ(c.at(0, 0, 1).sfx, 1);
    EXPECT_EQ(c.at(0, 0, 2).note, 15);
    EXPECT_EQ(c.at(0, 0, 2).octave, 7);
    // With an instrument given, the sfx is that instrument's number, here 12.
    EXPECT_EQ(c.at(0, 0, 2).sfx, 12);
    EXPECT_EQ(c.at(0, 0, 3).octave, 0); // C-0 moved up to C-1
    EXPECT_EQ(c.at(0, 0, 3).sfx, 63);
    EXPECT_EQ(c.at(0, 0, 4).octave, 7); // G-9 moved down to G-8
    // Both C-0 and G-9 count as moved by an octave.
    EXPECT_EQ(c.music.report.count(Loss::NoteMovedByOctave), 2);
    EXPECT_EQ(c.music.report.count(Loss::InstrumentAbove63), 2); // G-9 keeps instrument 70
}

TEST(Tic80Music, NoteOffCutAndFadeStop) {
    const Converted c = Convert(Copy(" IT", {"|C-501......", "|===........", "|C-501......",
                                             "|^^^........", "|C-501......", "|~~~........"}));
    // Note-off, cut and fade all become the same stop: note 1 in octave 0.
    for (int row : {1, 3, 5}) {
        EXPECT_EQ(c.at(0, 0, row).note, 1) << row;
        EXPECT_EQ(c.at(0, 0, row).octave, 0) << row;
    }
    // Only the fade counts as a loss, since it stops at once instead of fading out.
    EXPECT_EQ(c.music.report.count(Loss::FadeStopsAtOnce), 1);
}

TEST(Tic80Music, VolumesBecomeM) {
    const Converted c = Convert(Copy(" XM", {
                                                "|C-501v32...", // 32 of 64: 7.5, rounded to 8
                                                "|C-5........", // no instrument: volume stays
                                                "|C-501......", // instrument: full volume again
                                                "|C-501v64...", // already full: no command
                                                "|........C10", // set volume 16: 3.75 -> 4
                                                "|.....v00...",
                                            }));
    // Volumes 0-64 map onto 0-15, and the same level goes in both digits of M.
    EXPECT_EQ(Command(c.at(0, 0, 0)), "M88");
    EXPECT_EQ(Command(c.at(0, 0, 1)), "");
    EXPECT_EQ(Command(c.at(0, 0, 2)), "Mff");
    EXPECT_EQ(Command(c.at(0, 0, 3)), "");
    EXPECT_EQ(Command(c.at(0, 0, 4)), "M44");
    // A volume-column 0 on a row without a note still writes M00.
    EXPECT_EQ(Command(c.at(0, 0, 5)), "M00");
}

TEST(Tic80Music, EffectsStartAndEnd) {
    const Converted c = Convert(Copy(" XM", {
                                                "|C-501...037",
                                                "|........037", // still on: nothing new
                                                "|...........", // stops: C00
                                                "|C-501...444",
                                                "|...........", // V00
                                                "|C-501......",
                                                "|E-5.....310", // tone portamento to E-5
                                                "|...........",
                                            }));
    // Arpeggio 037 keeps its two digits as C37.
    EXPECT_EQ(Command(c.at(0, 0, 0)), "C37");
    EXPECT_EQ(Command(c.at(0, 0, 1)), "");
    EXPECT_EQ(Command(c.at(0, 0, 2)), "C00");
    // The vibrato's exact depth and speed are not fixed here; both only have to be nonzero.
    const DecodedRow vibrato = c.at(0, 0, 3);
    EXPECT_EQ(vibrato.letter(), 'V');
    EXPECT_GT(vibrato.x, 0);
    EXPECT_GT(vibrato.y, 0);
    EXPECT_EQ(Command(c.at(0, 0, 4)), "V00");
    const DecodedRow slide = c.at(0, 0, 6);
    EXPECT_EQ(slide.note, 8); // the target note carries the glide
    EXPECT_EQ(slide.letter(), 'S');
    // The glide speed, read as one byte from x and y, must be above zero.
    EXPECT_GT(slide.x * 16 + slide.y, 0);
    EXPECT_EQ(Command(c.at(0, 0, 7)), "S00");
    // The arpeggio over two rows counts as a single loss.
    EXPECT_EQ(c.music.report.count(Loss::Arpeggio), 1);
    EXPECT_EQ(c.music.report.count(Loss::Vibrato), 1);
    EXPECT_EQ(c.music.report.count(Loss::TonePortamento), 1);
}

TEST(Tic80Music, OneCommandPerRowKeepsTheMoreAudible) {
    // A note's volume beats an arpeggio's start, which comes on the next free row.
    const Converted c = Convert(Copy(" XM", {"|C-501v32037", "|........037"}));
    // Row 0 keeps M88. The arpeggio moves to row 1, which also carries 037, so only one command is
    // crowded out.
    EXPECT_EQ(Command(c.at(0, 0, 0)), "M88");
    EXPECT_EQ(Command(c.at(0, 0, 1)), "C37");
    EXPECT_EQ(c.music.report.count(Loss::CommandCrowdedOut), 1);
}

TEST(Tic80Music, NoteCutsAndDelaysLandOnWholeRows) {
    const Converted c = Convert(Copy(" XM", {
                                                "|C-501...EC4", // cut late in the row: next row
                                                "|...........",
                                                "|D-501...ED4", // delayed past half: next row
                                                "|...........",
                                                "|E-501...EC0", // cut at once: never heard
                                                "|F-501...ED7", // delay past the row: no note
                                            }));
    // At speed 6, the speed a copy without F commands gets, EC4 cuts on tick 4 of 6 and ED4 delays
    // to tick 4. Both are late enough to land on the next row, so row 1 holds the stop and D-5
    // (note 6) moves to row 3.
    EXPECT_EQ(c.at(0, 0, 0).note, 4);
    EXPECT_EQ(c.at(0, 0, 1).note, 1);
    EXPECT_EQ(c.at(0, 0, 2).note, 0);
    EXPECT_EQ(c.at(0, 0, 3).note, 6);
    // EC0 cuts on tick 0, so the E-5 is replaced by the stop itself.
    EXPECT_EQ(c.at(0, 0, 4).note, 1);
    // ED7 waits past the row's 6 ticks, so the F-5 is dropped.
    EXPECT_EQ(c.at(0, 0, 5).note, 0);
    // The tick-0 cut is exact and is not counted as rounded.
    EXPECT_EQ(c.music.report.count(Loss::NoteCutRounded), 1);
    EXPECT_EQ(c.music.report.count(Loss::NoteDelayRounded), 1);
    EXPECT_EQ(c.music.report.count(Loss::NoteDelayNeverPlays), 1);
}

TEST(Tic80Music, VolumeSlidesAreSampledPerRow) {
    // A04 at speed 6 slides down 4 a tick on ticks 1 to 5: 64 -> 44 -> 24; each row's M is
    // the middle of its slide.
    const Converted c = Convert(Copy(" XM", {"|C-501...A04", "|........A04", "|..........."}));
    // M digits are volume × 15 / 64, rounded: 54 gives 12.7, so d; 34 gives 8.0; 24 gives 5.6, so
    // 6.
    EXPECT_EQ(Command(c.at(0, 0, 0)), "Mdd"); // 54 of 64
    EXPECT_EQ(Command(c.at(0, 0, 1)), "M88"); // 34
    EXPECT_EQ(Command(c.at(0, 0, 2)), "M66"); // 24 held
    // Two rows slide; the third only holds the last level.
    EXPECT_EQ(c.music.report.count(Loss::VolumeSlide), 2);
}

TEST(Tic80Music, OrdersBecomeFramesSpillingIntoTracks) {
    std::string list;
    // Builds "0,1,...,9,0,...,9": 20 orders that play 10 patterns twice.
    for (int i = 0; i < 20; ++i)
        list += (i ? "," : "") + std::to_string(i % 10);
    // The orders line follows the header. Each pattern then comes as a "Rows: 64" line and its
    // rows.
    std::string text = "ModPlug Tracker  XM\r\nOrders: " + list + "\r\n";
    for (int p = 0; p < 10; ++p)
        text +=
            "Rows: 64\r\n" +
            Rows(64, 1,
                 {{0, std::string(1, "CDEFGABCDE"[p]) + "-" + (p < 7 ? "4" : "5") + "01......"}});
    MusicOptions options;
    // Starting at track 2, the 20 frames fill track 2 with 16 and spill 4 into track 3.
    options.track = 2;
    const Converted c = Convert(text, options);
    ASSERT_EQ(c.music.tracks.size(), 2u);
    EXPECT_EQ(c.decoded.tracks.size(), 2u);
    // Ids count from 1, so order 0's pattern 0 is id 1.
    EXPECT_EQ(c.id(0, 0, 2), 1);
    EXPECT_EQ(c.id(15, 0, 2), 6);            // order 15 plays pattern 5
    EXPECT_EQ(c.id(3, 0, 3), 10);            // order 19 on track 3, frame 3
    EXPECT_EQ(c.id(4, 0, 3), 0);             // past the song
    EXPECT_EQ(c.id(0, 1, 2), 0);             // an empty channel has no pattern
    EXPECT_EQ(c.music.patterns.size(), 10u); // orders that repeat a pattern share it
    // The decoded track keeps 64 rows, with speed 6 and tempo 125 when the copy gives no F
    // command.
    EXPECT_EQ(c.decoded.tracks.at(2).rows, 64);
    EXPECT_EQ(c.decoded.tracks.at(2).tempo, 125);
    EXPECT_EQ(c.decoded.tracks.at(2).speed, 6);
    EXPECT_THAT(c.music.report.facts,
                ::testing::Contains(HasSubstr("track 3: frames 0-3 (orders 16-19): the game "
                                              "starts it when track 2 ends")));
}

TEST(Tic80Music, LongPatternsSplitAndShortOnesJumpOn) {
    // Pattern 0 has 128 rows, pattern 1 has 32 and pattern 2 has 64.
    const std::string text = Copy(" XM", {"Orders: 0,1,2", "Rows: 128"}) +
                             Rows(128, 1, {{0, "C-501......"}, {64, "D-501......"}}) +
                             "Rows: 32\r\n" + Rows(32, 1, {{0, "E-501......"}}) + "Rows: 64\r\n" +
                             Rows(64, 1, {{0, "F-501......"}});
    const Converted c = Convert(text);
    // The 128 rows split into two 64-row frames, giving 4 frames for 3 orders.
    EXPECT_EQ(c.music.frames, 4);
    EXPECT_EQ(c.at(0, 0, 0).note, 4);
    EXPECT_EQ(c.at(1, 0, 0).note, 6); // row 64 of the long pattern starts frame 1
    EXPECT_EQ(c.at(2, 0, 0).note, 8);
    EXPECT_EQ(Command(c.at(2, 0, 31)), "J30"); // the 32-row pattern goes on to frame 3, row 0
    EXPECT_EQ(c.at(3, 0, 0).note, 9);
}

TEST(Tic80Music, BreaksAndJumpsBecomeJ) {
    // D08 sits at row 15 of pattern 0, D06 at row 20 of pattern 1, and B00 on the last row of
    // pattern 2.
    const std::string text =
        Copy(" XM", {"Orders: 0,1,2", "Rows: 64"}) +
        Rows(64, 1, {{0, "C-501......"}, {15, "........D08"}, {20, "D-501......"}}) +
        "Rows: 64\r\n" + Rows(64, 1, {{20, "........D06"}}) + "Rows: 64\r\n" +
        Rows(64, 1, {{0, "E-501......"}, {63, "........B00"}});
    const Converted c = Convert(text);
    // J's second digit counts rows in fours: row 8 becomes 2, and row 6 can only become 1, that is
    // row 4.
    EXPECT_EQ(Command(c.at(0, 0, 15)), "J12"); // to frame 1, row 8
    EXPECT_EQ(Command(c.at(1, 0, 20)), "J21"); // to frame 2, row 6 rounded down to 4
    EXPECT_EQ(Command(c.at(2, 0, 63)), "J00"); // back to the start
    // Only the row-6 break loses precision.
    EXPECT_EQ(c.music.report.count(Loss::BreakRowRounded), 1);
    // Rows after a break never play: they stay empty.
    EXPECT_EQ(c.at(0, 0, 20).note, 0);
}

TEST(Tic80Music, SilentFramesKeepAPatternSoTheSongGoesOn) {
    // Orders 0,1,0, where pattern 1 has no notes at all.
    const std::string text = Copy(" XM", {"Orders: 0,1,0", "Rows: 16"}) +
                             Rows(16, 1, {{0, "C-501......"}}) + "Rows: 16\r\n" + Rows(16, 1, {});
    const Converted c = Convert(text);
    EXPECT_EQ(c.music.frames, 3);
    // The silent frame still gets a nonzero pattern id, and that pattern's row 0 holds no note.
    EXPECT_NE(c.id(1, 0), 0);
    EXPECT_EQ(c.at(1, 0, 0).note, 0);
    // Order 2 replays pattern 0 and reuses its id.
    EXPECT_EQ(c.id(2, 0), c.id(0, 0));
    EXPECT_EQ(c.decoded.tracks.at(0).rows, 16);
}

TEST(Tic80Music, MoreThanSixtyPatternsIsAnErrorThatSaysWhatToDrop) {
    // 61 patterns that differ by their instrument, each played once.
    std::string list;
    std::string patterns;
    for (int p = 0; p < 61; ++p) {
        list += (p ? "," : "") + std::to_string(p);
        // Instruments 01 to 61 are zero-padded to two digits so each cell stays 11 characters.
        const std::string instrument = (p + 1 < 10 ? "0" : "") + std::to_string(p + 1);
        patterns += "Rows: 16\r\n" + Rows(16, 1, {{0, "C-5" + instrument + "......"}});
    }
    const Song song = ReadOpenMptCopy(Copy(" XM", {"Orders: " + list}) + patterns);
    try {
        MakeMusic(song, {});
        // Reaching this line means MakeMusic accepted 61 patterns.
        FAIL() << "61 patterns written";
    } catch (const SongError& error) {
        EXPECT_THAT(error.what(), HasSubstr("needs 61 TIC-80 patterns and TIC-80 holds 60"));
        // The message must name the --orders option for choosing a part of the song.
        EXPECT_THAT(error.what(), HasSubstr("--orders"));
    }
    MusicOptions part;
    // Orders 1 to 60 use exactly 60 patterns, which fits.
    part.firstOrder = 1;
    part.lastOrder = 60;
    const Converted c = Convert(song, part);
    EXPECT_EQ(c.music.patterns.size(), 60u);
    EXPECT_EQ(c.at(0, 0, 0).sfx, 2); // order 1 plays pattern 1
}

TEST(Tic80Music, TooManyTracksIsAnError) {
    std::string list;
    // 17 orders, all playing pattern 0.
    for (int i = 0; i < 17; ++i)
        list += (i ? "," : "") + std::string("0");
    const Song song = ReadOpenMptCopy(Copy(" XM", {"Orders: " + list, "Rows: 16"}) +
                                      Rows(16, 1, {{0, "C-501......"}}));
    MusicOptions options;
    // 17 frames need a second track after track 7, and the conversion is expected to refuse that.
    options.track = 7;
    EXPECT_THROW(
        {
            try {
                MakeMusic(song, options);
            } catch (const SongError& error) {
                EXPECT_THAT(error.what(), HasSubstr("17 frames, that is 2 tracks from track 7"));
                // Rethrows after the message check so that EXPECT_THROW sees the SongError.
                throw;
            }
        },
        SongError);
}

TEST(Tic80Music, WithoutSustainFramesRestateVolumeAndEffects) {
    // The arpeggio 037 runs over rows 0-1 of both patterns, and pattern 0's note has volume 32.
    const std::string text = Copy(" XM", {"Orders: 0,1", "Rows: 16"}) +
                             Rows(16, 1, {{0, "C-501v32037"}, {1, "........037"}}) +
                             "Rows: 16\r\n" + Rows(16, 1, {{0, "........037"}, {1, "........037"}});
    const Converted plain = Convert(text);
    // TIC-80 cuts the note at the frame change; the module's note rings on.
    // TIC-80 resets volume and effects at the frame change: frame 1 says them again.
    EXPECT_EQ(Command(plain.at(1, 0, 0)), "M88");
    EXPECT_EQ(Command(plain.at(1, 0, 1)), "C37");
    // The single frame change cuts a note that is still ringing.
    EXPECT_EQ(plain.music.report.count(Loss::NoteCutAtFrameChange), 1);

    MusicOptions options;
    options.sustain = true;
    const Converted sustained = Convert(text, options);
    // The volume carries over; only the arpeggio, which stopped in frame 0, starts again.
    EXPECT_EQ(Command(sustained.at(1, 0, 0)), "C37");
    // Row 1 continues the arpeggio started on row 0, so it needs no command. Row 2 has no 037 and
    // ends the arpeggio with C00.
    EXPECT_EQ(Command(sustained.at(1, 0, 1)), "");
    EXPECT_EQ(Command(sustained.at(1, 0, 2)), "C00");
    EXPECT_EQ(sustained.music.report.count(Loss::NoteCutAtFrameChange), 0);
}

TEST(Tic80Music, ChannelsAreTheFirstFourWithNotesUnlessPicked) {
    const std::string rows = Copy(
        " XM",
        {"|...........|C-501......|D-501......|...........|E-501......|F-501......|G-501......"});
    const Converted automatic = Convert(rows);
    // The first four channels with notes are 1, 2, 4 and 5, so channel 6's G-5 is left out.
    EXPECT_EQ(automatic.music.channels, (std::array<int, 4>{1, 2, 4, 5}));
    EXPECT_EQ(automatic.at(0, 0, 0).note, 4);
    // TIC-80 channel 3 plays module channel 5, which is F (note 9).
    EXPECT_EQ(automatic.at(0, 3, 0).note, 9);
    ASSERT_EQ(automatic.music.report.count(Loss::ChannelLeftOut), 1);
    // Report channels count from 1, so module channel 6 shows as 7.
    EXPECT_EQ(automatic.music.report.losses[0].channel, 7);

    MusicOptions options;
    // Listed by TIC-80 channel: 0 plays module channel 6, 1 plays nothing (-1), and 2 plays module
    // channel 1.
    options.channels = {6, -1, 1};
    const Converted picked = Convert(rows, options);
    EXPECT_EQ(picked.at(0, 0, 0).note, 11);
    EXPECT_EQ(picked.id(0, 1), 0);
    EXPECT_EQ(picked.at(0, 2, 0).note, 4);
    // Channels 2, 4 and 5 have notes but were not picked.
    EXPECT_EQ(picked.music.report.count(Loss::ChannelLeftOut), 3);
}

TEST(Tic80Music, TimingComesFromTheFirstRowOrTheUser) {
    // F03 sets speed 3 and F96 sets tempo 0x96 = 150. Both are on the first row, so neither counts
    // as a change.
    const Converted fromRow = Convert(Copy(" XM", {"|C-501...F03|........F96"}));
    EXPECT_EQ(fromRow.decoded.tracks.at(0).speed, 3);
    EXPECT_EQ(fromRow.decoded.tracks.at(0).tempo, 150);
    EXPECT_EQ(fromRow.music.report.count(Loss::SpeedTempoChange), 0);

    MusicOptions options;
    options.speed = 4;
    options.tempo = 100;
    // The user's speed and tempo win, and the later F05 is reported as a change that is not
    // followed.
    const Converted given = Convert(Copy(" XM", {"|C-501......", "|........F05"}), options);
    EXPECT_EQ(given.decoded.tracks.at(0).speed, 4);
    EXPECT_EQ(given.decoded.tracks.at(0).tempo, 100);
    EXPECT_EQ(given.music.report.count(Loss::SpeedTempoChange), 1);
}

TEST(FitTiming, KeepsTheRowLengthInsideTheEditorsRanges) {
    struct Case {
        int speed, tempo, wantSpeed, wantTempo;
    };
    // Same row length where a pair has it, the speed nearest the song's among those.
    for (const Case c : {Case{6, 125, 6, 125}, Case{3, 255, 2, 170}, Case{1, 33, 2, 66},
                         Case{6, 32, 9, 48}, Case{255, 33, 31, 40}}) {
        const Timing got = FitTiming(c.speed, c.tempo);
        EXPECT_EQ(got.speed, c.wantSpeed) << c.speed << "/" << c.tempo;
        EXPECT_EQ(got.tempo, c.wantTempo) << c.speed << "/" << c.tempo;
    }
    // No pair has 33/254 exactly: the nearest is within a rounding of the tempo.
    const Timing near = FitTiming(33, 254);
    // The speed is brought down to at most 31.
    EXPECT_LE(near.speed, 31);
    // The tolerance is half a percent of the wanted row length.
    EXPECT_NEAR(static_cast<double>(near.speed) / near.tempo, 33.0 / 254, 33.0 / 254 * 0.005);
}

TEST(Tic80Music, DroppedEffectsAreCountedWithTheirPlace) {
    // 744 is tremolo, 122 is portamento, 812 is panning, and p32 is panning in the volume column.
    const Converted c =
        Convert(Copy(" XM", {"|C-501...744", "|........122", "|........812", "|.....p32..."}));
    EXPECT_EQ(c.music.report.count(Loss::Tremolo), 1);
    EXPECT_EQ(c.music.report.count(Loss::Portamento), 1);
    // Both panning forms count under Panning.
    EXPECT_EQ(c.music.report.count(Loss::Panning), 2);
    const std::vector<std::string> places = ReportPlaces(c.music.report);
    // Places name the channel counting from 1.
    EXPECT_THAT(places, ::testing::Contains("tremolo dropped: order 0, row 0, channel 1"));
    EXPECT_THAT(ReportSummary(c.music.report),
                ::testing::Contains("panning dropped: 2 (first at order 0, row 2, channel 1)"));
}

TEST(Tic80Music, SectionsFollowTheLoadersRules) {
    const Converted c = Convert(Copy(" XM", {"|C-501v32...|E-502......"}));
    // Patterns come first, then a blank line, then tracks. Each section sits between its tags, and
    // the tags and numbered lines start with "--".
    EXPECT_TRUE(c.sections.starts_with("-- <PATTERNS>\n-- 000:"));
    EXPECT_THAT(c.sections, HasSubstr("-- </PATTERNS>\n\n-- <TRACKS>\n-- 000:"));
    EXPECT_TRUE(c.sections.ends_with("-- </TRACKS>\n"));
    // C-5 sfx 1 M88 as TIC-80's own worked example writes it.
    EXPECT_THAT(c.sections, HasSubstr("-- 000:488118"));
    // A second argument replaces the "--" prefix.
    EXPECT_EQ(MusicSections(c.music, "//").substr(0, 15), "// <PATTERNS>\n/");
}

TEST(Tic80Music, TrackerPasteIsTheRowCountThenTheRows) {
    const Song song =
        ReadOpenMptCopy(Copy(" XM", {"|C-501v32...|E-502......", "|===........|..........."}));
    // Asks for pattern 0, channel 1 of the copy.
    const std::string paste = PatternPaste(song, 0, 1, {});
    EXPECT_EQ(paste, "20"
                     "800028"
                     "000000"); // 2 rows; E-5 sfx 2; an empty row
    EXPECT_EQ(PatternPaste(song, 0, 0, {}).substr(0, 8), "20488118");
    // The copy holds only pattern 0, so asking for pattern 1 throws.
    EXPECT_THROW(PatternPaste(song, 1, 0, {}), SongError);
}

TEST(Tic80Music, AModuleAndItsCopyGiveTheSameSections) {
    // The same two patterns, once as an XM file and once as OpenMPT copies them.
    testing::RawModule module;
    // Two channels and orders 0,1,0 over two 16-row patterns; the last argument of at is the
    // channel count.
    module.channels = 2;
    module.orders = {0, 1, 0};
    module.patterns.resize(2);
    module.patterns[0].rows = 16;
    module.patterns[1].rows = 16;
    auto& p = module.patterns[0];
    // XM numbering: note 49 is C-5 and 97 is a note-off. The volume column holds 0x10 plus the
    // volume, and -1 leaves it empty.
    p.at(0, 0, 2) = {49, 1, 0x10 + 32, 0, 0x37}; // C-5 01 v32 037
    p.at(2, 0, 2) = {97};                        // ===
    p.at(4, 1, 2) = {56, 2, -1, 4, 0x44};        // G-5 02 ... 444
    p.at(8, 1, 2) = {-1, 0, -1, 0xC, 0x10};      // C10
    auto& q = module.patterns[1];
    q.at(0, 0, 2) = {51, 1, -1, 3, 0x20};    // D-5 01 ... 320
    q.at(15, 1, 2) = {-1, 0, -1, 0xD, 0x04}; // break to row 4
    // The copy gives channel 0 only; setCell then fills channel 1 in place.
    const std::string copy = Copy(" XM", {"Orders: 0,1,0", "Rows: 16"}) +
                             Rows(16, 2, {{0, "C-501v32037"}, {2, "===........"}}) +
                             "Rows: 16\r\n" + Rows(16, 2, {{0, "D-501...320"}});
    std::string withSecond = copy;
    const auto setCell = [&](int pattern, int row, int channel, std::string_view cell) {
        // The first "Rows: 16" is in the header, so it marks pattern 0; each later one marks the
        // next pattern.
        std::size_t at = withSecond.find("Rows: 16");
        for (int i = 0; i < pattern; ++i)
            at = withSecond.find("Rows: 16", at + 1);
        // Skips the marker line, then one CR LF line per row, to reach the start of the wanted
        // row.
        at = withSecond.find('\n', at) + 1;
        for (int r = 0; r < row; ++r)
            at = withSecond.find('\n', at) + 1;
        // Uses the same offset rule as Rows: the bar is skipped and 11 characters are replaced.
        withSecond.replace(at + static_cast<std::size_t>(12 * channel + 1), 11, cell);
    };
    setCell(0, 4, 1, "G-502...444");
    setCell(0, 8, 1, "........C10");
    setCell(1, 15, 1, "........D04");
    MusicOptions options;
    const Converted fromModule = Convert(ReadModule(testing::WriteXm(module), "song.xm"), options);
    const Converted fromCopy = Convert(withSecond, options);
    // Both paths must write identical sections and report losses at the same places.
    EXPECT_EQ(fromModule.sections, fromCopy.sections);
    EXPECT_EQ(ReportPlaces(fromModule.music.report), ReportPlaces(fromCopy.music.report));
    EXPECT_EQ(Command(fromModule.at(1, 0, 15)), "J21"); // to frame 2, row 4
}

} // namespace
} // namespace ticmate
