#pragma once

#include <string>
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

// True when every byte is zero: data TIC-80 leaves out when it saves.
constexpr bool AllZeroBytes(std::string_view bytes) {
    for (const char byte : bytes)
        if (byte != '\0')
            return false;
    return true;
}

// The lower-case digit of a value 0..15.
constexpr char LowerHexDigit(unsigned value) {
    return "0123456789abcdef"[value & 0xf];
}

// Bytes as TIC-80 writes its music, sfx and wave data in cart text: two lower-case digits a
// byte, the low digit first.
inline std::string FlippedHex(std::string_view bytes) {
    std::string digits;
    digits.reserve(2 * bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        digits.push_back(LowerHexDigit(value & 0xf));
        digits.push_back(LowerHexDigit(value >> 4));
    }
    return digits;
}

// The bytes of flipped digits; false when a character is no hex digit or the count is odd.
inline bool ReadFlippedHex(std::string_view digits, std::string& bytes) {
    if (digits.size() % 2 != 0)
        return false;
    bytes.resize(digits.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int low = HexDigitValue(digits[2 * i]), high = HexDigitValue(digits[2 * i + 1]);
        if (low < 0 || high < 0)
            return false;
        bytes[i] = static_cast<char>(high << 4 | low);
    }
    return true;
}

} // namespace ticmate
