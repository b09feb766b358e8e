// Any file imports as a 96-digit palette text or is refused with a line number (or, when it
// holds no colours at all, as a whole).
#include "base/input_error.h"
#include "tools/palette.h"
#include "tools/palette_files.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    try {
        const std::string text = ticmate::ImportPalette(contents);
        if (text.size() != 96 || ticmate::SwatchColours(text).failedText)
            std::abort();
        // What was imported exports and imports back unchanged, in every format.
        for (const auto format : {ticmate::PaletteFormat::Text, ticmate::PaletteFormat::Cart,
                                  ticmate::PaletteFormat::Hex, ticmate::PaletteFormat::Gpl,
                                  ticmate::PaletteFormat::Pal})
            if (ticmate::ImportPalette(ticmate::FormatPalette(text, format, "x")) != text)
                std::abort();
    } catch (const ticmate::InputError& error) {
        if (error.line() == 0 && std::string_view(error.what()) != "the file holds no colours")
            std::abort();
    }
    return 0;
}
