// Any bytes as a cart (the first byte picks .tic or a Lua text cart): reading never crashes and
// fails only with CartError; a song put into a cart that reads is read back as written, and
// everything outside bank 0's music is as it was.
#include "cart/song_cart.h"
#include "cart/text_cart.h"
#include "cart/tic_file.h"
#include "song/clipboard_reader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const ticmate::Music& Song() {
    static const ticmate::Music music = ticmate::MakeMusic(
        ticmate::ReadOpenMptCopy("ModPlug Tracker  XM\r\n|C-501v32037|E-502......\r\n"
                                 "|===........|........444\r\n"),
        {});
    return music;
}

// The text without bank 0's music sections and blank lines: what a merge must leave as it was.
std::string OutsideMusic(const std::string& text) {
    std::string kept;
    bool inMusic = false;
    std::size_t pos = 0;
    bool code = true;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(pos, end - pos);
        pos = end;
        std::string bare = line;
        while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r'))
            bare.pop_back();
        if (bare.starts_with("-- <"))
            code = false;
        if (!code) {
            for (const char* tag : {"-- <WAVES>", "-- <SFX>", "-- <PATTERNS>", "-- <TRACKS>"})
                if (bare == tag)
                    inMusic = true;
            if (inMusic) {
                if (bare.starts_with("-- </"))
                    inMusic = false;
                continue;
            }
        }
        if (bare.empty())
            continue; // the merge may add blank lines between the code and new sections
        kept += bare + "\n";
    }
    return kept;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_cart: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const bool tic = data[0] & 1;
    const std::string name = tic ? "fuzz.tic" : "fuzz.lua";
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        (void)ticmate::DescribeCart(bytes, name);
        const ticmate::MergedCart merged = ticmate::PutSongIntoCart(bytes, name, Song());
        if (tic) {
            const ticmate::MusicBank back = ticmate::TicFile(merged.bytes, name).music();
            ticmate::MusicBank expected = ticmate::TicFile(bytes, name).music();
            ticmate::PutSong(expected, Song());
            if (back.patterns != expected.patterns || back.tracks != expected.tracks ||
                back.sfx != expected.sfx || back.waves != expected.waves)
                Fail(".tic music read back is not what was written");
        } else {
            const ticmate::TextCart before(bytes, "--", name);
            const ticmate::TextCart after(merged.bytes, "--", name);
            ticmate::MusicBank expected = before.music();
            ticmate::PutSong(expected, Song());
            const ticmate::MusicBank back = after.music();
            if (back.patterns != expected.patterns || back.tracks != expected.tracks ||
                back.sfx != expected.sfx || back.waves != expected.waves)
                Fail("text music read back is not what was written");
            if (OutsideMusic(bytes) != OutsideMusic(merged.bytes))
                Fail("text outside the music changed");
        }
    } catch (const ticmate::CartError&) {
    }
    return 0;
}
