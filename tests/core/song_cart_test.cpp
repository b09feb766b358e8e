// Songs into carts: new .tic and text carts read back by TIC-80's chunk and section rules, and
// existing carts changed in their music only.
#include "cart/music_bank.h"
#include "cart/safe_write.h"
#include "cart/song_cart.h"
#include "cart/text_cart.h"
#include "cart/tic_file.h"
#include "song/clipboard_reader.h"
#include "support/tic80_decode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace ticmate {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// A two-pattern song on two channels, as OpenMPT copies it.
Music SmallSong(int track = 0, bool sustain = false) {
    // Pattern 0 has notes only on its first row, one on each channel; every other row is empty.
    // Lines end in CR LF, like the copies ReadOpenMptCopy reads.
    std::string copy = "ModPlug Tracker  XM\r\nOrders: 0,1\r\nRows: 16\r\n";
    for (int row = 0; row < 16; ++row)
        copy += row == 0 ? "|C-501v32...|E-502......\r\n" : "|...........|...........\r\n";
    copy += "Rows: 16\r\n";
    for (int row = 0; row < 16; ++row)
        copy += row == 0 ? "|D-503......|===........\r\n" : "|...........|...........\r\n";
    // track and sustain go in through MusicOptions; later tests look for them in the generated
    // music(...) call.
    MusicOptions options;
    options.track = track;
    options.sustain = sustain;
    return MakeMusic(ReadOpenMptCopy(copy), options);
}

// Chunks of a .tic as TIC-80's loader walks them: type, bank and data.
struct Chunk {
    int type, bank;
    std::string data;
};
// Walks four-byte headers. The low five bits of byte 0 are the type and the high three are the
// bank, bytes 1 and 2 are a little-endian size, and byte 3 is reserved. Non-fatal EXPECTs report a
// bad header but keep walking. A tail shorter than four bytes stops the loop and then fails the
// final check.
std::vector<Chunk> Chunks(const std::string& bytes) {
    std::vector<Chunk> chunks;
    std::size_t at = 0;
    while (at + 4 <= bytes.size()) {
        const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
        // << binds tighter than |, so this is byte 1 plus 256 times byte 2.
        std::size_t size = b(1) | b(2) << 8;
        // For types 5 and 19, a stored size of 0 means 65536 bytes, which 16 bits cannot hold.
        if (size == 0 && ((b(0) & 31) == 5 || (b(0) & 31) == 19))
            size = 65536;
        // substr below clamps, so a chunk that runs past the end is recorded short rather than
        // read out of bounds.
        EXPECT_LE(at + 4 + size, bytes.size()) << "a chunk runs past the end";
        EXPECT_EQ(b(3), 0) << "the header's last byte is reserved";
        chunks.push_back({b(0) & 31, b(0) >> 5, bytes.substr(at + 4, size)});
        at += 4 + size;
    }
    EXPECT_EQ(at, bytes.size());
    return chunks;
}

// A chunk's data back in TIC-80's flipped text, for the section decoder.
std::string AsSection(const char* tag, const std::string& data, int itemSize, int count) {
    // Chunks are stored without trailing zero bytes, so the data is padded back to itemSize ×
    // count before SectionLines lays it out, for example 192 × 60 for patterns.
    std::string padded = data;
    padded.resize(static_cast<std::size_t>(itemSize * count), '\0');
    // The lines are wrapped in -- <tag> and -- </tag> with LF endings, the form DecodeSections
    // reads.
    return std::string("-- <") + tag + ">\n" + SectionLines(padded, itemSize, "--", "\n") +
           "-- </" + tag + ">\n";
}

