#include "tools/palette.h"

#include "base/hex.h"
#include "tools/random.h"

namespace ticmate {
namespace {

// The value of "$" + pair: one or two hex digits, or nothing when the pair is not that.
std::optional<unsigned> PairValue(std::string_view pair) {
    if (pair.empty())
        return std::nullopt;
    unsigned value = 0;
    for (const char c : pair) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

// The pair at 1-based position `first`, as far as the text reaches.
std::string_view Pair(std::string_view text, std::size_t first) {
    return first - 1 < text.size() ? text.substr(first - 1, 2) : std::string_view{};
}

} // namespace

std::string ColourHex(ColourValue colour) {
    std::string text = "#";
    for (const unsigned part : {colour & 0xff, colour >> 8 & 0xff, colour >> 16 & 0xff}) {
        text.push_back(LowerHexDigit(part >> 4));
        text.push_back(LowerHexDigit(part & 0xf));
    }
    return text;
}

SwatchColoursResult SwatchColours(std::string_view paletteText) {
    SwatchColoursResult result;
    result.colours.reserve(15);
    for (std::size_t k = 1; k <= 15; ++k) {
        unsigned components[3] = {}; // blue, green, red, in the order they are read
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string_view pair = Pair(paletteText, 6 * k + 5 - 2 * i);
            const std::optional<unsigned> value = PairValue(pair);
            if (!value) {
                result.failedText.emplace("$");
                result.failedText->append(pair);
                return result;
            }
            components[i] = *value;
        }
        result.colours.push_back(MakeColour(components[2], components[1], components[0]));
    }
    return result;
}

std::string RandomPaletteText(std::uint64_t seed) {
    return "000000" + RandomHexDigits(seed, 90);
}

} // namespace ticmate
