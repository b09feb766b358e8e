#include "converter/rows.h"

#include "converter/lines.h"

#include <array>

namespace ticmate {
namespace {

struct Entry {
    std::string_view key;
    std::string_view code;
};

// Keys are whole fields, compared exactly and case-sensitively.
constexpr std::array<Entry, 13> kNoteTable{{
    {"C-", "4"},
    {"C#", "5"},
    {"D-", "6"},
    {"D#", "7"},
    {"E-", "8"},
    {"F-", "9"},
    {"F#", "a"},
    {"G-", "b"},
    {"G#", "c"},
    {"A-", "d"},
    {"A#", "e"},
    {"B-", "f"},
    {"..", "0"},
}};

// For the effect letters "C" and "v" alike.
constexpr std::array<Entry, 20> kVolumeTable{{
    {"00", "f"}, {"04", "2"}, {"08", "4"}, {"10", "6"}, {"14", "7"}, {"18", "7"}, {"20", "8"},
    {"24", "9"}, {"28", "9"}, {"30", "9"}, {"32", "a"}, {"36", "a"}, {"38", "a"}, {"40", "b"},
    {"44", "b"}, {"48", "b"}, {"50", "b"}, {"54", "b"}, {"58", "b"}, {"60", "b"},
}};

constexpr std::array<Entry, 18> kInstrumentTable{{
    {"00", "00"},
    {"01", "01"},
    {"02", "02"},
    {"03", "03"},
    {"04", "04"},
    {"05", "05"},
    {"06", "06"},
    {"07", "07"},
    {"08", "08"},
    {"09", "09"},
    {"10", "0a"},
    {"11", "0b"},
    {"12", "0c"},
    {"13", "0d"},
    {"14", "0e"},
    {"15", "0f"},
    {"16", "05"},
    {"..", "00"},
}};

constexpr std::array<Entry, 8> kOctaveTable{{
    {"1", "0"},
    {"2", "2"},
    {"3", "4"},
    {"4", "6"},
    {"5", "8"},
    {"6", "a"},
    {"7", "c"},
    {".", "0"},
}};

template <std::size_t N>
constexpr std::string_view Find(const std::array<Entry, N>& table, std::string_view field) {
    for (const Entry& entry : table)
        if (entry.key == field)
            return entry.code;
    return {};
}

// What a field that matches no key stands for: the blank field's code.
constexpr std::string_view kNoNote = Find(kNoteTable, "..");
constexpr std::string_view kNoInstrument = Find(kInstrumentTable, "..");
constexpr std::string_view kNoOctave = Find(kOctaveTable, ".");

template <std::size_t N>
std::string_view FindOr(const std::array<Entry, N>& table, std::string_view field,
                        std::string_view fallback) {
    const std::string_view code = Find(table, field);
    return code.empty() ? fallback : code;
}

// Positions 1-2 note, 3 octave, 4-5 instrument, 9 effect letter, 10-11 effect parameter; a
// line that ends early leaves a field short or empty.
std::string_view Field(std::string_view line, std::size_t first, std::size_t width) {
    return first < line.size() ? line.substr(first, width) : std::string_view{};
}

} // namespace

std::string RowCountPrefix(std::size_t count) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string prefix(1, kHex[count % 16]);
    prefix += std::to_string(count / 16);
    return prefix;
}

std::string ConvertRows(std::span<const std::string_view> lines) {
    std::string out = RowCountPrefix(lines.size());
    out.reserve(out.size() + 6 * lines.size());
    char volume = '0';
    for (const std::string_view line : lines) {
        const std::string_view letter = Field(line, 8, 1);
        const std::string_view parameter = Field(line, 9, 2);
        if (letter == "C" || letter == "v") {
            const std::string_view digit = Find(kVolumeTable, parameter);
            if (!digit.empty())
                volume = digit.front();
        } else if (letter == "." && parameter == "..") {
            volume = '0';
        }
        out += FindOr(kNoteTable, Field(line, 0, 2), kNoNote);
        out += volume;
        out += '0';
        out += FindOr(kInstrumentTable, Field(line, 3, 2), kNoInstrument);
        out += FindOr(kOctaveTable, Field(line, 2, 1), kNoOctave);
    }
    return out;
}

std::string ConvertPattern(std::string_view text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    return ConvertRows(lines);
}

} // namespace ticmate
