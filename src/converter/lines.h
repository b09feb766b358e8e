#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ticmate {

// The lines of a text box, taken as the text's own lines: CR LF, LF and a lone CR all end a
// line, and an empty last line is not counted (so an empty text has no lines). Wrapping in a
// window never changes them.

// Turns every CR LF and lone CR into LF.
std::string NormaliseLineBreaks(std::string_view text);

// The lines of the text, without their line breaks; an empty last line is left out.
std::vector<std::string_view> SplitLines(std::string_view text);

// For a text whose only line break is LF. Deletes line `index` together with the LF that ends
// it; the last line loses only its characters; past the last line nothing happens.
void DeleteLine(std::string& text, std::size_t index);

} // namespace ticmate
