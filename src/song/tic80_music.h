#pragma once

#include "song/report.h"
#include "song/song.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ticmate {

// TIC-80's music as today's console holds it: 60 patterns of 64 rows, 8 tracks of 16 frames.
namespace tic80 {
constexpr int kChannels = 4;
constexpr int kPatternRows = 64;
constexpr int kPatterns = 60;
constexpr int kFrames = 16;
constexpr int kTracks = 8;
constexpr int kMaxSfx = 63;
constexpr int kPatternBytes = 192; // 64 rows of 3 bytes
constexpr int kTrackBytes = 51;    // 16 frames of 3 bytes, tempo, rows, speed

// Row notes: 0 empty, 1 stop, 4..15 C..B.
constexpr std::uint8_t kNoteEmpty = 0;
constexpr std::uint8_t kNoteStop = 1;
constexpr std::uint8_t kNoteC = 4;

// Row commands, as the editor's letters "0MCJSPVD" number them.
enum Command : std::uint8_t { kNoCommand, kM, kC, kJ, kS, kP, kV, kD };
} // namespace tic80

struct TicRow {
    std::uint8_t note = tic80::kNoteEmpty;
    std::uint8_t octave = 0; // the field, 0..7; the editor shows it plus one
    std::uint8_t sfx = 0;
    std::uint8_t command = tic80::kNoCommand;
    std::uint8_t x = 0;
    std::uint8_t y = 0;

    bool operator==(const TicRow&) const = default;
};

using TicPattern = std::array<TicRow, tic80::kPatternRows>;

struct TicTrack {
    // Pattern ids per frame and channel: 0 none, 1..60 pattern line 000..059.
    std::array<std::array<int, tic80::kChannels>, tic80::kFrames> frames{};
    int tempo = 150;
    int speed = 6;
    int rows = 64;
};

struct MusicOptions {
    // Module channels (from 0) for TIC-80 channels 1..4, -1 for none; empty: the first four
    // that hold notes.
    std::vector<int> channels;
    int firstOrder = 0;
    int lastOrder = -1; // -1: to the end
    int track = 0;      // the first track to write
    bool sustain = false;
    std::optional<int> speed;
    std::optional<int> tempo;
};

struct Music {
    std::vector<TicPattern> patterns; // pattern line 000 first
    std::vector<TicTrack> tracks;     // track firstTrack first
    int firstTrack = 0;
    int frames = 0;                               // over all tracks
    std::array<int, tic80::kChannels> channels{}; // module channel per TIC-80 channel, or -1
    bool sustain = false;
    Report report;
};

// The song as TIC-80 music. Throws SongError when it does not fit: more than 60 patterns or
// past track 7, saying how many it needs and what to drop; or when no order is left to play.
Music MakeMusic(const Song& song, const MusicOptions& options);

// The module channels (from 0, -1 for none) TIC-80's channels play when none are picked: the
// first four that hold notes.
std::array<int, tic80::kChannels> DefaultChannels(const Song& song);

// The cart text sections <PATTERNS> and <TRACKS> as TIC-80's loader reads them, each line with
// the given comment prefix; all-zero lines are left out, as TIC-80 saves them.
std::string MusicSections(const Music& music, std::string_view comment = "--");

// One pattern's 192 bytes and one track's 51 bytes as TIC-80 holds them in memory and in .tic
// chunks (a section line is their FlippedHex).
std::string PatternBytes(const TicPattern& pattern);
std::string TrackBytes(const TicTrack& track);

// The TIC-80 tracker's paste text for the first `rows` rows of a pattern: the row count as
// one byte, then three bytes per row, in the editor's flipped hex.
std::string TrackerPaste(const TicPattern& pattern, int rows);

// The tracker paste text of one module pattern and channel (from 0), converted on its own as
// the song's writer would; a pattern of more than 64 rows is a SongError.
std::string PatternPaste(const Song& song, int pattern, int channel, MusicOptions options);

// The speed and tempo inside the editor's ranges (speed 1..31, tempo 40..250) with the same
// row length where there is such a pair, else the nearest.
struct Timing {
    int speed;
    int tempo;
};
Timing FitTiming(int speed, int tempo);

} // namespace ticmate
