/*
 * Reads TIC-80 music back out of cart text so tests can check the writer against the console's own
 * layout. DecodeSections splits the text into lines, follows which section is open, and hands each
 * pattern line's six-digit row groups to DecodeRow. Track lines are unpacked here into frames,
 * tempo, rows and speed. Only the first broken rule is kept in problem, but later lines are still
 * decoded.
 */
#include "support/tic80_decode.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace ticmate::testing {
namespace {

// Only lower-case hex digits count; anything else gives -1.
int Digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// A byte of flipped text: the low digit comes first.
int Byte(std::string_view two) {
    // For example, "3a" gives 3 | 10 << 4, which is 163.
    return Digit(two[0]) | Digit(two[1]) << 4;
}

bool AllDigits(std::string_view text) {
    for (const char c : text)
        if (Digit(c) < 0)
            return false;
    return true;
}

} // namespace

// Digits 3 and 5 both carry extra bits. For "000f71", digit 3 is 15, so the command is 7 and bit 3
// adds 32 to sfx. Digit 5 is 1, so bit 0 adds 16 and the octave is 0. With digit 4 at 7, sfx comes
// to 55.
DecodedRow DecodeRow(std::string_view d) {
    DecodedRow row;
    row.note = Digit(d[0]);
    row.x = Digit(d[1]);
    row.y = Digit(d[2]);
    row.command = Digit(d[3]) & 7;
    row.sfx = ((Digit(d[3]) >> 3) & 1) * 32 + (Digit(d[5]) & 1) * 16 + Digit(d[4]);
    row.octave = Digit(d[5]) >> 1;
    return row;
}

DecodedRow DecodedMusic::row(int id, int index) const {
    // Pattern ids start at 1, while lines are stored by their 0-based index.
    const auto found = patterns.find(id - 1);
    return found == patterns.end() ? DecodedRow{} : found->second[static_cast<std::size_t>(index)];
}

DecodedMusic DecodeSections(std::string_view text, std::string_view comment) {
    DecodedMusic music;
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const std::string prefix = std::string(comment) + " ";
    std::string section;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const auto fail = [&](const std::string& why) {
            if (music.problem.empty())
                music.problem = "line " + std::to_string(i + 1) + ": " + why;
        };
        // Blank lines are allowed only between sections.
        if (line.empty()) {
            if (!section.empty())
                fail("a blank line inside <" + section + ">");
            continue;
        }
        if (!line.starts_with(prefix)) {
            fail("no comment prefix");
            continue;
        }
        const std::string body = line.substr(prefix.size());
        if (body.starts_with("</")) {
            if (body != "</" + section + ">")
                fail("closes a section that is not open");
            section.clear();
            continue;
        }
        if (body.starts_with("<")) {
            if (!section.empty())
                fail("a section inside <" + section + ">");
            // Drops the leading '<' and trailing '>' to get the section name.
            section = body.substr(1, body.size() - 2);
            continue;
        }
        if (body.size() < 4 || body[3] != ':' || !std::isdigit(body[0]) || !std::isdigit(body[1]) ||
            !std::isdigit(body[2])) {
            fail("not an index and colon");
            continue;
        }
        const int index = std::stoi(body.substr(0, 3));
        const std::string data = body.substr(4);
        if (!AllDigits(data))
            fail("not lower-case hex digits");
        // Lines in any other section are checked for form but not decoded.
        if (section == "PATTERNS") {
            // Each of the 64 rows takes six digits, which makes 384.
            if (data.size() != 384 || index >= 60) {
                fail("a pattern line must be 384 digits with index 000..059");
                continue;
            }
            auto& rows = music.patterns[index];
            for (int r = 0; r < 64; ++r)
                rows[static_cast<std::size_t>(r)] =
                    DecodeRow(std::string_view(data).substr(6 * r, 6));
        } else if (section == "TRACKS") {
            if (data.size() != 102 || index >= 8) {
                fail("a track line must be 102 digits with index 000..007");
                continue;
            }
            DecodedTrack& track = music.tracks[index];
            for (int f = 0; f < 16; ++f) {
                const std::string_view frame = std::string_view(data).substr(6 * f, 6);
                // Three flipped bytes form a 24-bit little-endian value that holds four 6-bit
                // pattern ids, one per channel.
                const int value = Byte(frame.substr(0, 2)) | Byte(frame.substr(2, 2)) << 8 |
                                  Byte(frame.substr(4, 2)) << 16;
                for (int c = 0; c < 4; ++c)
                    track.frames[static_cast<std::size_t>(f)][static_cast<std::size_t>(c)] =
                        value >> (6 * c) & 63;
            }
            const auto signedByte = [&](std::size_t at) {
                const int b = Byte(std::string_view(data).substr(at, 2));
                return b >= 128 ? b - 256 : b;
            };
            // Bytes 96..101 follow the 16 frames and are stored as offsets. For example, "ef"
            // reads as 254, which is -2, so the tempo is 148.
            track.tempo = 150 + signedByte(96);
            track.rows = 64 - Byte(std::string_view(data).substr(98, 2));
            track.speed = 6 + signedByte(100);
        }
    }
    return music;
}

} // namespace ticmate::testing
