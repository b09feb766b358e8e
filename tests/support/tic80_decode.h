#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace ticmate::testing {

// TIC-80's music read back from cart text sections by the console's own rules (row bits,
// track bytes, flipped hex digits), written here from TIC-80's layout and not from ticmate's
// writer, so a test compares the writer with the console's reading.
struct DecodedRow {
    int note = 0, x = 0, y = 0, command = 0, sfx = 0, octave = 0;
    char letter() const { return "0MCJSPVD"[command]; }
};

struct DecodedTrack {
    std::array<std::array<int, 4>, 16> frames{};
    int tempo = 150, rows = 64, speed = 6;
};

struct DecodedMusic {
    std::map<int, std::array<DecodedRow, 64>> patterns; // by line index 0..59; missing = zero
    std::map<int, DecodedTrack> tracks;                 // by line index 0..7
    std::string problem; // the first rule the text breaks, empty when TIC-80 reads it cleanly

    // The row of pattern id (1..60) as a channel plays it: an empty row for a missing line.
    DecodedRow row(int id, int index) const;
};

DecodedMusic DecodeSections(std::string_view text, std::string_view comment = "--");

// One row group "d0..d5" as the console decodes it.
DecodedRow DecodeRow(std::string_view digits);

} // namespace ticmate::testing
