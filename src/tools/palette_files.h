#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ticmate {

// The ways a palette text can be written out and read back.
enum class PaletteFormat {
    Text, // the 96 lower-case digits
    Cart, // "-- 000:" and the 96 digits, as a cart's source holds a palette
    Hex,  // Lospec's .hex: one rrggbb per line
    Gpl,  // GIMP's .gpl
    Pal,  // JASC (Paint Shop Pro) .pal
};

std::optional<PaletteFormat> ParsePaletteFormat(std::string_view name);

// The file format a file name asks for by its extension (.hex, .gpl, .pal), if any.
std::optional<PaletteFormat> PaletteFileFormat(std::string_view fileName);

// True for a palette text FormatPalette can write: 96 hex digits.
bool IsPaletteText(std::string_view text);

// Writes a valid palette text (96 hex digits, either case) in a format; every line ends with
// LF. `name` names the palette where the format has room for it.
std::string FormatPalette(std::string_view paletteText, PaletteFormat format,
                          std::string_view name);

// Reads any of the formats (a UTF-8 byte-order mark and CR LF line ends are fine) and gives the
// palette text in lower case. Fewer than 16 colours are filled up with black; more than 16,
// or anything unreadable, throw InputError naming the line.
std::string ImportPalette(std::string_view contents);

} // namespace ticmate
