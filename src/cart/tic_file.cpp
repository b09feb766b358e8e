/*
 * Reads, edits and writes the chunk form of a .tic cart. The constructor walks the headers, checks
 * each size against the bytes left, refuses a second bank-0 music chunk of one type and keeps
 * every chunk's data. music() builds bank 0's MusicBank from those chunks, setMusic() writes a
 * changed bank back into them, and bytes() writes the list again with fresh headers. NewTicCart
 * builds a cart from nothing through the default constructor and addChunk.
 */
#include "cart/tic_file.h"

#include <algorithm>

namespace ticmate {
namespace {

using namespace tic80;

// A header is the type/bank byte, two size bytes and a fourth byte, which bytes() writes as zero.
constexpr std::size_t kHeader = 4;

// The data TIC-80 saves for a chunk: the bytes less the zero bytes at their end.
std::string Trimmed(std::string data) {
    // An all-zero item trims to an empty string, which setMusic and NewTicCart take as "no chunk".
    while (!data.empty() && data.back() == '\0')
        data.pop_back();
    return data;
}

} // namespace

TicFile::TicFile(std::string_view bytes, std::string_view name) {
    const auto fail = [&](std::size_t at, const std::string& why) {
        throw CartError(std::string(name) + ": byte " + std::to_string(at) + ": " + why);
    };
    if (bytes.starts_with("\x89PNG"))
        throw CartError(std::string(name) +
                        ": a cart in a PNG picture; save it as .tic in TIC-80 first");
    if (bytes.empty())
        throw CartError(std::string(name) + ": empty, not a TIC-80 cart");
    std::size_t at = 0;
    // Indexed by chunk type, so it is sized for the largest music type, kChunkPatterns. Only
    // bank-0 music types set an entry.
    bool music[kChunkPatterns + 1] = {};
    while (at < bytes.size()) {
        if (bytes.size() - at < kHeader)
            fail(at, "a chunk header is cut short: the cart is truncated");
        const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
        // Byte 0 holds the type in its low 5 bits and the bank in its high 3 bits.
        Chunk chunk{b(0) & 0x1f, b(0) >> 5, {}};
        std::size_t size = b(1) | b(2) << 8;
        // For code and binary chunks a size of 0 means 0x10000 bytes. For every other type, 0
        // means an empty chunk.
        if (size == 0 && (chunk.type == kChunkCode || chunk.type == kChunkBinary))
            size = 0x10000;
        // The test subtracts from the bytes left so that no sum can overflow; the header test
        // above leaves at least kHeader bytes.
        if (bytes.size() - at - kHeader < size)
            fail(at, "a chunk of type " + std::to_string(chunk.type) + " says " +
                         std::to_string(size) + " bytes and only " +
                         std::to_string(bytes.size() - at - kHeader) +
                         " are left: the cart is truncated or not a cart");
        if (chunk.bank == 0 && chunk.type == kChunkPatternsOld)
            fail(at, "patterns in TIC-80's layout from before 0.80; load and save the cart in "
                     "TIC-80 first");
        if (chunk.bank == 0 && (chunk.type == kChunkSamples || chunk.type == kChunkWaveform ||
                                chunk.type == kChunkMusic || chunk.type == kChunkPatterns)) {
            // Only bank 0 is checked for repeats; other banks' chunks pass through unchecked.
            if (music[chunk.type])
                fail(at, "a second chunk of type " + std::to_string(chunk.type) + " for bank 0");
            music[chunk.type] = true;
        }
        chunk.data = std::string(bytes.substr(at + kHeader, size));
        chunks_.push_back(std::move(chunk));
        at += kHeader + size;
    }
}

MusicBank TicFile::music() const {
    MusicBank bank;
    // At most the bank's own size is copied. Bytes past a trimmed chunk's data keep what the bank
    // already had, e.g. the default waves.
    const auto load = [](std::string& to, const std::string& from) {
        to.replace(0, std::min(to.size(), from.size()),
                   from.substr(0, std::min(to.size(), from.size())));
    };
    // A first pass applies a bank-0 default chunk wherever it stands, so the data chunks of the
    // second pass always overwrite the defaults.
    for (const Chunk& chunk : chunks_) {
        if (chunk.bank != 0)
            continue;
        if (chunk.type == kChunkDefault)
            PutDefaultWaves(bank);
    }
    for (const Chunk& chunk : chunks_) {
        if (chunk.bank != 0)
            continue;
        switch (chunk.type) {
        case kChunkSamples:
            load(bank.sfx, chunk.data);
            break;
        case kChunkWaveform:
            load(bank.waves, chunk.data);
            break;
        case kChunkMusic:
            load(bank.tracks, chunk.data);
            break;
        case kChunkPatterns:
            load(bank.patterns, chunk.data);
            break;
        default:
            break;
        }
    }
    return bank;
}

void TicFile::setMusic(const MusicBank& music) {
    // A part equal to what the cart already yields is skipped, so an unchanged cart keeps its
    // chunks byte for byte.
    const MusicBank old = this->music();
    const auto set = [&](int type, const std::string& now, const std::string& before) {
        if (now == before)
            return;
        std::string data = Trimmed(now);
        const auto found = std::find_if(chunks_.begin(), chunks_.end(), [&](const Chunk& c) {
            return c.bank == 0 && c.type == type;
        });
        if (found != chunks_.end()) {
            if (data.empty())
                chunks_.erase(found); // TIC-80 would read an empty chunk as 64 KiB
            else
                found->data = std::move(data);
            return;
        }
        // There is no chunk and nothing to write, so nothing is added.
        if (data.empty())
            return;
        // A new chunk goes before the first code or binary chunk of any bank, or at the end when
        // there is none.
        const auto code = std::find_if(chunks_.begin(), chunks_.end(), [](const Chunk& c) {
            return c.type == kChunkCode || c.type == kChunkBinary;
        });
        chunks_.insert(code, Chunk{type, 0, std::move(data)});
    };
    set(kChunkWaveform, music.waves, old.waves);
    set(kChunkSamples, music.sfx, old.sfx);
    set(kChunkPatterns, music.patterns, old.patterns);
    set(kChunkMusic, music.tracks, old.tracks);
}

void TicFile::addChunk(int type, std::string data) {
    chunks_.push_back(Chunk{type, 0, std::move(data)});
}

std::string TicFile::bytes() const {
    std::string out;
    for (const Chunk& chunk : chunks_) {
        // A 65536-byte chunk has its size written as 0, the reverse of the reading rule; other
        // sizes go out as two little-endian bytes.
        const std::size_t size = chunk.data.size() == 0x10000 ? 0 : chunk.data.size();
        out.push_back(static_cast<char>(chunk.type | chunk.bank << 5));
        out.push_back(static_cast<char>(size & 0xff));
        out.push_back(static_cast<char>(size >> 8 & 0xff));
        out.push_back('\0');
        out += chunk.data;
    }
    return out;
}

std::string NewTicCart(std::string_view code, const MusicBank& music) {
    TicFile cart;
    // As TIC-80 saves a cart whose palette and waves are its defaults: one empty chunk.
    cart.addChunk(kChunkDefault, {});
    MusicBank defaults;
    PutDefaultWaves(defaults);
    // Waves equal to the defaults need no chunk, because the default chunk brings them back on
    // reading.
    if (music.waves != defaults.waves)
        cart.addChunk(kChunkWaveform, Trimmed(music.waves));
    for (const auto& [type, bytes] :
         {std::pair{kChunkSamples, &music.sfx}, std::pair{kChunkPatterns, &music.patterns},
          std::pair{kChunkMusic, &music.tracks}}) {
        // Sfx, patterns and tracks are trimmed, and any that trim to nothing get no chunk.
        std::string data = Trimmed(*bytes);
        if (!data.empty())
            cart.addChunk(type, std::move(data));
    }
    // The code chunk comes last, after all the music.
    cart.addChunk(kChunkCode, std::string(code));
    return cart.bytes();
}

} // namespace ticmate
