#pragma once

#include <string_view>

namespace ticmate {

// Hex digits as TIC-80 and OpenMPT write them; letter case is accepted either way on reading.

// The value of one hex digit, or -1 when the character is none.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// True when the text is not empty and holds only hex digits.
constexpr bool IsHex(std::string_view text) {
    if (text.empty())
        return false;
    for (const char c : text)
        if (HexDigitValue(c) < 0)
            return false;
    return true;
}

// The lower-case digit of a value 0..15.
constexpr char LowerHexDigit(unsigned value) { return "0123456789abcdef"[value & 0xf]; }

} // namespace ticmate
