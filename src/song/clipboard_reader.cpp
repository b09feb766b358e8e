/*
 * Turns the text OpenMPT puts on the clipboard into a Song. The first line must name one of five
 * formats, and that choice fixes which effect-letter table and effect family CopyReader uses. Read
 * picks between a single selection of rows and a copy of several patterns led by an "Orders:"
 * line. Both paths feed ReadRows, which splits each '|' line into cells and hands each one to
 * ReadCell; ReadCell passes the numbers it reads to SetOpenMptVolume and SetOpenMptEffect. Every
 * failure throws InputError with a 1-based line number, and ReadSongBytes sends any other bytes to
 * ReadModule.
 */
#include "song/clipboard_reader.h"

#include "base/ascii.h"
#include "base/hex.h"
#include "base/input_error.h"
#include "base/lines.h"
#include "song/module_reader.h"
#include "song/openmpt_numbers.h"

#include <array>
#include <charconv>

namespace ticmate {
namespace {

// The signature is matched with its trailing blank, so the format name starts right after it. Both
// LooksLikeOpenMptCopy and ReadOpenMptCopy test the header through HeaderFormat with this
// signature.
constexpr std::string_view kSignature = "ModPlug Tracker ";
// ReadRows refuses longer cells and ReadCell pads shorter ones with blanks to this width, so the
// column offsets 3, 5 and 8 used in ReadCell are fixed.
constexpr std::size_t kCellWidth = 11; // after the "|": note 3, instrument 2, volume 3, effect 3

// The letter OpenMPT writes for each of its effect numbers in a copy, by format, as its own
// tables list them; '?' where the format has no such effect.
constexpr std::string_view kModLetters = " 0123456789ABCD?FF?E";
// As in kModLetters, a letter's index is the effect number handed on. find takes the first match,
// so a letter written twice always yields its lower number.
constexpr std::string_view kXmLetters = " 0123456789ABCDRFFTE???GHK?YXPLZ\\?#";
// This table is shared by every type FamilyOfType counts as S3m, MPTM included.
constexpr std::string_view kS3mItLetters = " JFEGHLKRXODB?CQATI?SMNVW?UY?P?Z\\:#";
// The volume-column letters, one table for every format (no letter means two things).
constexpr std::string_view kVolumeLetters = " vpcdabuhlrgfe:o";

// Pairs the header's spelling with the libopenmpt type name that Song::format, FamilyOfType and
// SetOpenMptVolume compare against.
struct Format {
    std::string_view header; // as the header line names it
    std::string_view type;   // as libopenmpt names it
};
constexpr std::array<Format, 5> kFormats{{
    {"MOD", "mod"},
    {"S3M", "s3m"},
    {"XM", "xm"},
    {"IT", "it"},
    {"MPT", "mptm"},
}};

// Returns null unless the line starts with the signature and the rest, with blanks trimmed, equals
// one header name. "ModPlug Tracker IT " matches IT, while "ModPlug Tracker it" matches nothing.
// The pointer refers into kFormats, so CopyReader's format_ reference stays valid.
const Format* HeaderFormat(std::string_view line) {
    if (!line.starts_with(kSignature))
        return nullptr;
    const std::string_view name = TrimBlanks(line.substr(kSignature.size()));
    for (const Format& format : kFormats)
        if (name == format.header)
            return &format;
    return nullptr;
}

bool IsBlank(std::string_view line) {
    return TrimBlanks(line).empty();
}

// A whole decimal number, or -1.
long Decimal(std::string_view text) {
    text = TrimBlanks(text);
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An empty text, a trailing character or an overflow all fail, and a leading '-' is caught by
    // value < 0. For example, " 42 " gives 42 and "4x" gives -1.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
        return -1;
    return value;
}

// Holds the split lines and the header format for one read. The lines are views into the caller's
// text, which must outlive the reader.
class CopyReader {
public:
    // The table is chosen by family first, so every S3m-family type uses kS3mItLetters. Otherwise
    // "mod" uses kModLetters and everything else uses kXmLetters.
    CopyReader(const Format& format, std::vector<std::string_view> lines)
        : format_(format), lines_(std::move(lines)),
          letters_(FamilyOfType(format.type) == EffectFamily::S3m ? kS3mItLetters
                   : format.type == "mod"                         ? kModLetters
                                                                  : kXmLetters),
          family_(FamilyOfType(format.type)) {}

