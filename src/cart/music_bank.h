#pragma once

#include "song/tic80_music.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace ticmate {

// A cart that cannot be read or written as asked; the message names the file and the place.
class CartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace tic80 {
constexpr int kSfx = 64;
constexpr int kSfxBytes = 66; // 30 ticks of 2 bytes, 2 bytes of settings, 4 loops
constexpr int kWaves = 16;
constexpr int kWaveBytes = 16; // 32 samples of 4 bits
} // namespace tic80

// The music of one bank of a cart, as TIC-80 holds it in memory: the part a song changes.
struct MusicBank {
    std::string patterns = std::string(tic80::kPatterns * tic80::kPatternBytes, '\0');
    std::string tracks = std::string(tic80::kTracks * tic80::kTrackBytes, '\0');
    std::string sfx = std::string(tic80::kSfx * tic80::kSfxBytes, '\0');
    std::string waves = std::string(tic80::kWaves * tic80::kWaveBytes, '\0');
};

// What putting a song into a bank did, for the user to see.
struct Placement {
    std::vector<int> tracks;     // the tracks written
    std::vector<int> lines;      // the pattern line (0..59) of each of the song's patterns
    std::vector<int> cleared;    // lines of the old music of those tracks, now empty
    std::vector<int> sfxAdded;   // sfx the cart had none for
    std::vector<int> wavesAdded; // waves the added sfx need and the cart had none for
};

// TIC-80's own default waves 0..2 (square, triangle, saw).
std::string DefaultWave(int wave);

// The bank's waves 0..2 set to those defaults, as TIC-80's DEFAULT chunk sets them.
void PutDefaultWaves(MusicBank& bank);

// A plain sound for an sfx the song plays: a held note on wave (sfx mod 3) at full volume.
std::string PlainSfx(int sfx);

// The sfx numbers the song's notes play, in order.
std::vector<int> SfxUsed(const Music& music);

// Puts the song's patterns and tracks into the bank: its tracks replace the cart's tracks of
// the same numbers; its patterns take pattern lines no other track uses (and that hold
// nothing, unless the replaced tracks used them). Sfx and waves are added only where the bank
// has none for what the song plays. Throws CartError, leaving the bank as it was, when there
// are not enough free lines.
Placement PutSong(MusicBank& bank, const Music& music);

// What the bank holds, for a user choosing where a song goes: one line per track in use, then
// the patterns and sfx the tracks use.
std::vector<std::string> DescribeMusic(const MusicBank& bank);

} // namespace ticmate
