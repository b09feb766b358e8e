/*
 * Turns a Song into TIC-80 music: tracks of frames, where each frame names one pattern per TIC-80
 * channel, plus a Report of all that was lost or changed. Writer::Write runs its steps in a fixed
 * order, and each step reads members filled by the steps before: timing, channels, frame layout,
 * frame ends, the channel columns, then pattern ids, tracks and facts. WriteChannel carries a
 * ChannelState through every frame of one channel. That state mirrors both the module and TIC-80's
 * playback, so a command is written only where it changes what TIC-80 does. The free functions
 * pack patterns and tracks into TIC-80's bytes and hex text, and PatternPaste runs the same writer
 * on a one-pattern song.
 */
#include "song/tic80_music.h"

#include "base/ascii.h"
#include "base/hex.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

namespace ticmate {
namespace {

using tic80::kChannels;

// One frame of the track: a stretch of at most the track's rows of one order's pattern.
struct Frame {
    // Index into played_, which Landing and FindFrameEnds use to find the next order and where its
    // frames begin.
    int played;   // index into the played orders
    int order;    // the module's order number
    int pattern;  // the module's pattern
    // A 128-row pattern with 64-row tracks becomes two frames, with firstRow 0 and firstRow 64.
    int firstRow; // the module row of the frame's row 0
    int rows;     // rows of the pattern in this frame
};

// The first jump of a frame, which ends its playback.
struct FrameEnd {
    // Counted in frame rows from 0. Rows after it are left empty in every column.
    int row = -1;      // -1: the frame plays to its end
    bool jump = false; // a J command at `row` (else the song simply ends there)
    int target = -1;   // the frame it goes to
    // The J operands: x is the target frame within its track, and y is the landing row divided by
    // 4.
    int x = 0, y = 0;
    int channel = 0; // the TIC-80 channel whose command slot holds the J
};

// A module note as a TIC-80 row plays it.
struct NoteEvent {
    // None leaves the channel as it is, while Stop writes TIC-80's stop note.
    enum Kind { None, Note, Stop } kind = None;
    int note = 0; // OpenMPT numbering, for a note
};

// What one module channel does, and what TIC-80 is doing with the channel it plays on.
struct ChannelState {
    // The module's side.
    int instrument = 0;
    // On the module's 0..64 scale; WriteRow turns it into TIC-80's 0..15 only when it writes.
    int volume = 64;
    int lastNote = 0;
    // Whether the module still sounds a note. ticRinging is the same for TIC-80, which loses the
    // note at a reset while the module keeps it.
    bool ringing = false;
    // Each memory supplies the value for a zero parameter, or a zero digit, on later rows.
    std::uint8_t arpeggioMemory = 0, vibratoSpeed = 0, vibratoDepth = 0, portaSpeed = 0,
                 slideMemory = 0;
    // TIC-80's side, as its playback would have it.
    int ticVolume = 15;
    // Each holds the last written command value, x<<4|y, and 0 means off. The slide can reach 255.
    int ticArpeggio = 0, ticVibrato = 0, ticSlide = 0;
    bool ticRinging = false;
    // Set by ResetTic so that row 0 of the frame restates the volume with a note's priority.
    bool afterReset = false;
    // Carried to the next row of the frame.
    bool pendingStop = false;
    NoteEvent pendingNote;

    // Clears only TIC-80's side: volume 15, effects off, nothing sounding. The module's
    // instrument, volume, memories and ringing carry on, which is how NoteCutAtFrameChange can see
    // a note that the module still holds.
    void ResetTic() {
        ticVolume = 15;
        ticArpeggio = ticVibrato = ticSlide = 0;
        ticRinging = false;
        afterReset = true;
        pendingStop = false;
        pendingNote = {};
    }
};

// One candidate for a row's single command slot; lower priority numbers win.
struct Candidate {
    int priority;
    std::uint8_t command, x, y;
};
// A volume that belongs to a note or an explicit set outranks starting an effect, which outranks
// ending one, which outranks a volume that only follows a slide.
constexpr int kNoteVolume = 2, kEffectStart = 3, kEffectEnd = 4, kSlideVolume = 5;

bool IsNote(std::uint8_t n) {
    return n >= note::kFirst && n <= note::kLast;
}

// Takes the first module channels that hold any note, in order. Slots stay -1 when there are
// fewer; notes {0,5,3} gives {1,2,-1,-1}.
std::array<int, kChannels> FirstChannelsWithNotes(const std::vector<int>& notes) {
    std::array<int, kChannels> channels;
    channels.fill(-1);
    std::size_t next = 0;
    for (std::size_t channel = 0; channel < notes.size() && next < kChannels; ++channel)
        if (notes[channel] > 0)
            channels[next++] = static_cast<int>(channel);
    return channels;
}

// OpenMPT's A-5 (note 70) is 440 Hz in TIC-80 too.
double NoteHz(int n) {
    // Note 82 (A-6) gives 440 * 2^(12/12) = 880 Hz.
    return 440.0 * std::pow(2.0, (n - 70) / 12.0);
}

// What TIC-80 has no form for, and how the report names it. Speed, tempo, jumps and global
// volume act on the whole song and are counted with the frame instead.
constexpr std::pair<Effect, Loss> kDroppedEffects[] = {
    {Effect::PortamentoUp, Loss::Portamento},
    {Effect::PortamentoDown, Loss::Portamento},
    {Effect::FinePortamentoUp, Loss::Portamento},
    {Effect::FinePortamentoDown, Loss::Portamento},
    {Effect::Tremolo, Loss::Tremolo},
    {Effect::Panning, Loss::Panning},
    {Effect::PanningSlide, Loss::Panning},
    {Effect::Offset, Loss::Offset},
    {Effect::Retrigger, Loss::Retrigger},
    {Effect::Tremor, Loss::Tremor},
    {Effect::PatternLoop, Loss::PatternLoop},
    {Effect::PatternDelay, Loss::PatternDelay},
    {Effect::ChannelVolume, Loss::ChannelVolume},
    {Effect::ChannelVolumeSlide, Loss::ChannelVolume},
    {Effect::Panbrello, Loss::Panbrello},
    {Effect::Other, Loss::OtherEffect},
    {Effect::Unknown, Loss::UnknownEffect},
};
// The volume column's counterparts. Volume slides, vibrato and tone portamento are absent because
// WriteRow carries them.
constexpr std::pair<VolumeKind, Loss> kDroppedVolumes[] = {
    {VolumeKind::Panning, Loss::Panning},           {VolumeKind::PanSlideLeft, Loss::Panning},
    {VolumeKind::PanSlideRight, Loss::Panning},     {VolumeKind::PortamentoUp, Loss::Portamento},
    {VolumeKind::PortamentoDown, Loss::Portamento}, {VolumeKind::Offset, Loss::Offset},
    {VolumeKind::Other, Loss::VolumeColumnOther},
};

// Holds song_ and options_ by reference, so both must outlive it. Write appends to its vectors and
// moves music_ out, so each Writer yields one Music.
class Writer {
public:
    Writer(const Song& song, const MusicOptions& options) : song_(song), options_(options) {}

