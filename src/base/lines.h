#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ticmate {

// The lines of a text box, taken as the text's own lines: CR LF, LF and a lone CR all end a
// line, and an empty last line is not counted (so an empty text has no lines). Wrapping in a
// window never changes them.

// The text less a UTF-8 byte-order mark at its start.
inline std::string_view StripByteOrderMark(std::string_view text) {
    return text.starts_with("\xef\xbb\xbf") ? text.substr(3) : text;
}

// Turns every CR LF and lone CR into LF.
std::string NormaliseLineBreaks(std::string_view text);

// Calls `visit` with each line of the text, without its line break; an empty last line is left
// out.
template <typename Visit> void ForEachLine(std::string_view text, Visit&& visit) {
    const std::size_t size = text.size();
    std::size_t start = 0;
    while (start < size) {
        std::size_t end = start;
        while (end < size && text[end] != '\n' && text[end] != '\r')
            ++end;
        visit(text.substr(start, end - start));
        if (end + 1 < size && text[end] == '\r' && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
}

// The number of lines ForEachLine visits.
std::size_t LineCount(std::string_view text);

// The lines of the text, without their line breaks; an empty last line is left out.
std::vector<std::string_view> SplitLines(std::string_view text);

// For a text whose only line break is LF. Deletes line `index` together with the LF that ends
// it; the last line loses only its characters; past the last line nothing happens.
void DeleteLine(std::string& text, std::size_t index);

} // namespace ticmate
