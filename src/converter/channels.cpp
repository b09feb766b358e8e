/*
 * Cuts one channel out of a multi-channel copy by finding each row's "|" separators, leaving a
 * one-channel text for cleanup.
 */
#include "converter/channels.h"

#include "base/input_error.h"
#include "base/lines.h"

namespace ticmate {

std::string ExtractChannel(std::string_view copy, int channel) {
    std::string out;
    // Reserves only an estimate of one channel's share plus slack; longer output still grows the
    // string.
    out.reserve(copy.size() / static_cast<std::size_t>(channel > 0 ? channel : 1) + 64);
    std::size_t number = 0;
    ForEachLine(copy, [&](std::string_view line) {
        ++number;
        if (number > 1) {
            // The cell starts at the channel-th "|" and runs to the next one.
            std::size_t start = std::string_view::npos;
            std::size_t from = 0;
            for (int cell = 0; cell < channel; ++cell) {
                start = line.find('|', from);
                if (start == std::string_view::npos)
                    throw InputError(number, "the row has " + std::to_string(cell) +
                                                 (cell == 1 ? " channel" : " channels") +
                                                 ", fewer than " + std::to_string(channel));
                from = start + 1;
            }
            // When no later "|" exists, find gives npos and the cell runs to the line's end.
            line = line.substr(start, line.find('|', start + 1) - start);
        }
        out.append(line).push_back('\n');
    });
    return out;
}

} // namespace ticmate