    Music Write() {
        // Throws SongError when an order in the range names a pattern the song lacks.
        played_ = PlayedOrders(song_, options_.firstOrder, options_.lastOrder);
        if (played_.empty())
            throw SongError("the orders " + std::to_string(options_.firstOrder) + " to " +
                            (options_.lastOrder < 0 ? std::string("the end")
                                                    : std::to_string(options_.lastOrder)) +
                            " hold no pattern to play");
        music_.sustain = options_.sustain;
        music_.firstTrack = options_.track;
        // Order matters: LayFrames needs played_, FindFrameEnds needs frames_ and the chosen
        // channels, WriteChannel needs ends_, and BuildPatternsAndTracks needs columns_.
        ChooseTiming();
        ChooseChannels();
        LayFrames();
        FindFrameEnds();
        for (int channel = 0; channel < kChannels; ++channel)
            WriteChannel(channel);
        BuildPatternsAndTracks();
        TellFacts();
        // In the order the song plays: by order, row and channel.
        std::map<int, int> rank; // order number -> place in the played orders
        for (std::size_t i = 0; i < played_.size(); ++i)
            rank.emplace(played_[i].order, static_cast<int>(i));
        const auto key = [&](const LossPlace& place) {
            const auto found = rank.find(place.order);
            // ChannelLeftOut entries have order -1, so they get rank -1 and row -1 and sort ahead
            // of every placed loss.
            return std::tuple(found == rank.end() ? -1 : found->second, place.row, place.channel);
        };
        // Stable, so losses at the same order, row and channel keep the order in which WriteRow
        // and FindFrameEnds added them.
        std::stable_sort(report().losses.begin(), report().losses.end(),
                         [&](const LossPlace& a, const LossPlace& b) { return key(a) < key(b); });
        return std::move(music_);
    }

private:
    const Pattern& PatternOf(const Frame& frame) const {
        return song_.patterns[static_cast<std::size_t>(frame.pattern)];
    }
    Report& report() { return music_.report; }

    void ChooseTiming() {
        // A speed or tempo of zero or below falls back to 6 and 125.
        speed_ = song_.speed > 0 ? song_.speed : 6;
        tempo_ = song_.tempo > 0 ? song_.tempo : 125;
        // The first row's own speed and tempo are the song's start, not changes.
        const Pattern& first = song_.patterns[static_cast<std::size_t>(played_[0].pattern)];
        // Only row 0 of the first played pattern counts as the start. If several channels set
        // speed there, the last channel wins. A tempo parameter below 0x20 is not taken as a tempo
        // here.
        for (int channel = 0; first.rows > 0 && channel < first.channels; ++channel) {
            const Cell& cell = first.at(0, channel);
            if (cell.effect == Effect::Speed && cell.parameter > 0)
                speed_ = cell.parameter;
            if (cell.effect == Effect::Tempo && cell.parameter >= 0x20)
                tempo_ = cell.parameter;
        }
        // Values given by the user override both the song header and its first row.
        if (options_.speed)
            speed_ = *options_.speed;
        if (options_.tempo)
            tempo_ = *options_.tempo;
        // speed_ and tempo_ keep the song's values for WriteRow's tick arithmetic, and the fitted
        // pair goes into the tracks.
        const Timing fitted = FitTiming(speed_, tempo_);
        trackSpeed_ = fitted.speed;
        trackTempo_ = fitted.tempo;
    }

    void ChooseChannels() {
        const std::vector<int> notes = NotesPerChannel(song_, played_);
        music_.channels.fill(-1);
        // Picked channels are 0-based module channels, and position i plays on TIC-80 channel i.
        if (!options_.channels.empty()) {
            if (options_.channels.size() > kChannels)
                throw SongError("TIC-80 has 4 channels; " +
                                std::to_string(options_.channels.size()) + " were picked");
            for (std::size_t i = 0; i < options_.channels.size(); ++i) {
                const int channel = options_.channels[i];
                if (channel >= song_.channels)
                    throw SongError("channel " + std::to_string(channel + 1) +
                                    " was picked, but the song has " +
                                    std::to_string(song_.channels) +
                                    (song_.channels == 1 ? " channel" : " channels"));
                music_.channels[i] = channel;
            }
        } else {
            music_.channels = FirstChannelsWithNotes(notes);
        }
        // Every module channel that has notes and plays on no TIC-80 channel gets one
        // ChannelLeftOut, carrying its note count and no order or row.
        for (int channel = 0; channel < song_.channels; ++channel)
            if (notes[static_cast<std::size_t>(channel)] > 0 &&
                std::find(music_.channels.begin(), music_.channels.end(), channel) ==
                    music_.channels.end())
                report().add(Loss::ChannelLeftOut, -1, -1, channel + 1,
                             notes[static_cast<std::size_t>(channel)]);
    }

