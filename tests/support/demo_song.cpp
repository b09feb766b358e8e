/*
 * Builds the same four-channel demo song in XM or IT numbering. Helpers turn OpenMPT note numbers,
 * note-offs, volumes and effect codes into the chosen format's values. Each pattern's columns vary
 * with the pattern index modulo 8, 4 and 6, and the break with modulo 4, so pattern p and pattern
 * p + 24 come out identical.
 */
#include "support/demo_song.h"

namespace ticmate::testing {
namespace {

// Notes as OpenMPT numbers them (61 = C-5), written in each format's own numbering.
int NoteIn(DemoFormat format, int openmpt) {
    // From OpenMPT's 61 for C-5, XM gives 49 and IT gives 60.
    return format == DemoFormat::Xm ? openmpt - 12 : openmpt - 1;
}
int Off(DemoFormat format) {
    return format == DemoFormat::Xm ? 97 : 255;
}
int Volume(DemoFormat format, int volume) {
    // XM's volume column stores 0x10 plus the volume; IT stores the volume plain.
    return format == DemoFormat::Xm ? 0x10 + volume : volume;
}

struct Effect {
    int xm, it;
};
constexpr Effect kArpeggio{0x0, 10};    // 0xy / Jxy
constexpr Effect kVibrato{0x4, 8};      // 4xy / Hxy
constexpr Effect kPatternBreak{0xD, 3}; // Dxx / Cxx
int EffectIn(DemoFormat format, Effect effect) {
    return format == DemoFormat::Xm ? effect.xm : effect.it;
}

} // namespace

RawModule DemoSong(int patterns, DemoFormat format) {
    RawModule module;
    module.title = "ticmate demo";
    module.channels = 4;
    module.speed = 6;
    module.tempo = 125;
    module.instruments = 4;
    constexpr int kScale[] = {0, 2, 4, 5, 7, 9, 11, 12};
    constexpr int kChords[][2] = {{4, 7}, {3, 7}, {5, 9}, {4, 9}, {3, 8}, {5, 7}};
    for (int p = 0; p < patterns; ++p) {
        module.orders.push_back(p);
        RawPattern pattern;
        pattern.rows = 64;
        // pattern.at grows the cells to rows × channels on first use, which is why rows is set
        // just before.
        const auto cell = [&](int row, int channel) -> RawCell& {
            return pattern.at(row, channel, module.channels);
        };
        const int melody = p % 8, bass = p % 4, chord = p % 6;
        // Melody notes fall every 8 rows up to row 48. Every 16th row gets volume 64 and the
        // others 40, with vibrato on the 2nd and 3rd rows after each note and an off on the 6th.
        for (int row = 0; row < 56; row += 8) {
            const int step = (row / 8 + melody) % 8;
            cell(row, 0) = {NoteIn(format, 61 + kScale[step]), 1,
                            Volume(format, row % 16 ? 40 : 64), 0, 0};
            cell(row + 2, 0) = {-1, 0, -1, EffectIn(format, kVibrato), 0x46};
            cell(row + 3, 0) = {-1, 0, -1, EffectIn(format, kVibrato), 0x46};
            cell(row + 6, 0) = {Off(format)};
        }
        for (int row = 0; row < 56; row += 16) {
            // Bass notes come every 16 rows, starting from 37, two octaves below C-5, each cut 12
            // rows later.
            cell(row, 1) = {NoteIn(format, 37 + kScale[(row / 16 + bass) % 8]), 2};
            cell(row + 12, 1) = {Off(format)};
        }
        for (int row = 0; row < 56; row += 16) {
            cell(row, 2) = {NoteIn(format, 61), 3, Volume(format, 48), EffectIn(format, kArpeggio),
                            kChords[chord][0] << 4 | kChords[chord][1]};
            for (int held = 1; held < 8; ++held)
                cell(row + held, 2) = {-1, 0, -1, EffectIn(format, kArpeggio),
                                       kChords[chord][0] << 4 | kChords[chord][1]};
            cell(row + 8, 2) = {Off(format)};
        }
        // Drums fall every 4 rows up to row 56, alternating an octave below and an octave above
        // C-5.
        for (int row = 0; row < 60; row += 4)
            cell(row, 3) = {NoteIn(format, row % 8 ? 73 : 49), 4, Volume(format, row % 8 ? 24 : 64),
                            0, 0};
        if (p % 4 == 3)
            cell(60, 3) = {-1, 0, -1, EffectIn(format, kPatternBreak), 0};
        module.patterns.push_back(pattern);
    }
    return module;
}

} // namespace ticmate::testing
