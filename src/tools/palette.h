#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ticmate {

// A colour as a swatch takes it: red in the low byte, green in the second, blue in the third.
using ColourValue = std::uint32_t;

constexpr ColourValue MakeColour(unsigned red, unsigned green, unsigned blue) {
    return red | green << 8 | blue << 16;
}

// "#rrggbb", as colour pickers and web pages write a colour.
std::string ColourHex(ColourValue colour);

struct SwatchColoursResult {
    std::vector<ColourValue> colours;      // swatches 1, 2, ... up to the one that failed
    std::optional<std::string> failedText; // "$" and the digit pair that is not hex
};

// The colours of swatches 1 to 15 from a palette text of 16 groups "rrggbb" (group 0 is not
// read, nor anything after position 96). Pairs are read blue, green, red; the first pair that
// is not one or two hex digits stops the conversion.
SwatchColoursResult SwatchColours(std::string_view paletteText);

} // namespace ticmate

namespace ticmate {

// A random palette text: colour 0 black ("000000"), then 90 upper-case hex digits drawn one by
// one, so every component of colours 1 to 15 is equally likely to be any of 0..255.
std::string RandomPaletteText(std::uint64_t seed);

} // namespace ticmate