    void LayFrames() {
        int longest = 1;
        for (const PlayedOrder& played : played_)
            longest =
                std::max(longest, song_.patterns[static_cast<std::size_t>(played.pattern)].rows);
        // The editor keeps a track's rows in 16..64; shorter patterns end early with J.
        trackRows_ = std::clamp(longest, 16, tic80::kPatternRows);
        for (std::size_t i = 0; i < played_.size(); ++i) {
            const int rows = song_.patterns[static_cast<std::size_t>(played_[i].pattern)].rows;
            // firstFrameOf_ is indexed by played order and gives that order's first frame, which
            // Landing needs.
            firstFrameOf_.push_back(static_cast<int>(frames_.size()));
            // A 100-row pattern with 64-row tracks yields frames of 64 and 36 rows, starting at
            // rows 0 and 64.
            for (int first = 0; first < std::max(rows, 1); first += trackRows_)
                frames_.push_back({static_cast<int>(i), played_[i].order, played_[i].pattern, first,
                                   std::min(trackRows_, rows - first)});
        }
        const int frames = static_cast<int>(frames_.size());
        // Rounded up, so a single frame past a multiple of kFrames needs one more track.
        const int tracks = (frames + tic80::kFrames - 1) / tic80::kFrames;
        // The tracks start at options_.track and must all fall below kTracks.
        if (options_.track + tracks > tic80::kTracks)
            throw SongError("the song needs " + std::to_string(frames) + " frames, that is " +
                            std::to_string(tracks) + (tracks == 1 ? " track" : " tracks") +
                            " from track " + std::to_string(options_.track) +
                            ", and TIC-80 has tracks 0 to 7: take fewer " +
                            "orders (--orders FIRST-LAST) or start at a lower track");
        music_.frames = frames;
    }

    // Frames share a track when they fall in the same block of kFrames. A J is only written to a
    // frame of its own track.
    bool SameTrack(int a, int b) const { return a / tic80::kFrames == b / tic80::kFrames; }

    // Whether the writer will want a TIC-80 channel's command slot on this module cell.
    static bool Busy(const Cell& cell) {
        // A note or a volume entry always wants the slot. Jumps, breaks, speed and tempo are dealt
        // with per frame and leave it free.
        if (cell.note != note::kNone || cell.volume != VolumeKind::None)
            return true;
        switch (cell.effect) {
        case Effect::None:
        case Effect::PositionJump:
        case Effect::PatternBreak:
        case Effect::Speed:
        case Effect::Tempo:
            return false;
        default:
            return true;
        }
    }

    // Returns the first TIC-80 channel that plays nothing, or whose cell leaves the slot free.
    // Failing that it returns the last channel, whose own candidates WriteRow then drops as
    // crowded out.
    int JumpChannel(const Frame& frame, int row) const {
        const Pattern& pattern = PatternOf(frame);
        for (int channel = 0; channel < kChannels; ++channel) {
            const int m = music_.channels[static_cast<std::size_t>(channel)];
            if (m < 0 || !Busy(pattern.at(frame.firstRow + row, m)))
                return channel;
        }
        return kChannels - 1;
    }

    // The frame and row a jump to (played order, module row) lands on.
    std::pair<int, int> Landing(int played, int row) const {
        const Pattern& pattern = song_.patterns[static_cast<std::size_t>(
            played_[static_cast<std::size_t>(played)].pattern)];
        // A break past the target pattern's end lands on its row 0.
        if (row >= pattern.rows)
            row = 0; // as trackers do with a break past the pattern's end
        // With 64-row tracks, a break to row 70 of an order whose first frame is 5 lands on frame
        // 6, row 6.
        return {firstFrameOf_[static_cast<std::size_t>(played)] + row / trackRows_,
                row % trackRows_};
    }

    void FindFrameEnds() {
        ends_.resize(frames_.size());
        for (std::size_t f = 0; f < frames_.size(); ++f) {
            const Frame& frame = frames_[f];
            const Pattern& pattern = PatternOf(frame);
            FrameEnd& end = ends_[f];
            // Stops at the first row that ends the frame, so later jumps in the frame are never
            // examined.
            for (int row = 0; row < frame.rows && end.row < 0; ++row) {
                const int moduleRow = frame.firstRow + row;
                int jumpOrder = -1, breakRow = -1, jumpChannel = 0;
                // Scans every module channel, not only the picked ones, so a jump in a left-out
                // channel still steers the song. When two cells on one row jump, the last
                // channel's parameter and channel win.
                for (int channel = 0; channel < pattern.channels; ++channel) {
                    const Cell& cell = pattern.at(moduleRow, channel);
                    if (cell.effect == Effect::PositionJump)
                        jumpOrder = cell.parameter, jumpChannel = channel;
                    else if (cell.effect == Effect::PatternBreak)
                        breakRow = cell.parameter, jumpChannel = channel;
                    else if ((cell.effect == Effect::Speed || cell.effect == Effect::Tempo) &&
                             !(f == 0 && row == 0))
                        report().add(Loss::SpeedTempoChange, frame.order, moduleRow, channel + 1);
                    else if (cell.effect == Effect::GlobalVolume ||
                             cell.effect == Effect::GlobalVolumeSlide)
                        report().add(Loss::GlobalVolume, frame.order, moduleRow, channel + 1);
                }
                if (jumpOrder < 0 && breakRow < 0)
                    continue;
                // Where the module goes: the order named, else the next one, at the row named.
                int targetPlayed = frame.played + 1;
                if (jumpOrder >= 0) {
                    targetPlayed = -1;
                    for (std::size_t i = 0; i < played_.size(); ++i)
                        if (played_[i].order >= jumpOrder) {
                            targetPlayed = static_cast<int>(i);
                            break;
                        }
                }
                // A jump past every played order is reported and ignored, so playback runs on. A
                // break from the last played order ends the frame at this row, as the song's end.
                if (targetPlayed < 0 || targetPlayed >= static_cast<int>(played_.size())) {
                    if (jumpOrder >= 0 && targetPlayed < 0) {
                        report().add(Loss::JumpOutsideTrack, frame.order, moduleRow,
                                     jumpChannel + 1);
                        continue;
                    }
                    report().add(Loss::BreakAtSongEnd, frame.order, moduleRow, jumpChannel + 1);
                    end.row = row;
                    break;
                }
                // A jump with no break lands on row 0.
                const auto [target, landingRow] = Landing(targetPlayed, std::max(breakRow, 0));
                if (!SameTrack(target, static_cast<int>(f))) {
                    // A break on to the next track's start just ends this frame early.
                    if (target == static_cast<int>(f) + 1 && landingRow == 0) {
                        report().add(Loss::ShortPatternPadded, frame.order, moduleRow,
                                     jumpChannel + 1);
                        end.row = row;
                        break;
                    }
                    report().add(Loss::JumpOutsideTrack, frame.order, moduleRow, jumpChannel + 1);
                    // The jump is dropped and the scan goes on, so a later row of the frame can
                    // still end it.
                    continue;
                }
                // J's y counts rows in fours, so a break to row 6 gets y 1 and lands on row 4.
                if (landingRow % 4 != 0)
                    report().add(Loss::BreakRowRounded, frame.order, moduleRow, jumpChannel + 1);
                end = {row,
                       true,
                       target,
                       target % tic80::kFrames,
                       landingRow / 4,
                       JumpChannel(frame, row)};
            }
            // Frames that already end, or that fill the track's rows, need nothing more.
            if (end.row >= 0 || frame.rows >= trackRows_)
                continue;
            // A pattern shorter than the track's rows goes on to the next frame with J.
            const int next = static_cast<int>(f) + 1;
            if (next >= static_cast<int>(frames_.size()))
                continue;
            // The next frame is in another track, which J cannot reach, so TIC-80 plays this
            // frame's empty padding rows. The loss has no channel.
            if (!SameTrack(next, static_cast<int>(f))) {
                report().add(Loss::ShortPatternPadded, frame.order, frame.firstRow + frame.rows - 1,
                             -1);
                continue;
            }
            // A J on the pattern's last row skips the padding and goes to the next frame's row 0.
            end = {frame.rows - 1,        true, next,
                   next % tic80::kFrames, 0,    JumpChannel(frame, frame.rows - 1)};
        }
    }

