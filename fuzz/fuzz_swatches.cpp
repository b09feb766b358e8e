// Any palette text converts or stops at a pair; nothing past position 96 is read.
#include "tools/palette.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ticmate::SwatchColoursResult result = ticmate::SwatchColours(text);
    if (result.colours.size() > 15 || (result.colours.size() < 15 && !result.failedText))
        std::abort();
    if (text.size() > 96 && ticmate::SwatchColours(text.substr(0, 96)).colours != result.colours)
        std::abort();
    return 0;
}
