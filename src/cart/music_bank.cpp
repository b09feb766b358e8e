/*
 * Moves songs into a cart's music bank and describes what a bank holds. Tracks pack pattern ids
 * into three bytes a frame and patterns pack notes into three bytes a row; the helpers unpack them
 * to find which pattern lines and sfx are in use. PutSong finds the free lines and throws before
 * changing anything, then clears old lines, writes patterns, remaps and writes tracks, and fills
 * in missing sfx and waves, recording each step in a Placement.
 */
#include "cart/music_bank.h"

#include "base/ascii.h"
#include "base/hex.h"

#include <algorithm>
#include <array>
#include <set>

namespace ticmate {
namespace {

using namespace tic80;

// Record `index` of a field made of `size`-byte records: index 2, size 16 gives bytes 32..47.
std::string_view Slice(const std::string& bytes, int index, int size) {
    return std::string_view(bytes).substr(static_cast<std::size_t>(index * size),
                                          static_cast<std::size_t>(size));
}

// The value must be exactly `size` bytes, or the field's length and every later record's offset
// change.
void Put(std::string& bytes, int index, int size, std::string_view value) {
    bytes.replace(static_cast<std::size_t>(index * size), static_cast<std::size_t>(size), value);
}

// Pattern ids (1..60) of a track's 16 frames and 4 channels; 0 is none.
std::array<int, kFrames * kChannels> TrackIds(std::string_view track) {
    std::array<int, kFrames * kChannels> ids{};
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto byte = [&](int i) {
            return static_cast<unsigned>(
                static_cast<unsigned char>(track[static_cast<std::size_t>(3 * frame + i)]));
        };
        // Low byte first, the three bytes make 24 bits; each channel takes 6, channel 0 the
        // lowest, so ids reach 63 and callers drop those above kPatterns.
        const unsigned value = byte(0) | byte(1) << 8 | byte(2) << 16;
        for (int channel = 0; channel < kChannels; ++channel)
            ids[static_cast<std::size_t>(frame * kChannels + channel)] =
                static_cast<int>(value >> (6 * channel) & 63);
    }
    return ids;
}

// The sfx a pattern's notes play.
void AddSfx(std::string_view pattern, std::set<int>& sfx) {
    for (int row = 0; row < kPatternRows; ++row) {
        const auto b = [&](int i) {
            return static_cast<unsigned char>(pattern[static_cast<std::size_t>(3 * row + i)]);
        };
        // A row whose note nibble is below kNoteC plays nothing; otherwise bit 7 of byte 1 becomes
        // bit 5 of the sfx and byte 2 gives the low 5 bits, so 0x80 and 0x03 give sfx 35.
        if ((b(0) & 0xf) >= kNoteC)
            sfx.insert((b(1) >> 7) << 5 | (b(2) & 0x1f));
    }
}

// Pattern lines as the cart text numbers them, "000 001 ...", or "none".
std::string List(const std::set<int>& values) {
    std::string text;
    for (const int value : values)
        text += (text.empty() ? "" : " ") + ThreeDigits(value);
    return text.empty() ? "none" : text;
}

} // namespace

// The wave must be 0, 1 or 2, the rows of the table.
std::string DefaultWave(int wave) {
    static constexpr unsigned char kWaves[3][kWaveBytes] = {
        {0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff,
         0xff},
        {0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe, 0xef, 0xcd, 0xab, 0x89, 0x67, 0x45, 0x23,
         0x01},
        {0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe, 0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc,
         0xfe}};
    return std::string(reinterpret_cast<const char*>(kWaves[wave]), kWaveBytes);
}

void PutDefaultWaves(MusicBank& bank) {
    for (int wave = 0; wave < 3; ++wave)
        Put(bank.waves, wave, kWaveBytes, DefaultWave(wave));
}

std::string PlainSfx(int sfx) {
    // Only the even bytes of the first 30 ticks are set: sfx 4 gives 0x10 in each, wave 1 at full
    // volume; a multiple of 3 leaves all bytes zero.
    std::string bytes(kSfxBytes, '\0');
    // Each tick: volume in the low digit, stored as 15 less the volume (so 0 is full), and the
    // wave in the high digit. The settings and loops stay zero: a held note.
    for (int tick = 0; tick < 30; ++tick)
        bytes[static_cast<std::size_t>(2 * tick)] = static_cast<char>((sfx % 3) << 4);
    return bytes;
}

std::vector<int> SfxUsed(const Music& music) {
    // A set, so the numbers come sorted and once each however many patterns play them.
    std::set<int> sfx;
    for (const TicPattern& pattern : music.patterns)
        AddSfx(PatternBytes(pattern), sfx);
    return {sfx.begin(), sfx.end()};
}

