// Any text through the OpenMPT copy reader and, when it reads, the TIC-80 writer: no crash, no
// error but the two that name their cause, and sections whose every line TIC-80 reads whole.
#include "base/input_error.h"
#include "song/clipboard_reader.h"
#include "song/tic80_music.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Every data line of the sections has the length its section asks for.
void CheckSections(const std::string& sections) {
    std::size_t want = 0;
    std::size_t start = 0;
    while (start < sections.size()) {
        const std::size_t end = sections.find('\n', start);
        const std::string_view line(sections.data() + start, end - start);
        if (line == "-- <PATTERNS>")
            want = 384;
        else if (line == "-- <TRACKS>")
            want = 102;
        else if (line.starts_with("-- </"))
            want = 0;
        else if (!line.empty() && (want == 0 || line.size() != 7 + want))
            std::abort();
        start = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    ticmate::MusicOptions options;
    options.sustain = data[0] & 1;
    options.track = data[0] >> 1 & 7;
    try {
        const ticmate::Song song = ticmate::ReadOpenMptCopy(text);
        const ticmate::Music music = ticmate::MakeMusic(song, options);
        if (music.patterns.size() > 60 || music.frames < 1)
            std::abort();
        CheckSections(ticmate::MusicSections(music));
    } catch (const ticmate::InputError&) {
    } catch (const ticmate::SongError&) {
    }
    return 0;
}