    // Whether frame f starts by running off the end of the frame before (TIC-80 then resets
    // every channel unless the game plays with sustain), not by that frame's J.
    bool NaturalEntry(std::size_t f) const {
        // Looks only at the frame laid out just before: this entry counts as a J entry only when
        // that frame's J targets this very frame.
        return f == 0 || !(ends_[f - 1].jump && ends_[f - 1].target == static_cast<int>(f));
    }

    void WriteChannel(int channel) {
        // Each call sizes the vector to the frame count, and each channel fills only its own index
        // of every frame.
        columns_.resize(frames_.size());
        const int m = music_.channels[static_cast<std::size_t>(channel)];
        ChannelState state;
        for (std::size_t f = 0; f < frames_.size(); ++f) {
            const Frame& frame = frames_[f];
            const FrameEnd& end = ends_[f];
            TicPattern& column = columns_[f][static_cast<std::size_t>(channel)];
            // Rows after a J or a song-end break stay empty.
            const int playRows = end.row >= 0 ? end.row + 1 : frame.rows;
            // A used channel resets on frame 0, and on every natural entry when the music is not
            // written for sustain. A J entry only drops what was pending.
            if (m >= 0 && NaturalEntry(f) && (f == 0 || !options_.sustain)) {
                const Cell& first = PatternOf(frame).at(frame.firstRow, m);
                // Reported when a note still rings in both the module and TIC-80 and the frame's
                // first row strikes nothing new, so the reset silences it.
                if (f > 0 && state.ringing && state.ticRinging && first.note == note::kNone)
                    report().add(Loss::NoteCutAtFrameChange, frame.order, frame.firstRow, m + 1);
                state.ResetTic();
            } else {
                state.pendingStop = false;
                state.pendingNote = {};
            }
            for (int row = 0; row < playRows; ++row) {
                TicRow& out = column[static_cast<std::size_t>(row)];
                const bool jumpHere = end.jump && end.row == row && end.channel == channel;
                if (m >= 0)
                    WriteRow(state, frame, row, playRows, m, out, jumpHere);
                // The J overwrites whatever WriteRow put in the slot; WriteRow already counted
                // those candidates as crowded out.
                if (jumpHere) {
                    out.command = tic80::kJ;
                    out.x = static_cast<std::uint8_t>(end.x);
                    out.y = static_cast<std::uint8_t>(end.y);
                }
            }
        }
    }

    // Off, cut and fade all become a stop, and a fade is reported because it ends at once. PC
    // notes and empty cells give None.
    NoteEvent NoteOf(const Cell& cell, const Frame& frame, int moduleRow, int m) {
        if (IsNote(cell.note))
            return {NoteEvent::Note, cell.note};
        switch (cell.note) {
        case note::kOff:
        case note::kCut:
            return {NoteEvent::Stop, 0};
        case note::kFade:
            report().add(Loss::FadeStopsAtOnce, frame.order, moduleRow, m + 1);
            return {NoteEvent::Stop, 0};
        case note::kParameterControl:
            report().add(Loss::ParameterControlNote, frame.order, moduleRow, m + 1);
            return {};
        default:
            return {};
        }
    }