    Song Read() {
        Song song;
        song.format = std::string(format_.type);
        // A copy carries no speed or tempo, so the song's values are marked as defaults.
        song.timingKnown = false;
        std::size_t at = 1;
        while (at < lines_.size() && IsBlank(lines_[at]))
            ++at;
        if (at < lines_.size() && lines_[at].starts_with("Orders:"))
            ReadSeveral(song, at);
        else
            ReadSelection(song, at);
        return song;
    }

private:
    // Lines are indexed from 0 here but reported from 1.
    [[noreturn]] void Fail(std::size_t index, const std::string& message) const {
        throw InputError(index + 1, message);
    }

    static bool IsRow(std::string_view line) { return line.starts_with('|'); }

    // The last line that is not blank: blank lines at the end are no rows.
    std::size_t End() const {
        // Never goes below 1, so the header line is kept even when every later line is blank.
        std::size_t end = lines_.size();
        while (end > 1 && IsBlank(lines_[end - 1]))
            --end;
        return end;
    }

    void ReadSelection(Song& song, std::size_t at) {
        const std::size_t end = End();
        // A header followed by nothing but blanks lands here.
        if (at >= end)
            Fail(at, "the copy holds no pattern rows");
        // Passing 0 lets the first row set the channel count.
        Pattern pattern = ReadRows(at, end, 0);
        song.channels = pattern.channels;
        song.patterns.push_back(std::move(pattern));
        // The single pattern is played once, as order 0.
        song.orders.push_back(0);
    }

    void ReadSeveral(Song& song, std::size_t at) {
        const std::size_t ordersLine = at;
        std::vector<long> orders;
        // Skips the seven characters of "Orders:". Items are comma-separated and trimmed, so "0,
        // 1,+,-" gives 0, 1, kSkip, kStop. An empty item, as in the middle of "0,,1", fails; a
        // trailing comma does not.
        std::string_view list = TrimBlanks(lines_[at].substr(7));
        while (!list.empty()) {
            const std::size_t comma = list.find(',');
            const std::string_view item = TrimBlanks(list.substr(0, comma));
            if (item == "+")
                orders.push_back(order::kSkip);
            else if (item == "-")
                orders.push_back(order::kStop);
            else if (const long number = Decimal(item); number >= 0 && number < 65536)
                orders.push_back(number);
            else
                Fail(at, "'" + std::string(item) + "' in the order list is not a pattern number, " +
                             "'+' or '-'");
            // Without a comma the last item has been taken, and the list ends.
            list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        }
        ++at;
        const std::size_t end = End();
        // Each pass reads one "Rows:" block: the count, optional Name/Signature/Swing or blank
        // lines, then the '|' rows up to the next line that is not a row.
        while (at < end) {
            while (at < end && IsBlank(lines_[at]))
                ++at;
            if (at >= end)
                break;
            if (!lines_[at].starts_with("Rows:"))
                Fail(at,
                     "expected 'Rows:' to start pattern " + std::to_string(song.patterns.size()));
            const std::size_t rowsLine = at;
            // Skips the five characters of "Rows:". This count must later equal the number of rows
            // actually found.
            const long rows = Decimal(lines_[at].substr(5));
            if (rows < 1 || rows > 1024)
                Fail(at, "'Rows:' needs a row count from 1 to 1024");
            ++at;
            // Stops at the first row, or at the next "Rows:" when a block has no rows, which the
            // check below then reports.
            while (at < end && !IsRow(lines_[at]) && !lines_[at].starts_with("Rows:")) {
                const std::string_view line = lines_[at];
                if (!line.starts_with("Name:") && !line.starts_with("Signature:") &&
                    !line.starts_with("Swing:") && !IsBlank(line))
                    Fail(at, "expected pattern rows, 'Name:', 'Signature:' or 'Swing:'");
                ++at;
            }
            std::size_t last = at;
            while (last < end && IsRow(lines_[last]))
                ++last;
            const int index = static_cast<int>(song.patterns.size());
            if (last == at)
                Fail(rowsLine, "pattern " + std::to_string(index) + " has no rows");
            // song.channels is 0 only for the first pattern, so each later pattern must match the
            // first one's channel count.
            Pattern pattern = ReadRows(at, last, song.channels);
            if (pattern.rows != rows)
                Fail(rowsLine, "pattern " + std::to_string(index) +
                                   " says 'Rows: " + std::to_string(rows) + "' but holds " +
                                   std::to_string(pattern.rows) +
                                   (pattern.rows == 1 ? " row" : " rows"));
            song.channels = pattern.channels;
            song.patterns.push_back(std::move(pattern));
            at = last;
        }
        // Order numbers are checked only after all blocks are read, since the patterns come after
        // the list. With 3 patterns, a 3 in the list fails.
        for (const long number : orders) {
            if (number >= static_cast<long>(song.patterns.size()))
                Fail(ordersLine, "the order list names pattern " + std::to_string(number) +
                                     ", but the copy holds " +
                                     std::to_string(song.patterns.size()) +
                                     (song.patterns.size() == 1 ? " pattern" : " patterns"));
            song.orders.push_back(static_cast<int>(number));
        }
    }