// Reading in binary mode brings CR LF bytes back unchanged.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A game as TIC-80 would save it, with code, sprites, a map, a track of its own, CR LF.
std::string Game(std::string_view comment = "--") {
    // comment is the language's line-comment marker, so the same cart can be built for Lua with --
    // or for JS with //.
    const std::string c(comment);
    std::string lines[] = {
        c + " title: my game",
        "x=96 y=24",
        "function TIC() cls(13) spr(1,x,y) end",
        "",
        c + " <TILES>",
        c + " 001:eccccccccc888888caaaaaaaca888888cacccccccacc0ccccacc0ccccacc0ccc",
        c + " </TILES>",
        "",
        c + " <MAP>",
        c + " 000:" + std::string(478, '0') + "10",
        c + " </MAP>",
        "",
        c + " <PATTERNS>",
        c + " 000:488118" + std::string(378, '0'),
        c + " </PATTERNS>",
        "",
        c + " <PATTERNS1>",
        c + " 000:" + std::string(384, '1'),
        c + " </PATTERNS1>",
        "",
        c + " <TRACKS>",
        c + " 001:100000" + std::string(96, '0'),
        c + " </TRACKS>",
        "",
        c + " <PALETTE>",
        c + " 000:"
            "1a1c2c5d275db13e53ef7d57ffcd75a7f07038b76425717929366f3b5dc941a6f673eff7f4f4f494b0c256"
            "6c86333c57",
        c + " </PALETTE>",
        "",
    };
    std::string text;
    // Every line, including the final blank one, ends in CR LF.
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The text less bank 0's music sections and blank lines: what a merge must keep.
std::string OutsideMusic(const std::string& text) {
    // Lines are taken with their endings. A music section starts at a line naming <WAVES>, <SFX>,
    // <PATTERNS> or <TRACKS> and ends at the next line holding </. Because <PATTERNS1> does not
    // contain <PATTERNS>, the bank-1 section stays in the result.
    std::string kept;
    bool inMusic = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        const std::string line = text.substr(pos, end + 1 - pos);
        pos = end + 1;
        for (const char* tag : {"WAVES>", "SFX>", "PATTERNS>", "TRACKS>"})
            if (line.find(std::string("<") + tag) != std::string::npos)
                inMusic = true;
        // closing is decided before inMusic is cleared, so the closing tag line is itself left
        // out.
        const bool closing = inMusic && line.find("</") != std::string::npos;
        // Blank lines, LF or CR LF, are dropped, so only the non-blank lines outside music
        // sections have to match.
        if (!inMusic && line != "\r\n" && line != "\n")
            kept += line;
        if (closing)
            inMusic = false;
    }
    return kept;
}

TEST(NewCart, TicHoldsCodeWavesSfxPatternsAndTrack) {
    const Music music = SmallSong();
    // The name ends in .tic, so the result is chunk bytes rather than text.
    const std::string bytes = NewCart("song.tic", "Small song", music);
    const std::vector<Chunk> chunks = Chunks(bytes);
    std::map<int, std::string> byType;
    // Every chunk must be in bank 0 and each type may appear only once; byType keeps the data for
    // the checks below.
    for (const Chunk& chunk : chunks) {
        EXPECT_EQ(chunk.bank, 0);
        EXPECT_FALSE(byType.contains(chunk.type)) << "two chunks of type " << chunk.type;
        byType[chunk.type] = chunk.data;
        // TIC-80 reads a size of 0 as 64 KiB for most types: only DEFAULT may be empty.
        if (chunk.type != 17) {
            EXPECT_FALSE(chunk.data.empty()) << chunk.type;
        }
        // A trailing zero byte would mean the chunk was not trimmed.
        EXPECT_FALSE(!chunk.data.empty() && chunk.data.back() == '\0')
            << "untrimmed " << chunk.type;
    }
    // Types 17 (DEFAULT), 9, 15, 14 and 5 must all be present. Type 5 holds the code, which
    // carries the player call and the title checked next.
    for (const int type : {17, 9, 15, 14, 5})
        EXPECT_TRUE(byType.contains(type)) << type;
    EXPECT_THAT(byType[5], HasSubstr("music(0,0,0,true,false)"));
    EXPECT_THAT(byType[5], HasSubstr("-- title:  Small song"));

    // The chunks say what the sections say, read by the section rules.
    const testing::DecodedMusic fromChunks = testing::DecodeSections(
        AsSection("PATTERNS", byType[15], 192, 60) + AsSection("TRACKS", byType[14], 51, 8));
    // The chunk data is rebuilt as text sections, patterns as 60 items of 192 bytes and tracks as
    // 8 of 51. It must decode to the same frames as MusicSections' own text.
    const testing::DecodedMusic fromText = testing::DecodeSections(MusicSections(music));
    ASSERT_EQ(fromChunks.tracks.size(), 1u);
    EXPECT_EQ(fromChunks.tracks.at(0).frames, fromText.tracks.at(0).frames);
    EXPECT_EQ(fromChunks.tracks.at(0).rows, 16);
    // Track entries count from 1, with 0 for an empty channel, so id is the pattern that frame 0,
    // channel 0 plays. Its row 0 holds the song's first note.
    const int id = fromChunks.tracks.at(0).frames[0][0];
    EXPECT_EQ(fromChunks.row(id, 0).note, 4);
    EXPECT_EQ(fromChunks.row(id, 0).letter(), 'M');
    // sfx 1 and 2 play waves 1 and 2 at full volume (volume stored as 15 less it).
    EXPECT_EQ(static_cast<unsigned char>(byType[9][66 * 1]), 0x10);
    // Each sfx takes 66 bytes, so sfx 2 starts at byte 132.
    EXPECT_EQ(static_cast<unsigned char>(byType[9][66 * 2]), 0x20);
}