    void WriteRow(ChannelState& state, const Frame& frame, int row, int playRows, int m,
                  TicRow& out, bool jumpHere) {
        const Pattern& pattern = PatternOf(frame);
        const int moduleRow = frame.firstRow + row;
        const Cell& cell = pattern.at(moduleRow, m);
        const auto lose = [&](Loss loss) { report().add(loss, frame.order, moduleRow, m + 1); };
        const bool hasNextRow = row + 1 < playRows;

        // The note: a delayed one from the row before, this row's own, a stop.
        NoteEvent event = NoteOf(cell, frame, moduleRow, m);
        // A delayed note from the row before only fills a row that has no note of its own.
        if (event.kind == NoteEvent::None && state.pendingNote.kind != NoteEvent::None)
            event = state.pendingNote;
        state.pendingNote = {};
        // The delay counts ticks. With speed 6: a delay of 2 plays on this row, a delay of 3 moves
        // to the next row if that row is empty, and a delay of 6 never plays. Each case is
        // reported.
        if (cell.effect == Effect::NoteDelay && cell.parameter > 0 && IsNote(cell.note)) {
            if (cell.parameter >= speed_) {
                lose(Loss::NoteDelayNeverPlays);
                event = {};
            } else {
                lose(Loss::NoteDelayRounded);
                const Cell* next = hasNextRow ? &pattern.at(moduleRow + 1, m) : nullptr;
                if (2 * cell.parameter >= speed_ && next && next->note == note::kNone) {
                    state.pendingNote = event;
                    event = {};
                }
            }
        }
        // A stop carried from the row before applies only when nothing else happens on this row.
        if (event.kind == NoteEvent::None && state.pendingStop)
            event = {NoteEvent::Stop, 0};
        state.pendingStop = false;
        // Cut or key-off at tick 0 stops at once. With speed 6, a cut at 2 stops here unless a
        // note starts on this row, and a cut at 4 stops on the next row. A tick of speed or more
        // is left alone.
        if ((cell.effect == Effect::NoteCut || cell.effect == Effect::KeyOff) &&
            cell.parameter < speed_) {
            const bool noteHere = event.kind == NoteEvent::Note;
            if (cell.parameter == 0) {
                event = {NoteEvent::Stop, 0};
            } else {
                lose(Loss::NoteCutRounded);
                if (2 * cell.parameter < speed_ && !noteHere)
                    event = {NoteEvent::Stop, 0};
                else if (hasNextRow)
                    state.pendingStop = true;
            }
        }

        // The module's volume over the row.
        bool explicitVolume = false;
        // A new instrument restarts the volume at 64.
        if (cell.instrument > 0) {
            state.instrument = cell.instrument;
            state.volume = 64; // the sample's own volume, which libopenmpt does not tell
            explicitVolume = true;
        }
        if (cell.volume == VolumeKind::Volume) {
            state.volume = std::min<int>(cell.volumeValue, 64);
            explicitVolume = true;
        }
        if (cell.effect == Effect::SetVolume) {
            state.volume = std::min<int>(cell.parameter, 64);
            explicitVolume = true;
        }
        // perTick acts on each tick after the first, and once acts a single time at the row's
        // start.
        int perTick = 0, once = 0;
        switch (cell.volume) {
        case VolumeKind::SlideUp:
            perTick += cell.volumeValue;
            break;
        case VolumeKind::SlideDown:
            perTick -= cell.volumeValue;
            break;
        case VolumeKind::FineUp:
            once += cell.volumeValue;
            break;
        case VolumeKind::FineDown:
            once -= cell.volumeValue;
            break;
        default:
            break;
        }
        switch (cell.effect) {
        case Effect::VolumeSlide:
        case Effect::TonePortamentoVolumeSlide:
        case Effect::VibratoVolumeSlide: {
            std::uint8_t parameter = cell.parameter;
            if (parameter == 0 && cell.effect == Effect::VolumeSlide)
                parameter = state.slideMemory;
            else if (cell.effect == Effect::VolumeSlide)
                state.slideMemory = parameter;
            // The high digit wins: 0x30 gives +3 a tick, 0x05 gives -5, and 0x35 gives +3. Only
            // plain VolumeSlide reads or writes the memory.
            perTick += (parameter >> 4) != 0 ? (parameter >> 4) : -(parameter & 0xf);
            break;
        }
        case Effect::FineVolumeUp:
            once += cell.parameter;
            break;
        case Effect::FineVolumeDown:
            once -= cell.parameter;
            break;
        default:
            break;
        }
        int rowVolume = state.volume;
        if (perTick != 0 || once != 0) {
            // Volume 32 with +4 a tick at speed 6: start 32, end 52, the row plays at 42, and the
            // next row starts from 52.
            const int start = std::clamp(state.volume + once, 0, 64);
            const int endVolume = std::clamp(start + perTick * (speed_ - 1), 0, 64);
            rowVolume = (start + endVolume + 1) / 2; // one TIC-80 volume stands for the row
            state.volume = endVolume;
            lose(Loss::VolumeSlide);
        }
        // Rounds 0..64 onto 0..15: 64 gives 15, 42 gives 10, 32 gives 8.
        const int wantedVolume = (rowVolume * 15 + 32) / 64;

        // The effects TIC-80 has a form for, as the state they ask for on this row.
        int wantedArpeggio = 0;
        if (cell.effect == Effect::Arpeggio) {
            std::uint8_t parameter = cell.parameter;
            // A zero parameter repeats the remembered arpeggio. If nothing is remembered,
            // wantedArpeggio stays 0 and any running arpeggio ends.
            if (parameter == 0)
                parameter = state.arpeggioMemory;
            state.arpeggioMemory = parameter;
            wantedArpeggio = parameter;
        }
        bool vibrato = false;
        if (cell.effect == Effect::Vibrato || cell.effect == Effect::FineVibrato) {
            // Speed and depth are remembered separately, with depth in 1/32 semitones: a Vibrato
            // digit counts four times as much as a FineVibrato digit.
            if (cell.parameter >> 4)
                state.vibratoSpeed = cell.parameter >> 4;
            if (cell.parameter & 0xf)
                state.vibratoDepth = static_cast<std::uint8_t>(
                    (cell.parameter & 0xf) * (cell.effect == Effect::FineVibrato ? 1 : 4));
            vibrato = true;
        }
        // Continues the vibrato with the remembered speed and depth.
        if (cell.effect == Effect::VibratoVolumeSlide)
            vibrato = true;
        if (cell.volume == VolumeKind::VibratoSpeed || cell.volume == VolumeKind::VibratoDepth) {
            if (cell.volume == VolumeKind::VibratoSpeed && cell.volumeValue)
                state.vibratoSpeed = cell.volumeValue;
            if (cell.volume == VolumeKind::VibratoDepth && cell.volumeValue)
                state.vibratoDepth = static_cast<std::uint8_t>(cell.volumeValue * 4);
            vibrato = true;
        }
        // A row without any tone portamento form ends a running slide further down.
        const bool porta = cell.effect == Effect::TonePortamento ||
                           cell.effect == Effect::TonePortamentoVolumeSlide ||
                           cell.volume == VolumeKind::TonePortamento;
        if (cell.effect == Effect::TonePortamento && cell.parameter)
            state.portaSpeed = cell.parameter;
        if (cell.volume == VolumeKind::TonePortamento && cell.volumeValue)
            state.portaSpeed = cell.volumeValue;
        DropUncarried(cell, lose);

        // The note itself.
        const int previousNote = state.lastNote;
        const bool wasRinging = state.ringing;
        if (event.kind == NoteEvent::Note) {
            int n = event.note;
            // TIC-80 keeps only notes 13..108 here, because octave = (n-1)/12-1 must land in 0..7.
            // Note 5 is moved up to 17, and note 61 (C-5) becomes C at octave 4.
            if (n < 13 || n > 108) {
                lose(Loss::NoteMovedByOctave);
                while (n < 13)
                    n += 12;
                while (n > 108)
                    n -= 12;
            }
            out.note = static_cast<std::uint8_t>(tic80::kNoteC + (n - 1) % 12);
            out.octave = static_cast<std::uint8_t>((n - 1) / 12 - 1);
            // Instruments above kMaxSfx play as kMaxSfx.
            if (state.instrument > tic80::kMaxSfx)
                lose(Loss::InstrumentAbove63);
            out.sfx = static_cast<std::uint8_t>(std::min(state.instrument, tic80::kMaxSfx));
            state.lastNote = n;
            state.ringing = state.ticRinging = true;
        } else if (event.kind == NoteEvent::Stop) {
            out.note = tic80::kNoteStop;
            state.ringing = state.ticRinging = false;
        }

        int wantedVibrato = 0;
        // Needs a note played before, since the depth in Hz depends on its pitch.
        if (vibrato && state.vibratoSpeed && state.vibratoDepth && state.lastNote) {
            // Module: one cycle is 64/speed ticks of 2.5/tempo s; depth in 1/32 semitones.
            // TIC-80: one cycle is 2*X ticks of 1/60 s; depth Y in Hz.
            const double cycleTicks = 64.0 / state.vibratoSpeed * 150.0 / tempo_;
            const int x = std::clamp(static_cast<int>(std::lround(cycleTicks / 2)), 1, 15);
            const double semitones = state.vibratoDepth / 32.0;
            const double hz = NoteHz(state.lastNote) * (std::pow(2.0, semitones / 12) - 1);
            const int y = std::clamp(static_cast<int>(std::lround(hz)), 1, 15);
            wantedVibrato = x << 4 | y;
        }
        // The slide is kept on a portamento row that strikes no new note.
        int wantedSlide = state.ticSlide;
        // A slide starts only on a new note struck while the old one rings, and its value is the
        // TIC-80 ticks the move takes. Going from 61 to 65 at porta speed 16, speed 6, tempo 125
        // gives 4*16/16*6/5*1.2, about 5.8, so 6.
        if (porta && event.kind == NoteEvent::Note && wasRinging && previousNote &&
            state.portaSpeed) {
            // Module: speed/16 semitones a tick, on every tick but a row's first.
            const double ticks = std::abs(state.lastNote - previousNote) * 16.0 / state.portaSpeed *
                                 speed_ / std::max(speed_ - 1, 1);
            wantedSlide = std::clamp(static_cast<int>(std::lround(ticks * 150.0 / tempo_)), 1, 255);
        } else if (!porta) {
            wantedSlide = 0;
        }

        // One command slot: the candidates in order of how much they are heard.
        // At most four candidates (volume, C, V, S): a fixed array, as this runs for every row.
        std::array<Candidate, 4> candidates;
        std::size_t count = 0;
        // A volume TIC-80 lost at a frame change is the note's volume too.
        const bool restate = row == 0 && state.afterReset;
        state.afterReset = false;
        // The volume goes in as a candidate whenever it differs from what TIC-80 plays. It is
        // urgent when set explicitly, when restated after a reset, or when it comes with a note.
        if (wantedVolume != state.ticVolume)
            candidates[count++] = {explicitVolume || restate || event.kind == NoteEvent::Note
                                       ? kNoteVolume
                                       : kSlideVolume,
                                   tic80::kM, static_cast<std::uint8_t>(wantedVolume),
                                   static_cast<std::uint8_t>(wantedVolume)};
        const auto effect = [&](int wanted, int now, std::uint8_t command) {
            if (wanted == now)
                return;
            candidates[count++] = {wanted ? kEffectStart : kEffectEnd, command,
                                   static_cast<std::uint8_t>(wanted >> 4),
                                   static_cast<std::uint8_t>(wanted & 0xf)};
        };
        effect(wantedArpeggio, state.ticArpeggio, tic80::kC);
        effect(wantedVibrato, state.ticVibrato, tic80::kV);
        effect(wantedSlide, state.ticSlide, tic80::kS);
        // Stable, so equal priorities keep the order volume, C, V, S.
        std::stable_sort(
            candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(count),
            [](const Candidate& a, const Candidate& b) { return a.priority < b.priority; });
        for (std::size_t i = 0; i < count; ++i) {
            const Candidate& candidate = candidates[i];
            // Only the top candidate is written. The others, and all of them on a J row, are
            // reported; the channel state stays unchanged, so the next row tries again.
            if (i > 0 || jumpHere) {
                lose(Loss::CommandCrowdedOut);
                continue;
            }
            out.command = candidate.command;
            out.x = candidate.x;
            out.y = candidate.y;
            const int value = candidate.x << 4 | candidate.y;
            switch (candidate.command) {
            case tic80::kM:
                // M carries the volume in both digits, so x alone is TIC-80's new volume.
                state.ticVolume = candidate.x;
                break;
            case tic80::kC:
                state.ticArpeggio = value;
                // Reported on the row the arpeggio is written, not on every row it lasts; the same
                // holds for V and S below.
                if (value)
                    lose(Loss::Arpeggio);
                break;
            case tic80::kV:
                state.ticVibrato = value;
                if (value)
                    lose(Loss::Vibrato);
                break;
            case tic80::kS:
                state.ticSlide = value;
                if (value)
                    lose(Loss::TonePortamento);
                break;
            default:
                break;
            }
        }
    }