    // Rows from line `first` up to `last`; every row must have as many cells as the first
    // (and `channels` cells, when that is not 0).
    Pattern ReadRows(std::size_t first, std::size_t last, int channels) {
        Pattern pattern;
        // The row count is the line count, so every line from first up to last must be a row.
        pattern.rows = static_cast<int>(last - first);
        for (std::size_t index = first; index < last; ++index) {
            const std::string_view line = lines_[index];
            if (!IsRow(line))
                Fail(index, "expected a pattern row starting with '|'");
            int cells = 0;
            std::size_t pos = 0;
            // Each '|' opens a cell that runs to the next '|' or the line end.
            // "|C-501v64A06|..........." gives two cells, and pos jumps to the '|' that closed the
            // cell.
            while (pos < line.size() && line[pos] == '|') {
                const std::size_t next = line.find('|', pos + 1);
                std::string_view cell =
                    line.substr(pos + 1, next == std::string_view::npos ? std::string_view::npos
                                                                        : next - pos - 1);
                ++cells;
                // Trailing blanks after the last cell are no part of it.
                if (next == std::string_view::npos && cell.size() > kCellWidth &&
                    cell.find_first_not_of(" \t", kCellWidth) == std::string_view::npos)
                    cell = cell.substr(0, kCellWidth);
                // A cell shorter than kCellWidth is accepted here and padded by ReadCell.
                if (cell.size() > kCellWidth)
                    Fail(index, "channel " + std::to_string(cells) + " is not an OpenMPT cell: '" +
                                    std::string(cell) + "'");
                pattern.cells.push_back(ReadCell(cell, index, cells));
                pos = next == std::string_view::npos ? line.size() : next;
            }
            // When channels is 0, the first row fixes the count for the rows after it.
            if (channels == 0)
                channels = cells;
            if (cells != channels)
                Fail(index, "the row has " + std::to_string(cells) +
                                (cells == 1 ? " channel" : " channels") +
                                ", the rows before have " + std::to_string(channels));
        }
        pattern.channels = channels;
        return pattern;
    }

