/*
 * Strips a pasted channel down to bare row text by deleting characters and lines.
 */
#include "converter/cleanup.h"

#include "base/lines.h"

#include <algorithm>

namespace ticmate {

void RemoveChar(std::string& text, char c) {
    std::erase(text, c);
}

std::string CleanPattern(std::string_view text) {
    std::string cleaned = NormaliseLineBreaks(text);
    DeleteLine(cleaned, 0);
    RemoveChar(cleaned, '|');
    RemoveChar(cleaned, ' ');
    // Counted after the header went, so index 64 is the 65th row.
    DeleteLine(cleaned, 64);
    return cleaned;
}

} // namespace ticmate