    // Adds one loss per matching table entry, so a cell can report one for its effect and one for
    // its volume column.
    template <typename Lose> static void DropUncarried(const Cell& cell, const Lose& lose) {
        for (const auto& [effect, loss] : kDroppedEffects)
            if (cell.effect == effect)
                lose(loss);
        for (const auto& [volume, loss] : kDroppedVolumes)
            if (cell.volume == volume)
                lose(loss);
    }

    void BuildPatternsAndTracks() {
        // Ids count from 1 in the order patterns are first met, so 0 in a frame means an empty
        // column.
        std::map<std::string, int> ids; // pattern bytes -> id, so identical columns share one
        const TicPattern empty{};
        const auto idOf = [&](const TicPattern& pattern) {
            const std::string key = PatternBytes(pattern);
            const auto [at, added] = ids.emplace(key, static_cast<int>(music_.patterns.size()) + 1);
            if (added)
                music_.patterns.push_back(pattern);
            return at->second;
        };
        std::vector<std::array<int, kChannels>> frameIds(frames_.size());
        for (std::size_t f = 0; f < frames_.size(); ++f) {
            bool any = false;
            for (int channel = 0; channel < kChannels; ++channel) {
                const TicPattern& column = columns_[f][static_cast<std::size_t>(channel)];
                // Empty columns keep id 0.
                if (column != empty) {
                    frameIds[f][static_cast<std::size_t>(channel)] = idOf(column);
                    any = true;
                }
            }
            // Four empty ids would end the song: a silent frame keeps an all-empty pattern.
            if (!any)
                frameIds[f][0] = idOf(empty);
        }
        const int needed = static_cast<int>(music_.patterns.size());
        // Checked after sharing, so only distinct columns count toward the limit.
        if (needed > tic80::kPatterns)
            throw SongError("the song needs " + std::to_string(needed) +
                            " TIC-80 patterns and TIC-80 holds 60: take fewer orders "
                            "(--orders FIRST-LAST) or fewer channels (--channels)");
        for (std::size_t f = 0; f < frames_.size(); ++f) {
            // A new track starts every kFrames frames, and each takes the fitted tempo and speed.
            if (f % tic80::kFrames == 0) {
                TicTrack track;
                track.tempo = trackTempo_;
                track.speed = trackSpeed_;
                track.rows = trackRows_;
                music_.tracks.push_back(track);
            }
            music_.tracks.back().frames[f % tic80::kFrames] = frameIds[f];
        }
    }