    Cell ReadCell(std::string_view text, std::size_t line, int channel) const {
        // The text is at most kCellWidth long, as ReadRows ensures, so the copy stays in bounds.
        // Missing columns read as blanks, the same as empty ones.
        std::array<char, kCellWidth> c;
        c.fill(' ');
        for (std::size_t i = 0; i < text.size(); ++i)
            c[i] = text[i];
        const auto bad = [&](const char* what) {
            Fail(line, "channel " + std::to_string(channel) + ": '" + std::string(text) +
                           "' has no valid " + what);
        };
        Cell cell;
        const std::string_view noteText(c.data(), 3);
        if (noteText == "===")
            cell.note = note::kOff;
        else if (noteText == "^^^")
            cell.note = note::kCut;
        else if (noteText == "~~~")
            cell.note = note::kFade;
        else if (noteText.starts_with("PC"))
            cell.note = note::kParameterControl;
        else if (noteText != "..." && noteText != "   ") {
            constexpr std::string_view kNames = "C-C#D-D#E-F-F#G-G#A-A#B-";
            // kNames holds two characters per note, so only even positions are real names; an odd
            // match such as "-C" at 1 is rejected. For example, "D#5" is found at position 6,
            // giving kFirst + 3 + 60.
            const std::size_t name = kNames.find(noteText.substr(0, 2));
            const char octave = noteText[2];
            if (name == std::string_view::npos || name % 2 != 0 || octave < '0' || octave > '9')
                bad("note");
            cell.note = static_cast<std::uint8_t>(note::kFirst + name / 2 + 12 * (octave - '0'));
        }
        if (cell.note == note::kParameterControl)
            return cell; // its other columns hold plugin values, not music

        const std::string_view instrument(c.data() + 3, 2);
        if (instrument != ".." && instrument != "  ") {
            const long value = Decimal(instrument);
            // Decimal trims blanks, so a leading blank is checked separately: " 5" fails while
            // "05" gives 5.
            if (value < 0 || instrument[0] == ' ')
                bad("instrument");
            cell.instrument = static_cast<std::uint8_t>(value);
        }

        const char volumeLetter = c[5];
        if (volumeLetter != '.' && volumeLetter != ' ') {
            // The value is the two characters after the letter, read as decimal: "v64" gives 64.
            const long value = Decimal(std::string_view(c.data() + 6, 2));
            if (value < 0 || c[6] == ' ')
                bad("volume");
            const std::size_t command = kVolumeLetters.find(volumeLetter);
            SetOpenMptVolume(cell,
                             command == std::string_view::npos || command == 0
                                 ? 14 // a letter this table lacks: kept as "other"
                                 : static_cast<int>(command),
                             static_cast<std::uint8_t>(value), format_.type);
            // This overrides whatever SetOpenMptVolume set for 14, so a letter outside the table
            // always ends as VolumeKind::Other, whatever the format.
            if (command == std::string_view::npos || command == 0)
                cell.volume = VolumeKind::Other;
        }

        const char effectLetter = c[8];
        if (effectLetter != '.' && effectLetter != ' ') {
            std::uint8_t parameter = 0;
            // Two dots mean no parameter, read as 0. Otherwise both characters must be hex digits:
            // "A1F" gives 0x1F.
            if (c[9] != '.' || c[10] != '.') {
                const int high = HexDigitValue(c[9]), low = HexDigitValue(c[10]);
                if (high < 0 || low < 0)
                    bad("effect parameter");
                parameter = static_cast<std::uint8_t>(high * 16 + low);
            }
            std::size_t command = letters_.find(effectLetter);
            // Index 0 is the blank, and '?' stands where a format has no effect, so both become
            // Unknown.
            if (command == 0 || effectLetter == '?')
                command = std::string_view::npos;
            // MOD and XM write speed and tempo with one letter; the value tells them apart.
            if (command != std::string_view::npos && family_ == EffectFamily::Mod &&
                effectLetter == 'F')
                command = parameter < 0x20 ? 16 : 17;
            if (command == std::string_view::npos) {
                // Unknown effects keep their raw parameter.
                cell.effect = Effect::Unknown;
                cell.parameter = parameter;
            } else {
                SetOpenMptEffect(cell, static_cast<int>(command), parameter, family_);
            }
        }
        return cell;
    }

    // Refers into kFormats, which outlives every reader.
    const Format& format_;
    std::vector<std::string_view> lines_;
    std::string_view letters_;
    EffectFamily family_;
};

} // namespace

bool LooksLikeOpenMptCopy(std::string_view text) {
    text = StripByteOrderMark(text);
    // Only the first line, up to the first CR or LF, is tested.
    return HeaderFormat(text.substr(0, text.find_first_of("\r\n"))) != nullptr;
}

Song ReadOpenMptCopy(std::string_view text) {
    text = StripByteOrderMark(text);
    // Blank lines at the end are no rows; and no copy OpenMPT writes comes near a million
    // lines, so a flood of them is refused before any is kept.
    text = text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
    constexpr std::size_t kMostLines = 1'000'000;
    // Counting first means an oversized input never gets a vector of views built for it.
    if (LineCount(text) > kMostLines)
        throw InputError(kMostLines + 1, "more lines than any OpenMPT copy holds");
    std::vector<std::string_view> lines = SplitLines(text);
    if (lines.empty())
        throw InputError(1, "the copy is empty");
    const Format* format = HeaderFormat(lines[0]);
    if (!format)
        throw InputError(1, "not an OpenMPT copy: the first line must be 'ModPlug Tracker' and "
                            "MOD, S3M, XM, IT or MPT");
    // The lines view the caller's text, which stays alive for the whole Read.
    return CopyReader(*format, std::move(lines)).Read();
}

Song ReadSongBytes(std::string_view bytes, std::string_view name) {
    // The header test picks the reader. Any bytes without a known header line go to libopenmpt, so
    // their error is a SongError rather than an InputError.
    return LooksLikeOpenMptCopy(bytes) ? ReadOpenMptCopy(bytes) : ReadModule(bytes, name);
}

} // namespace ticmate
