#include "converter/rows.h"

#include "base/lines.h"

#include <array>
#include <cstdint>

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

// A table turned into a direct index at compile time: one slot per field of 7-bit characters,
// so a lookup costs one load however long the table is.
template <std::size_t Width> class Lookup {
public:
    template <std::size_t N> constexpr explicit Lookup(const std::array<Entry, N>& table) {
        static_assert(N < kCodes);
        for (std::size_t i = 0; i < N; ++i) {
            slots_[Slot(table[i].key)] = static_cast<std::uint8_t>(i + 1);
            codes_[i + 1] = table[i].code;
        }
    }

    // The code of a field, or an empty text when the field is no key.
    constexpr std::string_view operator()(std::string_view field) const {
        if (field.size() != Width)
            return {};
        for (const char c : field)
            if (static_cast<unsigned char>(c) >= 128)
                return {};
        return codes_[slots_[Slot(field)]];
    }

private:
    static constexpr std::size_t kCodes = 32;

    static constexpr std::size_t Slot(std::string_view field) {
        std::size_t slot = 0;
        for (const char c : field)
            slot = slot * 128 + static_cast<unsigned char>(c);
        return slot;
    }

    std::array<std::uint8_t, Width == 1 ? 128 : 128 * 128> slots_{};
    std::array<std::string_view, kCodes> codes_{};
};

constexpr Lookup<2> kNotes(kNoteTable);
constexpr Lookup<2> kVolumes(kVolumeTable);
constexpr Lookup<2> kInstruments(kInstrumentTable);
constexpr Lookup<1> kOctaves(kOctaveTable);

// What a field that matches no key stands for: the blank field's code.
constexpr std::string_view kNoNote = kNotes("..");
constexpr std::string_view kNoInstrument = kInstruments("..");
constexpr std::string_view kNoOctave = kOctaves(".");

std::string_view Or(std::string_view code, std::string_view fallback) {
    return code.empty() ? fallback : code;
}

// Positions 1-2 note, 3 octave, 4-5 instrument, 9 effect letter, 10-11 effect parameter; a
// line that ends early leaves a field short or empty.
std::string_view Field(std::string_view line, std::size_t first, std::size_t width) {
    return first < line.size() ? line.substr(first, width) : std::string_view{};
}

// Appends the row groups of lines, one after the other, into a text sized for them.
class RowWriter {
public:
    RowWriter(std::string& out, std::size_t rows) : out_(out), next_(out.size()) {
        out_.resize(out_.size() + 6 * rows);
    }

    void Add(std::string_view line) {
        const std::string_view letter = Field(line, 8, 1);
        const std::string_view parameter = Field(line, 9, 2);
        if (letter == "C" || letter == "v") {
            const std::string_view digit = kVolumes(parameter);
            if (!digit.empty())
                volume_ = digit.front();
        } else if (letter == "." && parameter == "..") {
            volume_ = '0';
        }
        char* group = out_.data() + next_;
        next_ += 6;
        group[0] = Or(kNotes(Field(line, 0, 2)), kNoNote).front();
        group[1] = volume_;
        group[2] = '0';
        const std::string_view instrument = Or(kInstruments(Field(line, 3, 2)), kNoInstrument);
        group[3] = instrument[0];
        group[4] = instrument[1];
        group[5] = Or(kOctaves(Field(line, 2, 1)), kNoOctave).front();
    }

private:
    std::string& out_;
    std::size_t next_;
    char volume_ = '0'; // carried from row to row
};

} // namespace

std::string RowCountPrefix(std::size_t count) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string prefix(1, kHex[count % 16]);
    prefix += std::to_string(count / 16);
    return prefix;
}

std::string ConvertRows(std::span<const std::string_view> lines) {
    std::string out = RowCountPrefix(lines.size());
    RowWriter writer(out, lines.size());
    for (const std::string_view line : lines)
        writer.Add(line);
    return out;
}

std::string ConvertPattern(std::string_view text) {
    const std::size_t count = LineCount(text);
    std::string out = RowCountPrefix(count);
    RowWriter writer(out, count);
    ForEachLine(text, [&writer](std::string_view line) { writer.Add(line); });
    return out;
}

} // namespace ticmate