    void TellFacts() {
        std::vector<std::string>& facts = report().facts;
        std::string channels = "TIC-80 channels 1-4 play module channels ";
        for (int channel = 0; channel < kChannels; ++channel) {
            const int m = music_.channels[static_cast<std::size_t>(channel)];
            channels += (channel ? "," : "") + (m < 0 ? std::string("-") : std::to_string(m + 1));
        }
        facts.push_back(channels);
        std::string timing = "tempo " + std::to_string(trackTempo_) + ", speed " +
                             std::to_string(trackSpeed_) + ", " + std::to_string(trackRows_) +
                             " rows per frame";
        if (trackTempo_ != tempo_ || trackSpeed_ != speed_) {
            // Row length goes with speed/tempo. Speed 3 at tempo 300 fits as speed 2, tempo 200:
            // the same ratio, so change is 0.
            const double change = (static_cast<double>(trackSpeed_) / trackTempo_) /
                                      (static_cast<double>(speed_) / tempo_) -
                                  1;
            char length[64] = "same row length";
            // Changes under 0.05% would print as 0.0%, so they are called the same length.
            if (std::abs(change) >= 0.0005)
                std::snprintf(length, sizeof length, "rows %.1f%% %s", std::abs(change) * 100,
                              change > 0 ? "longer" : "shorter");
            timing += " (the song's tempo " + std::to_string(tempo_) + ", speed " +
                      std::to_string(speed_) + " are outside TIC-80's ranges; " + length + ")";
        }
        if (!song_.timingKnown && !options_.speed && !options_.tempo)
            timing += "; a copy has no speed or tempo: give them with --speed and --tempo";
        facts.push_back(timing);
        for (std::size_t t = 0; t < music_.tracks.size(); ++t) {
            const std::size_t first = t * tic80::kFrames;
            // The last frame of track t: a full track, or the frames left over for the final one.
            const std::size_t last = std::min(first + tic80::kFrames, frames_.size()) - 1;
            std::string line = "track " + std::to_string(music_.firstTrack + static_cast<int>(t)) +
                               ": frames 0-" + std::to_string(last - first) + " (orders " +
                               std::to_string(frames_[first].order) + "-" +
                               std::to_string(frames_[last].order) + ")";
            // Tracks after the first are not chained by the music itself; the fact tells the game
            // to start each one.
            if (t > 0)
                line += ": the game starts it when track " +
                        std::to_string(music_.firstTrack + static_cast<int>(t) - 1) + " ends";
            facts.push_back(line);
        }
        facts.push_back(std::to_string(music_.patterns.size()) + " of TIC-80's 60 patterns");
        facts.push_back(options_.sustain
                            ? "written for sustain: the game plays it with music(" +
                                  std::to_string(music_.firstTrack) + ",-1,-1,true,true)"
                            : "written for play without sustain: notes stop and volumes and "
                              "effects reset at every frame change, as music() plays by default");
    }