TEST(NewCart, LuaCartHasTheCodeFirstThenTheSections) {
    // Track 2 with sustain on must appear in the generated call as music(2,0,0,true,true).
    const Music music = SmallSong(2, true);
    const std::string text = NewCart("song.lua", "", music);
    // An empty name falls back to ticmate song in the title line.
    EXPECT_TRUE(text.starts_with("-- title:  ticmate song\n"));
    EXPECT_THAT(text, HasSubstr("music(2,0,0,true,true)"));
    // The three waves must appear as one whole section with LF endings, one line per wave.
    const std::size_t waves = text.find("\n-- <WAVES>\n-- 000:00000000ffffffff00000000ffffffff\n"
                                        "-- 001:0123456789abcdeffedcba9876543210\n"
                                        "-- 002:0123456789abcdef0123456789abcdef\n-- </WAVES>\n");
    ASSERT_NE(waves, std::string::npos);
    // The code ends where the first section starts: no code line looks like a section.
    EXPECT_EQ(text.find("\n-- <"), waves);
    // Decoding from just after the newline skips the code; an empty problem means every section
    // parsed.
    const testing::DecodedMusic decoded = testing::DecodeSections(text.substr(waves + 1));
    EXPECT_EQ(decoded.problem, "");
    EXPECT_TRUE(decoded.tracks.contains(2));
    // NewCart refuses a .js name with CartError, even though PutSongIntoCart accepts a .js cart
    // below.
    EXPECT_THROW(NewCart("song.js", "", music), CartError);
}

TEST(NewCart, ASongOverSeveralTracksChainsThem) {
    // Twenty orders of the same 16-row pattern; the expected player code names tracks 0 and 1 as
    // first and last.
    std::string copy = "ModPlug Tracker  XM\r\nOrders: ";
    for (int i = 0; i < 20; ++i)
        copy += (i ? ",0" : "0");
    copy += "\r\nRows: 16\r\n|C-501......\r\n";
    for (int row = 1; row < 16; ++row)
        copy += "|...........\r\n";
    const Music music = MakeMusic(ReadOpenMptCopy(copy), {});
    const std::string code = PlayerCode("long", music);
    EXPECT_THAT(code, HasSubstr("local first,last=0,1"));
    EXPECT_THAT(code, HasSubstr("peek(0x13FFC)==255"));
}

