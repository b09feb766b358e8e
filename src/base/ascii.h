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

// The text less the spaces and tabs at both ends.
inline std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A number 0..999 as three decimal digits, as TIC-80 numbers the lines of cart sections.
inline std::string ThreeDigits(int number) {
    return {static_cast<char>('0' + number / 100 % 10), static_cast<char>('0' + number / 10 % 10),
            static_cast<char>('0' + number % 10)};
}

} // namespace ticmate