    const Song& song_;
    const MusicOptions& options_;
    Music music_;
    std::vector<PlayedOrder> played_;
    std::vector<int> firstFrameOf_;
    std::vector<Frame> frames_;
    std::vector<FrameEnd> ends_;
    std::vector<std::array<TicPattern, kChannels>> columns_;
    int speed_ = 6, tempo_ = 125;
    int trackSpeed_ = 6, trackTempo_ = 125;
    int trackRows_ = 64;
};

void AppendRow(std::string& out, const TicRow& row) {
    // Three bytes per row. Byte 0 holds the note in its low 4 bits and x above. Byte 1 holds y,
    // the command from bit 4, and bit 5 of sfx in bit 7. Byte 2 holds sfx's low 5 bits and the
    // octave in bits 5-7.
    out.push_back(static_cast<char>(row.note | row.x << 4));
    out.push_back(static_cast<char>(row.y | row.command << 4 | (row.sfx >> 5) << 7));
    out.push_back(static_cast<char>((row.sfx & 0x1f) | row.octave << 5));
}

} // namespace

std::array<int, tic80::kChannels> DefaultChannels(const Song& song) {
    // The same default ChooseChannels uses, but over the whole order list rather than a chosen
    // range.
    return FirstChannelsWithNotes(NotesPerChannel(song, PlayedOrders(song)));
}

Music MakeMusic(const Song& song, const MusicOptions& options) {
    return Writer(song, options).Write();
}

std::string PatternBytes(const TicPattern& pattern) {
    std::string bytes;
    bytes.reserve(tic80::kPatternBytes);
    for (const TicRow& row : pattern)
        AppendRow(bytes, row);
    return bytes;
}

std::string TrackBytes(const TicTrack& track) {
    std::string bytes;
    bytes.reserve(tic80::kTrackBytes);
    for (const auto& frame : track.frames) {
        // Four 6-bit ids packed into 24 bits, lowest byte first, channel 0 in the low bits. Ids
        // {1,2,0,0} give 1 | 2<<6 = 129, so the bytes are 0x81, 0, 0.
        unsigned value = 0;
        for (int channel = 0; channel < kChannels; ++channel)
            value |= static_cast<unsigned>(frame[static_cast<std::size_t>(channel)])
                     << (6 * channel);
        for (int byte = 0; byte < 3; ++byte)
            bytes.push_back(static_cast<char>(value >> (8 * byte) & 0xff));
    }
    // Tempo and speed as signed steps from 150 and 6, rows as 64 less the count.
    bytes.push_back(static_cast<char>((track.tempo - 150) & 0xff));
    // Rows 64, tempo 150 and speed 6 all store 0. Tempo 125 stores -25, which is 0xE7.
    bytes.push_back(static_cast<char>((tic80::kPatternRows - track.rows) & 0xff));
    bytes.push_back(static_cast<char>((track.speed - 6) & 0xff));
    return bytes;
}

std::string MusicSections(const Music& music, std::string_view comment) {
    const std::string prefix = std::string(comment) + " ";
    // TIC-80 leaves out the lines that are all zero when it saves.
    const auto line = [&](int index, const std::string& bytes) {
        // The line's index is printed in three digits, then a colon and the flipped hex of its
        // bytes.
        return AllZeroBytes(bytes) ? std::string()
                                   : prefix + ThreeDigits(index) + ":" + FlippedHex(bytes) + "\n";
    };
    std::string out = prefix + "<PATTERNS>\n";
    // Pattern lines are numbered by their place in the vector, from 0.
    for (std::size_t i = 0; i < music.patterns.size(); ++i)
        out += line(static_cast<int>(i), PatternBytes(music.patterns[i]));
    out += prefix + "</PATTERNS>\n\n" + prefix + "<TRACKS>\n";
    // Track lines are numbered from firstTrack.
    for (std::size_t t = 0; t < music.tracks.size(); ++t)
        out += line(music.firstTrack + static_cast<int>(t), TrackBytes(music.tracks[t]));
    out += prefix + "</TRACKS>\n";
    return out;
}

std::string TrackerPaste(const TicPattern& pattern, int rows) {
    // The first byte holds the row count, then three bytes follow for each row.
    rows = std::clamp(rows, 0, tic80::kPatternRows);
    std::string bytes(1, static_cast<char>(rows));
    for (int row = 0; row < rows; ++row)
        AppendRow(bytes, pattern[static_cast<std::size_t>(row)]);
    return FlippedHex(bytes);
}

// options is taken by value, so the overrides below do not reach the caller.
std::string PatternPaste(const Song& song, int pattern, int channel, MusicOptions options) {
    if (pattern < 0 || pattern >= static_cast<int>(song.patterns.size()))
        throw SongError("the song has no pattern " + std::to_string(pattern));
    if (channel < 0 || channel >= song.channels)
        throw SongError("the song has no channel " + std::to_string(channel + 1));
    const Pattern& source = song.patterns[static_cast<std::size_t>(pattern)];
    if (source.rows > tic80::kPatternRows)
        throw SongError("pattern " + std::to_string(pattern) + " has " +
                        std::to_string(source.rows) +
                        " rows and a TIC-80 pattern holds 64: convert the song instead");
    Song single;
    single.format = song.format;
    single.channels = song.channels;
    single.speed = song.speed;
    single.tempo = song.tempo;
    single.timingKnown = song.timingKnown;
    // A one-order song, so the writer yields a single frame. Its track may be padded to 16 rows.
    single.orders = {0};
    single.patterns = {source};
    // The chosen channel plays on TIC-80 channel 0, and the others stay unused.
    options.channels = {channel};
    options.firstOrder = 0;
    options.lastOrder = -1;
    options.track = 0;
    const Music music = MakeMusic(single, options);
    const int id = music.tracks[0].frames[0][0];
    // Only the source pattern's own rows are pasted, not the padding. Id 0 gives an empty pattern.
    return TrackerPaste(id > 0 ? music.patterns[static_cast<std::size_t>(id - 1)] : TicPattern{},
                        source.rows);
}

Timing FitTiming(int speed, int tempo) {
    constexpr int kMinSpeed = 1, kMaxSpeed = 31, kMinTempo = 40, kMaxTempo = 250;
    // A pair already inside TIC-80's ranges is kept as it is.
    if (speed >= kMinSpeed && speed <= kMaxSpeed && tempo >= kMinTempo && tempo <= kMaxTempo)
        return {speed, tempo};
    // Only speed/tempo sets the row's length: look for the same ratio, else the nearest.
    const double ratio = static_cast<double>(speed) / tempo;
    // The starting guess clamps each value on its own; the loop below replaces it only with a
    // strictly better ratio, or an equal one nearer the song's speed.
    Timing best{std::clamp(speed, kMinSpeed, kMaxSpeed), std::clamp(tempo, kMinTempo, kMaxTempo)};
    double bestError = std::abs(static_cast<double>(best.speed) / best.tempo / ratio - 1);
    int bestDistance = std::abs(best.speed - speed);
    for (int s = kMinSpeed; s <= kMaxSpeed; ++s) {
        // For each speed, the tempo that keeps the ratio, clamped. Speed 3 at tempo 300 (ratio
        // 0.01) tries 1/100 and 2/200, which are both exact, and keeps 2/200 as the nearer speed.
        const int t = std::clamp(static_cast<int>(std::lround(s / ratio)), kMinTempo, kMaxTempo);
        const double error = std::abs(static_cast<double>(s) / t / ratio - 1);
        const int distance = std::abs(s - speed);
        if (error < bestError - 1e-12 ||
            (std::abs(error - bestError) <= 1e-12 && distance < bestDistance)) {
            best = {s, t};
            bestError = error;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace ticmate
