/*
 * Copies text with each CR or CR LF turned into one LF, counts and splits lines through
 * ForEachLine so all agree on what a line is, and deletes a line in place by walking LF positions.
 */
#include "base/lines.h"

namespace ticmate {

std::string NormaliseLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t cr = text.find('\r', pos);
        if (cr == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, cr - pos));
        out.push_back('\n');
        pos = cr + 1;
        // A CR followed by LF is one break, so the LF is skipped: "a\r\nb" gives "a\nb", not
        // "a\n\nb".
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
    }
    return out;
}

std::size_t LineCount(std::string_view text) {
    std::size_t count = 0;
    ForEachLine(text, [&count](std::string_view) { ++count; });
    return count;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    ForEachLine(text, [&lines](std::string_view line) { lines.push_back(line); });
    return lines;
}

void DeleteLine(std::string& text, std::size_t index) {
    std::size_t start = 0;
    for (std::size_t line = 0; line < index; ++line) {
        const std::size_t lf = text.find('\n', start);
        if (lf == std::string::npos)
            return;
        start = lf + 1;
    }
    const std::size_t lf = text.find('\n', start);
    text.erase(start, lf == std::string::npos ? std::string::npos : lf + 1 - start);
}

} // namespace ticmate
