#pragma once

#include <string>
#include <vector>

namespace ticmate {

// What a song lost or changed on its way into TIC-80 music, kind by kind, with the place of
// each: nothing is dropped without a line here.
enum class Loss {
    ChannelLeftOut,
    NoteMovedByOctave,
    InstrumentAbove63,
    ParameterControlNote,
    FadeStopsAtOnce,
    NoteCutRounded,
    NoteDelayRounded,
    NoteDelayNeverPlays,
    NoteCutAtFrameChange,
    Arpeggio,
    Vibrato,
    TonePortamento,
    VolumeSlide,
    CommandCrowdedOut,
    JumpOutsideTrack,
    BreakRowRounded,
    BreakAtSongEnd,
    SpeedTempoChange,
    ShortPatternPadded,
    Portamento,
    Tremolo,
    Panning,
    Offset,
    Retrigger,
    Tremor,
    PatternLoop,
    PatternDelay,
    GlobalVolume,
    ChannelVolume,
    Panbrello,
    OtherEffect,
    UnknownEffect,
    VolumeColumnOther,
    kCount
};

// How the summary names a kind, e.g. "vibrato approximated".
const char* LossName(Loss loss);

// Where: an order of the module's order list, a row of its pattern, a module channel (from 1).
// -1 where a part does not apply (a channel left out has no order or row).
struct LossPlace {
    Loss loss;
    int order = -1;
    int row = -1;
    int channel = -1;
    int count = 1; // how many of the kind this place stands for (notes of a channel left out)
};

struct Report {
    std::vector<std::string> facts; // what was done: tracks, channels, timing, sustain
    std::vector<LossPlace> losses;  // in song order

    void add(Loss loss, int order, int row, int channel, int count = 1) {
        losses.push_back({loss, order, row, channel, count});
    }
    int count(Loss loss) const;
};

// One line per kind that happened, "vibrato approximated: 12 (first at order 0, row 4,
// channel 2)", in the order of the kinds.
std::vector<std::string> ReportSummary(const Report& report);

// One line per place, "vibrato approximated: order 0, row 4, channel 2".
std::vector<std::string> ReportPlaces(const Report& report);

} // namespace ticmate
