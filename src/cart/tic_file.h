#pragma once

#include "cart/music_bank.h"

#include <string>
#include <string_view>
#include <vector>

namespace ticmate {

// A .tic cart as TIC-80 reads it: a run of chunks, each a 4-byte header (type in bits 0-4 and
// bank in bits 5-7 of byte 0, size in bytes 1-2, little-endian) and its data. The chunks are
// kept as they are, so what is not changed is written back byte for byte.
class TicFile {
public:
    // Checks every chunk header against the file's end; throws CartError "NAME: byte N: why".
    TicFile(std::string_view bytes, std::string_view name);

    // A cart of nothing but these chunks (for a new cart).
    TicFile() = default;

    // Bank 0's patterns, tracks, sfx and waves (the default waves where the cart says so).
    MusicBank music() const;

    // Bank 0's music replaced: chunks that change are rewritten in place, trimmed as TIC-80
    // trims them; new ones go before the code; an all-zero one is dropped.
    void setMusic(const MusicBank& music);

    void addChunk(int type, std::string data); // bank 0, at the end
    std::string bytes() const;

private:
    struct Chunk {
        int type;
        int bank;
        std::string data;
    };
    std::vector<Chunk> chunks_;
};

namespace tic80 {
enum ChunkType : int {
    kChunkCode = 5,
    kChunkSamples = 9,
    kChunkWaveform = 10,
    kChunkPatternsOld = 13,
    kChunkMusic = 14,
    kChunkPatterns = 15,
    kChunkDefault = 17,
    kChunkBinary = 19,
};
} // namespace tic80

// A new .tic: TIC-80's default palette and waves, the music, and Lua code.
std::string NewTicCart(std::string_view code, const MusicBank& music);

} // namespace ticmate
