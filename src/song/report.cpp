/*
 * Turns a Report's list of LossPlace entries into text. kNames gives one line of wording per Loss
 * kind, indexed by the enum's value, and Place formats where a loss happened. ReportSummary gives
 * one counted line per kind present, and ReportPlaces gives one line per entry.
 */
#include "song/report.h"

#include <array>

namespace ticmate {
namespace {

// The array is sized by Loss::kCount, so the names must stay in the enum's order: LossName and
// ReportSummary both index it by the Loss value.
constexpr std::array<const char*, static_cast<std::size_t>(Loss::kCount)> kNames = {
    "channels left out (TIC-80 plays 4)",
    "notes moved by an octave into TIC-80's octaves 1..8",
    "instruments above 63 played as sfx 63",
    "parameter-control notes ignored",
    "note fades stop at once",
    "note cuts rounded to whole rows",
    "note delays rounded to whole rows",
    "delayed notes dropped (delay not shorter than the row)",
    "notes cut at a frame change (play with sustain to keep them)",
    "arpeggio approximated (TIC-80 steps at 60 Hz)",
    "vibrato approximated",
    "tone portamento approximated",
    "volume slides approximated (one volume per row)",
    "commands crowded out by another on the same row",
    "jumps outside the track dropped",
    "pattern breaks rounded down to a multiple of 4 rows",
    "pattern breaks at the song's end: the rest of the frame is left silent",
    "speed and tempo changes dropped",
    "short patterns padded to the track's rows",
    "portamento up/down dropped",
    "tremolo dropped",
    "panning dropped",
    "sample offset dropped",
    "retrigger dropped",
    "tremor dropped",
    "pattern loops dropped",
    "pattern delays dropped",
    "global volume dropped",
    "channel volume dropped",
    "panbrello dropped",
    "other effects dropped",
    "unknown effect letters dropped",
    "other volume-column commands dropped",
};

std::string Place(const LossPlace& place) {
    std::string text;
    // Negative values leave that part out: order 2, row -1, channel 3 gives "order 2, channel 3".
    const auto part = [&](const char* name, int value) {
        if (value < 0)
            return;
        if (!text.empty())
            text += ", ";
        text += name + std::to_string(value);
    };
    part("order ", place.order);
    part("row ", place.row);
    part("channel ", place.channel);
    // A count above 1 adds a suffix such as " (5 notes)". If every part is negative, the suffix is
    // all the text holds.
    if (place.count > 1)
        text += " (" + std::to_string(place.count) + " notes)";
    return text;
}

} // namespace

const char* LossName(Loss loss) {
    return kNames[static_cast<std::size_t>(loss)];
}

// A linear scan over all losses, so each call costs the length of the list.
int Report::count(Loss loss) const {
    int total = 0;
    for (const LossPlace& place : losses)
        if (place.loss == loss)
            ++total;
    return total;
}

std::vector<std::string> ReportSummary(const Report& report) {
    std::array<int, kNames.size()> counts{};
    std::array<const LossPlace*, kNames.size()> first{};
    for (const LossPlace& place : report.losses) {
        const auto kind = static_cast<std::size_t>(place.loss);
        // The post-increment tests the old count, so first keeps the earliest entry of each kind.
        if (counts[kind]++ == 0)
            first[kind] = &place;
    }
    std::vector<std::string> lines;
    // Lines come in kNames order, not in the order the losses occurred. For example, 3 crowded-out
    // commands, the first at order 0 and row 4, give "commands crowded out by another on the same
    // row: 3 (first at order 0, row 4)".
    for (std::size_t kind = 0; kind < kNames.size(); ++kind)
        if (counts[kind] > 0)
            lines.push_back(std::string(kNames[kind]) + ": " + std::to_string(counts[kind]) +
                            " (first at " + Place(*first[kind]) + ")");
    return lines;
}

std::vector<std::string> ReportPlaces(const Report& report) {
    std::vector<std::string> lines;
    lines.reserve(report.losses.size());
    // The report's order is kept, with one line per entry, duplicates included.
    for (const LossPlace& place : report.losses)
        lines.push_back(std::string(LossName(place.loss)) + ": " + Place(place));
    return lines;
}

} // namespace ticmate
