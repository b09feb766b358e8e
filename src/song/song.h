#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace ticmate {

// A song as a tracker holds it, whatever file or copy it came from. Both readers fill this
// model; the TIC-80 writer reads only this.

// Notes use OpenMPT's numbering: 1..120 are C-0..B-9 (61 is C-5, middle C).
namespace note {
constexpr std::uint8_t kNone = 0;
constexpr std::uint8_t kFirst = 1;
constexpr std::uint8_t kLast = 120;
constexpr std::uint8_t kParameterControl = 251; // "PC " and "PCs": not music
constexpr std::uint8_t kFade = 253;             // "~~~"
constexpr std::uint8_t kCut = 254;              // "^^^"
constexpr std::uint8_t kOff = 255;              // "==="
} // namespace note

// What the volume column asks for. Values are 0..64 for volume and panning, 0..9 otherwise.
enum class VolumeKind : std::uint8_t {
    None,
    Volume,
    Panning,
    SlideUp,
    SlideDown,
    FineUp,
    FineDown,
    VibratoSpeed,
    VibratoDepth,
    PanSlideLeft,
    PanSlideRight,
    TonePortamento,
    PortamentoUp,
    PortamentoDown,
    Offset,
    Other,
};

// One effect, independent of the format's letters. The parameter is the module's byte, with
// the format's own forms unfolded by the readers: sub-commands of MOD/XM "E" and S3M/IT "S"
// become their own kinds with the sub-command's digit as parameter; S3M/IT "D" fine slides
// become FineVolumeUp/Down; a volume slide keeps up in the high and down in the low digit.
enum class Effect : std::uint8_t {
    None,
    Arpeggio,
    PortamentoUp,
    PortamentoDown,
    FinePortamentoUp,
    FinePortamentoDown,
    TonePortamento,
    Vibrato,
    FineVibrato,
    TonePortamentoVolumeSlide,
    VibratoVolumeSlide,
    Tremolo,
    Panning,
    Offset,
    VolumeSlide,
    FineVolumeUp,
    FineVolumeDown,
    PositionJump,
    SetVolume,
    PatternBreak,
    Retrigger,
    Speed,
    Tempo,
    Tremor,
    NoteCut,
    NoteDelay,
    KeyOff,
    PatternLoop,
    PatternDelay,
    GlobalVolume,
    GlobalVolumeSlide,
    ChannelVolume,
    ChannelVolumeSlide,
    Panbrello,
    PanningSlide,
    Other,   // known to the format, with nothing in TIC-80 (filters, MIDI, envelopes, ...)
    Unknown, // a letter or number the format does not define
};

struct Cell {
    std::uint8_t note = note::kNone;
    std::uint8_t instrument = 0; // 0: none, the channel keeps its last
    VolumeKind volume = VolumeKind::None;
    std::uint8_t volumeValue = 0;
    Effect effect = Effect::None;
    std::uint8_t parameter = 0;

    bool operator==(const Cell&) const = default;
};

struct Pattern {
    int rows = 0;
    int channels = 0;
    std::vector<Cell> cells; // rows x channels, row by row

    const Cell& at(int row, int channel) const {
        return cells[static_cast<std::size_t>(row * channels + channel)];
    }
    Cell& at(int row, int channel) {
        return cells[static_cast<std::size_t>(row * channels + channel)];
    }
};

// Order list items besides pattern numbers, as OpenMPT shows them.
namespace order {
constexpr int kSkip = -1; // "+++"
constexpr int kStop = -2; // "---"
} // namespace order

struct Song {
    std::string format; // "mod", "s3m", "xm", "it", "mptm", ...
    std::string title;
    int channels = 0;
    int speed = 6;           // ticks per row at the start
    int tempo = 125;         // at the start
    bool timingKnown = true; // false for a clipboard copy, which carries no speed or tempo
    std::vector<int> orders; // pattern numbers, order::kSkip, order::kStop
    std::vector<Pattern> patterns;
};

// A song that cannot be read, or cannot become TIC-80 music; the message says why and, where it
// helps, what to drop.
class SongError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An order as it plays: its number in the order list and its pattern.
struct PlayedOrder {
    int order;
    int pattern;
};

// The orders FIRST..LAST (clamped to the list) as they play: "+++" items are skipped and the
// first "---" ends the song. Throws SongError when an order names a pattern the song lacks.
std::vector<PlayedOrder> PlayedOrders(const Song& song, int first = 0, int last = -1);

// How many notes (1..120) each channel holds over the given orders.
std::vector<int> NotesPerChannel(const Song& song, const std::vector<PlayedOrder>& orders);

// What a user sees of a song read: format, title, channels, orders, patterns, speed and tempo,
// one line each.
std::vector<std::string> SongFacts(const Song& song);

// A choice per module channel, "3 (120 notes)", to pick the channels TIC-80 plays.
std::vector<std::string> ChannelChoices(const Song& song);

} // namespace ticmate
