/*
 * Loads a module through libopenmpt and copies its title, channel count, starting speed and tempo,
 * order list and pattern cells into a Song. Each cell's raw note, instrument, volume command and
 * effect bytes are fetched one at a time. They are then mapped with SetOpenMptVolume and
 * SetOpenMptEffect, the same functions the clipboard reader uses. Any libopenmpt exception becomes
 * a SongError.
 */
#include "song/module_reader.h"

#include "song/openmpt_numbers.h"

#include <libopenmpt/libopenmpt.hpp>

#include <sstream>

namespace ticmate {
namespace {

// libopenmpt's special order items in 0.6.9, before it had names for them.
constexpr std::int32_t kSkipItem = 65534;
constexpr std::int32_t kStopItem = 65535;

// Reads one raw byte of a cell, with command selecting which field.
std::uint8_t Raw(openmpt::module& module, std::int32_t pattern, std::int32_t row,
                 std::int32_t channel, int command) {
    return module.get_pattern_row_channel_command(pattern, row, channel, command);
}

} // namespace

Song ReadModule(std::string_view bytes, std::string_view name) {
    std::ostringstream log; // libopenmpt's warnings are not for our users' terminal
    try {
        openmpt::module module(bytes.data(), bytes.size(), log);
        Song song;
        song.format = module.get_metadata("type");
        song.title = module.get_metadata("title");
        song.channels = module.get_num_channels();
        song.speed = module.get_current_speed();
        song.tempo = module.get_current_tempo();
        // Decided once from the type string, since every cell of the module shares it.
        const EffectFamily family = FamilyOfType(song.format);

        const std::int32_t orders = module.get_num_orders();
        song.orders.reserve(static_cast<std::size_t>(orders));
        for (std::int32_t order = 0; order < orders; ++order) {
            const std::int32_t pattern = module.get_order_pattern(order);
            // The two special items become the song's own markers, and every other value is kept
            // as a pattern number.
            song.orders.push_back(pattern == kSkipItem   ? order::kSkip
                                  : pattern == kStopItem ? order::kStop
                                                         : pattern);
        }

        const std::int32_t patterns = module.get_num_patterns();
        song.patterns.resize(static_cast<std::size_t>(patterns));
        for (std::int32_t p = 0; p < patterns; ++p) {
            Pattern& pattern = song.patterns[static_cast<std::size_t>(p)];
            pattern.rows = module.get_pattern_num_rows(p);
            // Every pattern takes the module's channel count, so it holds rows x channels cells:
            // 64 rows of 4 channels give 256, reached through pattern.at.
            pattern.channels = song.channels;
            pattern.cells.resize(static_cast<std::size_t>(pattern.rows) *
                                 static_cast<std::size_t>(pattern.channels));
            for (int row = 0; row < pattern.rows; ++row)
                for (int channel = 0; channel < pattern.channels; ++channel) {
                    Cell& cell = pattern.at(row, channel);
                    using M = openmpt::module;
                    cell.note = Raw(module, p, row, channel, M::command_note);
                    // A value of 252 is also stored as kParameterControl. Such cells skip the rest
                    // of the loop, so their instrument, volume and effect stay at the Cell
                    // defaults.
                    if (cell.note == note::kParameterControl || cell.note == 252) {
                        cell.note = note::kParameterControl; // its other fields mean no music
                        continue;
                    }
                    // Values past the last real note and below kFade are cleared to no note, while
                    // kFade and the values above it are kept.
                    if (cell.note > note::kLast && cell.note < note::kFade)
                        cell.note = note::kNone;
                    cell.instrument = Raw(module, p, row, channel, M::command_instrument);
                    SetOpenMptVolume(cell, Raw(module, p, row, channel, M::command_volumeffect),
                                     Raw(module, p, row, channel, M::command_volume), song.format);
                    SetOpenMptEffect(cell, Raw(module, p, row, channel, M::command_effect),
                                     Raw(module, p, row, channel, M::command_parameter), family);
                }
        }
        return song;
    } catch (const openmpt::exception& error) {
        // The name leads the message so the caller can tell which file failed, with libopenmpt's
        // own text kept in parentheses.
        throw SongError(std::string(name) + ": not a module libopenmpt can read (" + error.what() +
                        ")");
    }
}

} // namespace ticmate