TEST(IntoCart, ATextCartChangesOnlyItsMusic) {
    const std::string game = Game();
    // Equal OutsideMusic results show that only bank-0 music sections and blank lines changed.
    const MergedCart merged = PutSongIntoCart(game, "game.lua", SmallSong());
    EXPECT_EQ(OutsideMusic(merged.bytes), OutsideMusic(game));
    // Everything before the first section, the code included, stays byte for byte at the start.
    EXPECT_TRUE(merged.bytes.starts_with(game.substr(0, game.find("-- <TILES>"))));
    // CR LF everywhere, the new lines too.
    std::size_t lf = 0, crlf = 0;
    // Counts every LF and, separately, those preceded by CR; equal counts mean no bare LF was
    // written.
    for (std::size_t i = 0; i < merged.bytes.size(); ++i)
        if (merged.bytes[i] == '\n')
            ++lf, crlf += i > 0 && merged.bytes[i - 1] == '\r';
    EXPECT_EQ(lf, crlf);

    // Removing CR gives the LF-only text that DecodeSections reads.
    const std::string lf_text = [&] {
        std::string t = merged.bytes;
        std::erase(t, '\r');
        return t;
    }();
    const testing::DecodedMusic decoded =
        testing::DecodeSections(lf_text.substr(lf_text.find("-- <WAVES>")));
    // Track 1 and the pattern it plays stay; the song takes the free lines after it.
    EXPECT_EQ(decoded.tracks.at(1).frames[0][0], 1);
    EXPECT_EQ(decoded.row(1, 0).note, 4);
    EXPECT_EQ(merged.placement.lines, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(decoded.tracks.at(0).frames[0][0], 2);
    EXPECT_EQ(decoded.row(2, 0).letter(), 'M');
    // The cart had no sfx or waves: the song's are added (sfx 3, all zero, already plays
    // wave 0, which the cart lacked too).
    EXPECT_EQ(merged.placement.sfxAdded, (std::vector<int>{1, 2}));
    // All of waves 0 to 2 are added, since the text cart has no WAVES section.
    EXPECT_EQ(merged.placement.wavesAdded, (std::vector<int>{0, 1, 2}));
    // The bank-1 PATTERNS1 section keeps its line of 384 ones.
    EXPECT_THAT(merged.bytes, HasSubstr("-- <PATTERNS1>\r\n-- 000:" + std::string(384, '1')));
}

TEST(IntoCart, OtherLanguagesKeepTheirComment) {
    // With // as the marker, the new sections use it too, and no -- prefix appears anywhere.
    const MergedCart merged = PutSongIntoCart(Game("//"), "game.js", SmallSong());
    EXPECT_THAT(merged.bytes, HasSubstr("// <TRACKS>\r\n// 000:"));
    EXPECT_EQ(merged.bytes.find("-- "), std::string::npos);
}

TEST(IntoCart, ATicCartChangesOnlyItsMusicChunks) {
    // A .tic with code, a map, a bank-1 chunk, an unknown chunk type and its own track 3.
    TicFile game;
    // DEFAULT with no data, the only chunk the new-cart test allows to be empty.
    game.addChunk(tic80::kChunkDefault, {});
    game.addChunk(4, std::string("\x01\x02\x03", 3)); // map
    game.addChunk(7, std::string("kept as it is"));   // a type TIC-80 does not read
    // Track 3 starts at byte 3 × 51; its first byte is 1, so the track can be recognised after the
    // merge.
    game.addChunk(tic80::kChunkMusic, std::string(3 * 51, '\0') + "\x01");
    std::string bytes = game.bytes();
    // 0x2f has high bits 001 and low bits 01111, so Chunks reads it as bank 1, type 15, size 2.
    bytes += std::string("\x2f\x02\x00\x00zz", 6); // bank 1 patterns
    const std::string code = "-- game\nfunction TIC() end\n";
    // A type-5 code chunk added by hand; the code is short, so its size fits in the low size byte.
    bytes += std::string("\x05", 1) + static_cast<char>(code.size()) + std::string(2, '\0') + code;

    const MergedCart merged = PutSongIntoCart(bytes, "game.tic", SmallSong(0));
    const std::vector<Chunk> before = Chunks(bytes), after = Chunks(merged.bytes);
    std::vector<Chunk> keptBefore, keptAfter;
    // Bank-0 chunks of types 9, 10, 14 and 15 are the music a merge may rewrite. Every other chunk
    // must come out in the same order with the same data.
    for (const auto* list : {&before, &after})
        for (const Chunk& chunk : *list)
            if (chunk.bank != 0 ||
                (chunk.type != 9 && chunk.type != 10 && chunk.type != 14 && chunk.type != 15))
                (list == &before ? keptBefore : keptAfter).push_back(chunk);
    ASSERT_EQ(keptBefore.size(), keptAfter.size());
    for (std::size_t i = 0; i < keptBefore.size(); ++i) {
        EXPECT_EQ(keptBefore[i].type, keptAfter[i].type);
        EXPECT_EQ(keptBefore[i].data, keptAfter[i].data);
    }
    // Reads the merged bytes back through TicFile to look at the track bytes directly.
    const MusicBank bank = TicFile(merged.bytes, "game.tic").music();
    EXPECT_EQ(static_cast<unsigned char>(bank.tracks[3 * 51]), 1); // track 3 kept
    EXPECT_EQ(merged.placement.lines, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(merged.placement.wavesAdded.empty()); // the DEFAULT chunk gives waves 0-2
}

TEST(IntoCart, NotEnoughFreePatternLinesChangesNothing) {
    // Track 1 plays 58 distinct patterns: the song's four do not fit beside them.
    MusicBank bank;
    // Each of the 58 pattern lines gets non-zero bytes at offsets 0 and 2 of its 192.
    for (int line = 0; line < 58; ++line) {
        bank.patterns[static_cast<std::size_t>(line * 192)] = 4;
        bank.patterns[static_cast<std::size_t>(line * 192 + 2)] = static_cast<char>(line % 32);
    }
    for (int frame = 0; frame < 15; ++frame) {
        unsigned value = 0;
        for (int channel = 0; channel < 4; ++channel) {
            const int line = frame * 4 + channel;
            value |= static_cast<unsigned>(line < 58 ? line + 1 : 0) << (6 * channel);
        }
        // The 24-bit frame value is stored little-endian in three bytes.
        for (int b = 0; b < 3; ++b)
            bank.tracks[static_cast<std::size_t>(51 + 3 * frame + b)] =
                static_cast<char>(value >> (8 * b));
    }
    // A copy of the bank, to show that a failed placement leaves patterns, tracks and sfx as they
    // were.
    const MusicBank before = bank;
    try {
        PutSong(bank, SmallSong());
        FAIL() << "placed without room";
    } catch (const CartError& error) {
        EXPECT_THAT(error.what(), HasSubstr("needs 4 pattern lines and the cart has 2 free"));
    }
    EXPECT_EQ(bank.patterns, before.patterns);
    EXPECT_EQ(bank.tracks, before.tracks);
    EXPECT_EQ(bank.sfx, before.sfx);
}

TEST(IntoCart, TheReplacedTracksOwnPatternsAreFreedAndCleared) {
    // Placing the same song a second time must reuse the lines the first took and give identical
    // bytes. The replaced track's own patterns must therefore be freed and cleared before placing.
    const MergedCart first = PutSongIntoCart(Game(), "game.lua", SmallSong());
    const MergedCart second = PutSongIntoCart(first.bytes, "game.lua", SmallSong());
    EXPECT_EQ(second.placement.lines, first.placement.lines);
    EXPECT_EQ(second.bytes, first.bytes);
}

struct BadCart {
    const char* name;
    std::string bytes;
    const char* file;
    const char* gist;
};

class BadCarts : public ::testing::TestWithParam<BadCart> {};

TEST_P(BadCarts, AreErrorsNamingThePlace) {
    const BadCart& c = GetParam();
    // If PutSongIntoCart returns, FAIL ends the test. Otherwise the error text must contain the
    // case's gist, which names the file and the byte or line.
    try {
        PutSongIntoCart(c.bytes, c.file, SmallSong());
        FAIL() << "merged";
    } catch (const CartError& error) {
        EXPECT_THAT(error.what(), HasSubstr(c.gist));
    }
}

// Joins lines with LF endings for the text-cart cases.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// HeaderCut is a DEFAULT header of size 0 followed by one stray byte, so the next header at byte 4
// is short. SizePastEnd claims 0x33 = 51 bytes with 1 left. Text errors give the 1-based line. A
// TRACKS line needs 102 hex digits, two for each byte of a 51-byte track, and there are eight
// tracks, 000 to 007.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCarts,
    ::testing::Values(
        BadCart{"Empty", "", "a.tic", "a.tic: empty"},
        BadCart{"Png", "\x89PNG\r\n", "a.tic", "PNG"},
        BadCart{"HeaderCut", std::string("\x11\x00\x00\x00\x0e", 5), "a.tic",
                "a.tic: byte 4: a chunk header is cut short"},
        BadCart{"SizePastEnd", std::string("\x0e\x33\x00\x00\x01", 5), "a.tic",
                "byte 0: a chunk of type 14 says 51 bytes and only 1 are left"},
        BadCart{"TwoMusicChunks", std::string("\x0e\x01\x00\x00\x01\x0e\x01\x00\x00\x02", 10),
                "a.tic", "a second chunk of type 14"},
        BadCart{"OldPatterns", std::string("\x0d\x01\x00\x00\x01", 5), "a.tic", "before 0.80"},
        BadCart{"NotClosed", Lines({"code", "-- <TRACKS>"}), "a.lua",
                "a.lua:2: <TRACKS> is never closed"},
        BadCart{"TwoSections", Lines({"-- <SFX>", "-- </SFX>", "-- <SFX>", "-- </SFX>"}), "a.lua",
                "a.lua:3: a second <SFX> section"},
        BadCart{"ShortLine", Lines({"-- <TRACKS>", "-- 000:1234", "-- </TRACKS>"}), "a.lua",
                "a.lua:2: a <TRACKS> line needs exactly 102 hex digits"},
        BadCart{"IndexPastEnd",
                Lines({"-- <TRACKS>", "-- 008:" + std::string(102, '0'), "-- </TRACKS>"}), "a.lua",
                "has lines 000 to 007, not 008"},
        BadCart{"BlankLineInside",
                Lines({"-- <TRACKS>", "", "-- 000:" + std::string(102, '0'), "-- </TRACKS>"}),
                "a.lua", "a.lua:2:"},
        BadCart{"StrayClose", Lines({"-- </MAP>"}), "a.lua", "closes no open section"},
        BadCart{"NotACartName", "x", "a.txt", "not a cart name"}),
    [](const auto& test) { return std::string(test.param.name); });

class SafeWrite : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins the run's random seed and the test name, so each test gets its own
        // folder; anything left there is removed first.
        folder_ =
            fs::temp_directory_path() /
            ("ticmate-safe-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        cart_ = folder_ / "game.tic";
        WriteFile(cart_, "old cart");
    }
    void TearDown() override {
        // Owner permissions are restored first, because one test makes the folder read-only, which
        // would stop remove_all.
        fs::permissions(folder_, fs::perms::owner_all);
        fs::remove_all(folder_);
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order, so the names are sorted before comparison.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path folder_, cart_;
};

TEST_F(SafeWrite, ReplacesTheFileAndKeepsTheOldAsBak) {
    // With true, the old contents end up in game.tic.bak beside the new file.
    WriteFileSafely(cart_, "new cart", true);
    EXPECT_EQ(ReadFile(cart_), "new cart");
    EXPECT_EQ(ReadFile(folder_ / "game.tic.bak"), "old cart");
    EXPECT_EQ(Files(), (std::vector<std::string>{"game.tic", "game.tic.bak"}));
}

TEST_F(SafeWrite, AnInterruptedWriteLeavesTheOldCart) {
    // The callback throws a CartError during the write; the old cart must stay, and no other file
    // may remain in the folder.
    EXPECT_THROW(
        WriteFileSafely(cart_, "new cart", false, [] { throw CartError("the power went"); }),
        CartError);
    EXPECT_EQ(ReadFile(cart_), "old cart");
    EXPECT_EQ(Files(), (std::vector<std::string>{"game.tic"})); // no half-written file left
}

TEST_F(SafeWrite, ReadOnlyFilesAndFoldersAreErrors) {
    fs::permissions(cart_, fs::perms::owner_read);
    // The inner try checks the message and rethrows, so EXPECT_THROW still sees the CartError.
    EXPECT_THROW(
        {
            try {
                WriteFileSafely(cart_, "new cart", true);
            } catch (const CartError& error) {
                EXPECT_THAT(error.what(), HasSubstr("game.tic: the file is read-only"));
                throw;
            }
        },
        CartError);
    EXPECT_EQ(ReadFile(cart_), "old cart");
    fs::permissions(cart_, fs::perms::owner_all);
    // The file gets its write permission back and the folder loses its own, so this failure comes
    // from the folder.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(WriteFileSafely(cart_, "new cart", true), CartError);
    EXPECT_EQ(ReadFile(cart_), "old cart");
}

TEST(CartInfo, ListsTracksPatternsAndSfx) {
    const std::vector<std::string> lines = DescribeCart(Game(), "game.lua");
    EXPECT_THAT(lines, ::testing::Contains(
                           "track 1: 1 frame, tempo 150, speed 6, 64 rows, pattern lines 000"));
    EXPECT_THAT(lines, ::testing::Contains("free pattern lines: 59"));
    EXPECT_THAT(lines, ::testing::Contains("sfx the tracks play: 001"));
}

} // namespace
} // namespace ticmate