Placement PutSong(MusicBank& bank, const Music& music) {
    Placement placement;
    std::set<int> replaced;
    // The song's tracks go to consecutive numbers from firstTrack.
    for (std::size_t t = 0; t < music.tracks.size(); ++t)
        placement.tracks.push_back(music.firstTrack + static_cast<int>(t));
    // Lines the other tracks use stay; lines only the replaced tracks used are free again.
    std::set<int> kept;
    // A line used by both a replaced and a kept track lands in both sets; the kept test below
    // wins, so it is neither free nor cleared.
    for (int track = 0; track < kTracks; ++track) {
        const bool replacing = std::find(placement.tracks.begin(), placement.tracks.end(), track) !=
                               placement.tracks.end();
        for (const int id : TrackIds(Slice(bank.tracks, track, kTrackBytes)))
            if (id >= 1 && id <= kPatterns)
                (replacing ? replaced : kept).insert(id - 1);
    }
    // Built ascending, so the song's patterns take the lowest free lines first.
    std::vector<int> free;
    for (int line = 0; line < kPatterns; ++line)
        if (!kept.contains(line) &&
            (replaced.contains(line) || AllZeroBytes(Slice(bank.patterns, line, kPatternBytes))))
            free.push_back(line);
    // This check precedes every write, so throwing leaves the bank as it was.
    if (free.size() < music.patterns.size())
        throw CartError("the song needs " + std::to_string(music.patterns.size()) +
                        " pattern lines and the cart has " + std::to_string(free.size()) +
                        " free (the others hold patterns of its other tracks, or patterns no "
                        "track plays): take fewer orders or channels");

    // Old lines of the replaced tracks are zeroed, so a freed line the song does not reuse ends
    // empty instead of keeping stale notes.
    for (const int line : replaced)
        if (!kept.contains(line)) {
            Put(bank.patterns, line, kPatternBytes, std::string(kPatternBytes, '\0'));
            placement.cleared.push_back(line);
        }
    for (std::size_t i = 0; i < music.patterns.size(); ++i) {
        placement.lines.push_back(free[i]);
        Put(bank.patterns, free[i], kPatternBytes, PatternBytes(music.patterns[i]));
    }
    // A cleared line that now holds a song pattern is not reported as cleared.
    std::erase_if(placement.cleared, [&](int line) {
        return std::find(placement.lines.begin(), placement.lines.end(), line) !=
               placement.lines.end();
    });
    for (std::size_t t = 0; t < music.tracks.size(); ++t) {
        TicTrack track = music.tracks[t];
        for (auto& frame : track.frames)
            for (int& id : frame)
                if (id > 0)
                    id = placement.lines[static_cast<std::size_t>(id - 1)] + 1;
        Put(bank.tracks, placement.tracks[t], kTrackBytes, TrackBytes(track));
    }
    // Ascending, so sfxAdded comes out sorted.
    for (const int sfx : SfxUsed(music)) {
        if (!AllZeroBytes(Slice(bank.sfx, sfx, kSfxBytes)))
            continue; // the cart's own sound
        // An all-zero sfx already is a held note on wave 0 at full volume.
        if (!AllZeroBytes(PlainSfx(sfx))) {
            Put(bank.sfx, sfx, kSfxBytes, PlainSfx(sfx));
            placement.sfxAdded.push_back(sfx);
        }
        const int wave = sfx % 3; // an all-zero wave would play noise
        // A wave filled once is no longer zero, so sfx 0 and 3, both needing wave 0, list it once.
        if (AllZeroBytes(Slice(bank.waves, wave, kWaveBytes))) {
            Put(bank.waves, wave, kWaveBytes, DefaultWave(wave));
            placement.wavesAdded.push_back(wave);
        }
    }
    // Waves follow sfx order, e.g. sfx 1 then 3 gives 1, 0, hence the sort.
    std::sort(placement.wavesAdded.begin(), placement.wavesAdded.end());
    return placement;
}

std::vector<std::string> DescribeMusic(const MusicBank& bank) {
    std::vector<std::string> lines;
    std::set<int> patterns, sfx;
    for (int track = 0; track < kTracks; ++track) {
        const std::string_view bytes = Slice(bank.tracks, track, kTrackBytes);
        const auto ids = TrackIds(bytes);
        int frames = 0;
        // One past the last frame holding any id, so empty frames before it count: ids only in
        // frame 4 give 5 frames.
        for (int frame = 0; frame < kFrames; ++frame)
            for (int channel = 0; channel < kChannels; ++channel)
                if (ids[static_cast<std::size_t>(frame * kChannels + channel)] != 0)
                    frames = frame + 1;
        if (frames == 0)
            continue;
        std::set<int> used;
        for (const int id : ids)
            if (id >= 1 && id <= kPatterns)
                used.insert(id - 1);
        for (const int line : used)
            AddSfx(Slice(bank.patterns, line, kPatternBytes), sfx);
        patterns.insert(used.begin(), used.end());
        // Tempo and speed are signed offsets from 150 and 6 in bytes 48 and 50, and byte 49 counts
        // rows down from 64: bytes 0xF6, 0, 0 give tempo 140, 64 rows, speed 6.
        const auto signedByte = [&](int at) {
            return static_cast<int>(static_cast<signed char>(bytes[static_cast<std::size_t>(at)]));
        };
        lines.push_back("track " + std::to_string(track) + ": " + std::to_string(frames) +
                        (frames == 1 ? " frame" : " frames") + ", tempo " +
                        std::to_string(150 + signedByte(48)) + ", speed " +
                        std::to_string(6 + signedByte(50)) + ", " +
                        std::to_string(64 - static_cast<unsigned char>(bytes[49])) +
                        " rows, pattern lines " + List(used));
    }
    if (lines.empty())
        lines.push_back("no tracks");
    // Lines holding notes that no track plays; they are not counted free.
    std::set<int> held;
    for (int line = 0; line < kPatterns; ++line)
        if (!AllZeroBytes(Slice(bank.patterns, line, kPatternBytes)) && !patterns.contains(line))
            held.insert(line);
    lines.push_back("pattern lines the tracks use: " + List(patterns));
    lines.push_back("pattern lines no track uses that hold notes: " + List(held));
    // An empty line that a track names is also not counted free.
    lines.push_back("free pattern lines: " +
                    std::to_string(kPatterns - static_cast<int>(patterns.size() + held.size())));
    lines.push_back("sfx the tracks play: " + List(sfx));
    return lines;
}

} // namespace ticmate
