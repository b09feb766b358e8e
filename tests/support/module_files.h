#pragma once

#include <string>
#include <vector>

namespace ticmate::testing {

// Small module files written byte by byte in each format's own terms, so the readers are
// checked against the formats and not against themselves.
struct RawCell {
    int note = -1; // XM: 1..96, 97 key off; IT: 0..119, 254 cut, 255 off; MOD: a period
    int instrument = 0;
    int volume = -1; // XM: the volume-column byte; IT: the volume-column value; -1 none
    int effect = 0;  // the format's effect number (XM 0..35, IT 1..26 for A..Z, MOD 0..15)
    int parameter = 0;
};

struct RawPattern {
    int rows = 64;
    std::vector<RawCell> cells; // rows x channels, row by row; missing cells are empty

    RawCell& at(int row, int channel, int channels);
};

struct RawModule {
    std::string title = "ticmate test";
    int channels = 4;
    int speed = 6;
    int tempo = 125;
    int instruments = 1;
    std::vector<int> orders; // XM: pattern numbers; IT: also 254 "+++" and 255 "---"
    std::vector<RawPattern> patterns;
};

std::string WriteXm(const RawModule& module);
std::string WriteIt(const RawModule& module);
std::string WriteMod(const RawModule& module); // 4 channels, "M.K."

} // namespace ticmate::testing
