#pragma once

#include <string>
#include <string_view>

namespace ticmate {

// Removes every occurrence of `c` from `text`, byte for byte; the other bytes keep their order.
void RemoveChar(std::string& text, char c);

// What "Parse" makes of a pasted OpenMPT channel: the header line goes, every "|" and space
// goes, and line 64 of the result goes (a 65th row does not fit a pattern). Line breaks come
// out as LF; every other byte passes through unchanged.
std::string CleanPattern(std::string_view text);

} // namespace ticmate
