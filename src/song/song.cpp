/*
 * Works out which orders of a Song actually play, counts the real notes per channel over them, and
 * builds the text lines a user sees before converting. PlayedOrders is the base: NotesPerChannel
 * takes its result, and SongFacts and ChannelChoices each call it over the whole order list.
 * Because of this, an order that names a missing pattern makes those two throw SongError as well.
 */
#include "song/song.h"

#include <algorithm>

namespace ticmate {

std::vector<PlayedOrder> PlayedOrders(const Song& song, int first, int last) {
    const int count = static_cast<int>(song.orders.size());
    // Any negative LAST, or one past the list, means "to the end": with 10 orders, a LAST of 99 or
    // of -1 both become 9.
    if (last < 0 || last >= count)
        last = count - 1;
    std::vector<PlayedOrder> played;
    // A negative FIRST starts at order 0. If FIRST ends up above LAST, the loop never runs and the
    // result is empty.
    for (int order = std::max(first, 0); order <= last; ++order) {
        const int pattern = song.orders[static_cast<std::size_t>(order)];
        // A stop ends the whole walk, so no order after the first "---" plays, even one inside
        // FIRST..LAST.
        if (pattern == order::kStop)
            break;
        if (pattern == order::kSkip)
            continue;
        // Checked before the row count is read, so a pattern number outside the list throws
        // instead of indexing past the vector.
        if (pattern < 0 || pattern >= static_cast<int>(song.patterns.size()))
            throw SongError("order " + std::to_string(order) + " names pattern " +
                            std::to_string(pattern) + ", which the song does not have");
        if (song.patterns[static_cast<std::size_t>(pattern)].rows <= 0)
            continue; // a pattern the file names but does not hold: trackers skip it too
        played.push_back({order, pattern});
    }
    return played;
}

std::vector<int> NotesPerChannel(const Song& song, const std::vector<PlayedOrder>& orders) {
    std::vector<int> notes(static_cast<std::size_t>(song.channels), 0);
    for (const PlayedOrder& played : orders) {
        const Pattern& pattern = song.patterns[static_cast<std::size_t>(played.pattern)];
        // The channel bound is the smaller of the pattern's and the song's counts. A narrower
        // pattern leaves the other counters untouched, and a wider one never writes past the
        // vector.
        for (int row = 0; row < pattern.rows; ++row)
            for (int channel = 0; channel < pattern.channels && channel < song.channels;
                 ++channel) {
                const std::uint8_t n = pattern.at(row, channel).note;
                // Only real notes count. A channel holding nothing but "===", "^^^" or "PC"
                // entries shows 0 notes.
                if (n >= note::kFirst && n <= note::kLast)
                    ++notes[static_cast<std::size_t>(channel)];
            }
    }
    return notes;
}

std::vector<std::string> SongFacts(const Song& song) {
    std::string format = song.format;
    // ASCII-only uppercasing, so "mptm" becomes "MPTM" and other characters stay as they are.
    for (char& c : format)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    const std::size_t played = PlayedOrders(song).size();
    return {
        "Format: " + format + (song.timingKnown ? " module" : " copy from OpenMPT"),
        "Title: " + (song.title.empty() ? std::string("(none)") : song.title),
        "Channels: " + std::to_string(song.channels),
        "Orders: " + std::to_string(song.orders.size()) + " (" + std::to_string(played) +
            " to play)",
        "Patterns: " + std::to_string(song.patterns.size()),
        song.timingKnown
            ? "Speed " + std::to_string(song.speed) + ", tempo " + std::to_string(song.tempo)
            : std::string("Speed and tempo: a copy has none; give them below"),
    };
}

std::vector<std::string> ChannelChoices(const Song& song) {
    const std::vector<int> notes = NotesPerChannel(song, PlayedOrders(song));
    std::vector<std::string> choices;
    // Channels are shown from 1 and the word follows the count, e.g. "1 (1 note)" or "2 (0
    // notes)".
    for (std::size_t channel = 0; channel < notes.size(); ++channel)
        choices.push_back(std::to_string(channel + 1) + " (" + std::to_string(notes[channel]) +
                          (notes[channel] == 1 ? " note)" : " notes)"));
    return choices;
}

} // namespace ticmate
