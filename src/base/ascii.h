#pragma once

#include <string>
#include <string_view>

namespace ticmate {

// Lower case for the letters A to Z only, byte for byte: hex digits and preset names, where a
// locale must not change what matches.
inline std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

} // namespace ticmate
