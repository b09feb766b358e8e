/*
 * Turns palette files into a 16-colour palette text of 96 lower-case hex digits and writes a
 * palette text back out in five formats. ImportPalette looks at the first line: "GIMP Palette" and
 * "JASC-PAL" headers go to their own readers, and other files are read as a single palette-text
 * line or, failing that, as one hex colour per line. Each reader walks the file with a LineCursor,
 * so errors can name a line, and feeds colours to a Collector, which checks the count and pads the
 * result. FormatPalette goes the other way, splitting the text into Rgb groups and printing them.
 */
#include "tools/palette_files.h"

#include "base/ascii.h"
#include "base/hex.h"
#include "base/input_error.h"
#include "base/lines.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <vector>

namespace ticmate {
namespace {

// Sixteen colours of six hex digits each make the 96-digit palette text.
constexpr std::size_t kColours = 16;

struct Rgb {
    unsigned red, green, blue;
};

// Callers pass at least two hex digits. A failed parse leaves the value at 0.
unsigned Byte(std::string_view twoHexDigits) {
    unsigned value = 0;
    std::from_chars(twoHexDigits.data(), twoHexDigits.data() + 2, value, 16);
    return value;
}

// Group k starts at digit 6k in red, green, blue order; for k = 2 that is digits 12 to 17.
std::array<Rgb, kColours> Colours(std::string_view paletteText) {
    std::array<Rgb, kColours> colours{};
    for (std::size_t k = 0; k < kColours; ++k) {
        const std::string_view group = paletteText.substr(6 * k, 6);
        colours[k] = {Byte(group.substr(0, 2)), Byte(group.substr(2, 2)), Byte(group.substr(4, 2))};
    }
    return colours;
}

// Seven digits and the terminator fill the buffer exactly when each component is 0..255.
std::string HexGroup(const Rgb& colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

// The lines of a file with their numbers, less a byte-order mark, one at a time: a file of
// many short lines costs no more memory than the file.
struct NumberedLine {
    std::size_t number;
    std::string_view text;
};

class LineCursor {
public:
    // The mark is dropped once, so the first line's text and the header match in ImportPalette see
    // no mark bytes.
    explicit LineCursor(std::string_view contents) : text_(StripByteOrderMark(contents)) {}

    // The next line, or false at the end (an empty last line is no line).
    bool Next(NumberedLine& line) {
        if (pos_ >= text_.size())
            return false;
        std::size_t end = pos_;
        // A line ends at either '\n' or '\r', so LF, CR and CRLF files all split the same way.
        while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r')
            ++end;
        line = {++number_, text_.substr(pos_, end - pos_)};
        if (end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n')
            ++end;
        pos_ = end + 1;
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t number_ = 0;
};

// Counts every colour, including those past 16, so the error can give the file's real count; only
// the first 16 are kept as text.
class Collector {
public:
    void Add(std::size_t line, const Rgb& colour) {
        ++count_;
        if (count_ > kColours) {
            // Holds the line of the latest extra colour; with 20 colours the error reports 20 and
            // the 20th colour's line.
            lastLine_ = line;
            return;
        }
        text_ += HexGroup(colour);
    }

    std::string Finish() const {
        if (count_ == 0)
            throw InputError(0, "the file holds no colours"); // of the whole file, no line
        if (count_ > kColours)
            throw InputError(lastLine_, "the palette has " + std::to_string(count_) +
                                            " colours; a TIC-80 palette has 16");
        std::string text = text_;
        // Too few colours are padded with black: 3 colours give 18 digits, and 78 zeros are added.
        text.resize(6 * kColours, '0'); // the missing colours are black
        return text;
    }

private:
    std::string text_;
    std::size_t count_ = 0;
    std::size_t lastLine_ = 0;
};

// "r g b" as three decimal numbers 0..255, then anything (GIMP allows a name after them).
Rgb DecimalColour(const NumberedLine& line, bool nameAllowed) {
    std::array<unsigned, 3> parts{};
    const char* next = line.text.data();
    const char* end = line.text.data() + line.text.size();
    for (unsigned& part : parts) {
        // from_chars does not skip blanks itself, so spaces and tabs before each number are passed
        // over here.
        while (next < end && (*next == ' ' || *next == '\t'))
            ++next;
        const auto [stop, error] = std::from_chars(next, end, part);
        // `stop == next` catches a field with no digits; a value such as 300 parses but is
        // rejected.
        if (error != std::errc() || part > 255 || stop == next)
            throw InputError(line.number, "expected a colour as three numbers 0 to 255");
        next = stop;
    }
    // Without a name, only blanks may follow the three numbers.
    if (!nameAllowed &&
        !TrimBlanks(std::string_view(next, static_cast<std::size_t>(end - next))).empty())
        throw InputError(line.number, "expected a colour as three numbers 0 to 255");
    return {parts[0], parts[1], parts[2]};
}

// The cursor is already past the "GIMP Palette" line, so line numbers continue from 2.
std::string ImportGpl(LineCursor lines) {
    Collector colours;
    NumberedLine line{1, {}};
    while (lines.Next(line)) {
        const std::string_view text = TrimBlanks(line.text);
        if (text.empty() || text.front() == '#' || text.starts_with("Name:") ||
            text.starts_with("Columns:"))
            continue;
        colours.Add(line.number, DecimalColour(line, true));
    }
    return colours.Finish();
}

std::string ImportPal(LineCursor lines) {
    NumberedLine line{1, {}};
    if (!lines.Next(line) || TrimBlanks(line.text) != "0100")
        throw InputError(line.number + (line.number == 1 ? 1 : 0),
                         "expected the JASC-PAL version 0100");
    if (!lines.Next(line))
        throw InputError(3, "expected the number of colours");
    std::size_t declared = 0;
    const std::string_view count = TrimBlanks(line.text);
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), declared);
    // Rejects an empty count or one with trailing text, such as "16x".
    if (count.empty() || end != count.data() + count.size())
        throw InputError(3, "expected the number of colours");
    // An overflowing count and one over 16 get the same message, for example "256".
    if (error != std::errc() || declared > kColours)
        throw InputError(3, "the file declares " + std::string(count) +
                                " colours; a TIC-80 palette has 16");
    Collector colours;
    std::size_t read = 0;
    while (lines.Next(line)) {
        if (TrimBlanks(line.text).empty())
            continue;
        colours.Add(line.number, DecimalColour(line, false));
        ++read;
    }
    // The count mismatch is checked before Finish, so it takes precedence over the over-16 error.
    // A declared 0 with no colours passes here and fails in Finish.
    if (read != declared)
        throw InputError(3, "the file declares " + std::to_string(declared) +
                                (declared == 1 ? " colour" : " colours") + " and holds " +
                                std::to_string(read));
    return colours.Finish();
}

std::string ImportHex(LineCursor lines) {
    Collector colours;
    NumberedLine line{1, {}};
    while (lines.Next(line)) {
        std::string_view text = TrimBlanks(line.text);
        if (text.empty())
            continue;
        // One optional '#' is allowed, so "#1a1c2c" and "1a1c2c" both give 1a, 1c, 2c.
        if (text.front() == '#')
            text.remove_prefix(1);
        if (text.size() != 6 || !IsHex(text))
            throw InputError(line.number, "expected a colour as six hex digits rrggbb");
        colours.Add(line.number,
                    {Byte(text.substr(0, 2)), Byte(text.substr(2, 2)), Byte(text.substr(4, 2))});
    }
    return colours.Finish();
}

// "-- 000:" + 96 digits, or the 96 digits alone, as the file's one line that is not blank.
std::optional<std::string> ImportText(LineCursor lines) {
    NumberedLine line{}, filled{};
    int count = 0;
    // Reading stops at the second non-blank line, because one such line is all this format allows.
    while (count < 2 && lines.Next(line))
        if (!TrimBlanks(line.text).empty()) {
            filled = line;
            ++count;
        }
    if (count != 1)
        return std::nullopt;
    std::string_view text = TrimBlanks(filled.text);
    // Any three characters may stand before the ':' at index 6, as in "-- 000:".
    const bool cart = text.starts_with("-- ") && text.size() > 7 && text[6] == ':';
    if (cart)
        text.remove_prefix(7);
    if (IsHex(text) && text.size() == 6 * kColours)
        return AsciiLower(text);
    // A cart line, or a single hex run longer than six digits, of the wrong length is an error
    // here. A single 6-digit line falls through to ImportHex as one colour.
    if (cart || (IsHex(text) && text.size() > 6))
        throw InputError(filled.number, "expected a palette text of 96 hex digits, found " +
                                            std::to_string(text.size()) + " characters");
    return std::nullopt;
}

} // namespace

std::optional<PaletteFormat> ParsePaletteFormat(std::string_view name) {
    // Names must match exactly, with case.
    constexpr std::pair<std::string_view, PaletteFormat> kNames[] = {{"text", PaletteFormat::Text},
                                                                     {"cart", PaletteFormat::Cart},
                                                                     {"hex", PaletteFormat::Hex},
                                                                     {"gpl", PaletteFormat::Gpl},
                                                                     {"pal", PaletteFormat::Pal}};
    for (const auto& [key, format] : kNames)
        if (key == name)
            return format;
    return std::nullopt;
}

std::optional<PaletteFormat> PaletteFileFormat(std::string_view fileName) {
    // Extensions are matched without regard to case. Text and cart have no extension, so they give
    // no format here.
    const std::string lower = AsciiLower(fileName);
    for (const auto& [extension, format] :
         {std::pair{".hex", PaletteFormat::Hex}, std::pair{".gpl", PaletteFormat::Gpl},
          std::pair{".pal", PaletteFormat::Pal}})
        if (std::string_view(lower).ends_with(extension))
            return format;
    return std::nullopt;
}

bool IsPaletteText(std::string_view text) {
    return text.size() == 6 * kColours && IsHex(text);
}

std::string FormatPalette(std::string_view paletteText, PaletteFormat format,
                          std::string_view name) {
    // Computed before the switch for every format, so paletteText must hold all 96 digits even for
    // Text and Cart.
    const std::array<Rgb, kColours> colours = Colours(paletteText);
    std::string out;
    switch (format) {
    case PaletteFormat::Text:
        return AsciiLower(paletteText.substr(0, 6 * kColours)) + "\n";
    case PaletteFormat::Cart:
        return "-- 000:" + AsciiLower(paletteText.substr(0, 6 * kColours)) + "\n";
    case PaletteFormat::Hex:
        for (const Rgb& colour : colours)
            out += HexGroup(colour) + "\n";
        return out;
    case PaletteFormat::Gpl:
        out = "GIMP Palette\nName: " + std::string(name) + "\nColumns: 16\n#\n";
        for (const Rgb& colour : colours) {
            char line[32];
            // Right-aligned in three columns, with the hex group after a tab, for example " 26  28
            // 44\t#1a1c2c".
            std::snprintf(line, sizeof line, "%3u %3u %3u\t#", colour.red, colour.green,
                          colour.blue);
            out += line + HexGroup(colour) + "\n";
        }
        return out;
    case PaletteFormat::Pal:
        out = "JASC-PAL\n0100\n16\n";
        for (const Rgb& colour : colours)
            out += std::to_string(colour.red) + " " + std::to_string(colour.green) + " " +
                   std::to_string(colour.blue) + "\n";
        return out;
    }
    // Reached only for a format value outside the cases above.
    return out;
}

std::string ImportPalette(std::string_view contents) {
    LineCursor lines(contents);
    NumberedLine first{};
    if (!lines.Next(first))
        throw InputError(1, "the file is empty");
    const std::string_view kind = TrimBlanks(first.text);
    if (kind == "GIMP Palette")
        return ImportGpl(lines);
    if (kind == "JASC-PAL")
        return ImportPal(lines);
    // Both fallbacks read with fresh cursors from the start, because the first line may already be
    // data. The single-line text is tried first, since ImportHex would reject a 96-digit line.
    if (std::optional<std::string> text = ImportText(LineCursor(contents)))
        return *text;
    return ImportHex(LineCursor(contents));
}

} // namespace ticmate
