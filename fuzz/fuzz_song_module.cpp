// Small files of any bytes through the module reader and the TIC-80 writer: libopenmpt's
// refusals become the reader's error, and nothing else escapes or crashes.
#include "song/module_reader.h"
#include "song/tic80_music.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024)
        return -1;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const ticmate::Song song = ticmate::ReadModule(bytes, "fuzz");
        const ticmate::Music music = ticmate::MakeMusic(song, {});
        if (music.patterns.size() > 60)
            std::abort();
        (void)ticmate::MusicSections(music);
    } catch (const ticmate::SongError&) {
    }
    return 0;
}
