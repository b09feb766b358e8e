#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace ticmate {

// The row-count prefix: count mod 16 as an upper-case hex digit, then count div 16 in decimal.
std::string RowCountPrefix(std::size_t count);

// Tracker pattern text of cleaned rows: the row-count prefix, then six characters per line:
// note code, volume digit, "0", instrument code, octave code. A field that matches no key
// converts as the blank field ("..", "..", ".") does, so every counted line stays one row of
// the pattern; the TIC-80 tracker ignores a paste whose length is not 2 + 6 x rows.
std::string ConvertRows(std::span<const std::string_view> lines);

// ConvertRows over the lines of a text box holding cleaned rows.
std::string ConvertPattern(std::string_view text);

} // namespace ticmate
