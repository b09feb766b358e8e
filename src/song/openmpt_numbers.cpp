/*
 * Maps OpenMPT's effect and volume-column numbers onto the song model's Effect and VolumeKind.
 * SetOpenMptEffect switches on the effect number; where the parameter packs a sub-command into its
 * high nibble, it splits that into an effect and a low-nibble parameter. The family decides how
 * S3M-style porta and volume slides are read. SetOpenMptVolume looks the command up in a fixed
 * table and rescales tone-portamento values by format. Both readers call these two functions.
 */
#include "song/openmpt_numbers.h"

#include <array>

namespace ticmate {
namespace {

// OpenMPT's effect numbers (soundlib/modcommand.h, the same from 0.6.9 on for 0..45).
enum : int {
    kNone = 0,
    kArpeggio = 1,
    kPortaUp = 2,
    kPortaDown = 3,
    kTonePorta = 4,
    kVibrato = 5,
    kTonePortaVol = 6,
    kVibratoVol = 7,
    kTremolo = 8,
    kPanning = 9,
    kOffset = 10,
    kVolumeSlide = 11,
    kPositionJump = 12,
    kVolume = 13,
    kPatternBreak = 14,
    kRetrigger = 15,
    kSpeed = 16,
    kTempo = 17,
    kTremor = 18,
    kModExtended = 19,
    kS3mExtended = 20,
    kChannelVolume = 21,
    kChannelVolumeSlide = 22,
    kGlobalVolume = 23,
    kGlobalVolumeSlide = 24,
    kKeyOff = 25,
    kFineVibrato = 26,
    kPanbrello = 27,
    kExtraFinePorta = 28,
    kPanningSlide = 29,
    // Numbers above kPanningSlide up to this one have no case of their own, so SetOpenMptEffect
    // sets Other for them rather than Unknown.
    kLastKnown = 45,
};

// The volume column of S3M and IT slides has a fine form in the D effect's own digits: DxF
// and DFy slide once, D0y and Dx0 every tick after the first; D00 repeats the last slide.
void SetS3mVolumeSlide(Cell& cell, std::uint8_t parameter) {
    // Examples: 0x3F gives FineVolumeUp 3 and 0xF2 gives FineVolumeDown 2. 0xFF gives FineVolumeUp
    // 15 because the first test wins, and 0x0F stays a plain VolumeSlide 0x0F.
    const int up = parameter >> 4, down = parameter & 0xf;
    if (down == 0xf && up != 0) {
        cell.effect = Effect::FineVolumeUp;
        cell.parameter = static_cast<std::uint8_t>(up);
    } else if (up == 0xf && down != 0) {
        cell.effect = Effect::FineVolumeDown;
        cell.parameter = static_cast<std::uint8_t>(down);
    } else {
        cell.effect = Effect::VolumeSlide;
        // When both digits are set and neither is F, only the up digit is kept, so 0x32 becomes
        // 0x30.
        cell.parameter = up != 0 && down != 0 ? static_cast<std::uint8_t>(up << 4) : parameter;
    }
}

// The sub-commands of MOD/XM "Exy" and S3M/IT "Sxy", by x. What TIC-80 cannot use in any
// form (filter, glissando, waveforms, finetune, NNA, high offset, ...) is Other.
constexpr std::array<Effect, 16> kModExtendedEffects = {Effect::Other,
                                                        Effect::FinePortamentoUp,
                                                        Effect::FinePortamentoDown,
                                                        Effect::Other,
                                                        Effect::Other,
                                                        Effect::Other,
                                                        Effect::PatternLoop,
                                                        Effect::Other,
                                                        Effect::Panning,
                                                        Effect::Retrigger,
                                                        Effect::FineVolumeUp,
                                                        Effect::FineVolumeDown,
                                                        Effect::NoteCut,
                                                        Effect::NoteDelay,
                                                        Effect::PatternDelay,
                                                        Effect::Other};
// Both tables are indexed by the high nibble, which is 0..15 for any byte, so a lookup never runs
// past the 16 entries. For example, an S3M/IT byte of 0xC3 gives NoteCut with parameter 3.
constexpr std::array<Effect, 16> kS3mExtendedEffects = {
    Effect::Other,   Effect::Other,     Effect::Other,        Effect::Other,
    Effect::Other,   Effect::Other,     Effect::Other,        Effect::Other,
    Effect::Panning, Effect::Other,     Effect::Other,        Effect::PatternLoop,
    Effect::NoteCut, Effect::NoteDelay, Effect::PatternDelay, Effect::Other};

} // namespace

// Matches the type string exactly. Eight names count as S3m, and anything else, an empty or
// unknown type included, counts as Mod, so "xm" is read like "mod".
EffectFamily FamilyOfType(std::string_view type) {
    constexpr std::array<std::string_view, 8> kS3mLike = {"s3m", "it",  "mptm", "stm",
                                                          "stx", "ptm", "psm",  "mpt"};
    for (const std::string_view name : kS3mLike)
        if (type == name)
            return EffectFamily::S3m;
    return EffectFamily::Mod;
}

void SetOpenMptEffect(Cell& cell, int command, std::uint8_t parameter, EffectFamily family) {
    // Most cases keep the raw parameter set here and only choose the effect.
    cell.parameter = parameter;
    const int sub = parameter >> 4;
    // Used for packed sub-commands: it sets the effect and keeps only the low digit, so 0xE5
    // leaves 5.
    const auto subcommand = [&](Effect effect) {
        cell.effect = effect;
        cell.parameter = parameter & 0xf;
    };
    switch (command) {
    case kNone:
        cell.effect = Effect::None;
        // No effect also means no parameter, so a stray byte is not carried along.
        cell.parameter = 0;
        return;
    case kArpeggio:
        cell.effect = Effect::Arpeggio;
        return;
    case kPortaUp:
    case kPortaDown:
        // S3M and IT fold fine (FFx) and extra-fine (FEx) slides into the same letters.
        if (family == EffectFamily::S3m && sub >= 0xe) {
            subcommand(command == kPortaUp ? Effect::FinePortamentoUp : Effect::FinePortamentoDown);
            return;
        }
        cell.effect = command == kPortaUp ? Effect::PortamentoUp : Effect::PortamentoDown;
        return;
    case kTonePorta:
        cell.effect = Effect::TonePortamento;
        return;
    case kVibrato:
        cell.effect = Effect::Vibrato;
        return;
    case kTonePortaVol:
    case kVibratoVol:
        cell.effect = command == kTonePortaVol ? Effect::TonePortamentoVolumeSlide
                                               : Effect::VibratoVolumeSlide;
        return;
    case kTremolo:
        cell.effect = Effect::Tremolo;
        return;
    case kPanning:
        cell.effect = Effect::Panning;
        return;
    case kOffset:
        cell.effect = Effect::Offset;
        return;
    case kVolumeSlide:
        if (family == EffectFamily::S3m)
            SetS3mVolumeSlide(cell, parameter);
        else
            cell.effect = Effect::VolumeSlide;
        return;
    case kPositionJump:
        cell.effect = Effect::PositionJump;
        return;
    case kVolume:
        cell.effect = Effect::SetVolume;
        return;
    case kPatternBreak:
        cell.effect = Effect::PatternBreak;
        return;
    case kRetrigger:
        cell.effect = Effect::Retrigger;
        return;
    case kSpeed:
        cell.effect = Effect::Speed;
        return;
    case kTempo:
        cell.effect = Effect::Tempo;
        return;
    case kTremor:
        cell.effect = Effect::Tremor;
        return;
    case kModExtended:
        // In the Mod family, 0xC4 gives NoteCut 4. Entries the table marks Other still keep only
        // their low digit.
        subcommand(kModExtendedEffects[static_cast<std::size_t>(sub)]);
        return;
    case kS3mExtended:
        subcommand(kS3mExtendedEffects[static_cast<std::size_t>(sub)]);
        return;
    case kChannelVolume:
        cell.effect = Effect::ChannelVolume;
        return;
    case kChannelVolumeSlide:
        cell.effect = Effect::ChannelVolumeSlide;
        return;
    case kGlobalVolume:
        cell.effect = Effect::GlobalVolume;
        return;
    case kGlobalVolumeSlide:
        cell.effect = Effect::GlobalVolumeSlide;
        return;
    case kKeyOff:
        cell.effect = Effect::KeyOff;
        return;
    case kFineVibrato:
        cell.effect = Effect::FineVibrato;
        return;
    case kPanbrello:
        cell.effect = Effect::Panbrello;
        return;
    case kExtraFinePorta:
        // Only sub-commands 1 and 2 are slides, so 0x13 gives FinePortamentoUp 3. Anything else
        // becomes Other with the raw parameter.
        if (sub == 1 || sub == 2)
            subcommand(sub == 1 ? Effect::FinePortamentoUp : Effect::FinePortamentoDown);
        else
            cell.effect = Effect::Other;
        return;
    case kPanningSlide:
        cell.effect = Effect::PanningSlide;
        return;
    default:
        // Numbers from 1 up to kLastKnown without a case are known but unhandled, so they become
        // Other. Zero is handled above, and negative or larger numbers are Unknown.
        cell.effect = command > 0 && command <= kLastKnown ? Effect::Other : Effect::Unknown;
        return;
    }
}

void SetOpenMptVolume(Cell& cell, int command, std::uint8_t value, std::string_view type) {
    // In OpenMPT's order: v p c d a b u h l r g f e, then play control and offset.
    constexpr std::array<VolumeKind, 16> kKinds = {
        VolumeKind::None,         VolumeKind::Volume,         VolumeKind::Panning,
        VolumeKind::SlideUp,      VolumeKind::SlideDown,      VolumeKind::FineUp,
        VolumeKind::FineDown,     VolumeKind::VibratoSpeed,   VolumeKind::VibratoDepth,
        VolumeKind::PanSlideLeft, VolumeKind::PanSlideRight,  VolumeKind::TonePortamento,
        VolumeKind::PortamentoUp, VolumeKind::PortamentoDown, VolumeKind::Other,
        VolumeKind::Offset};
    // Any number outside 0..15 falls back to Other.
    cell.volume = command >= 0 && command < static_cast<int>(kKinds.size())
                      ? kKinds[static_cast<std::size_t>(command)]
                      : VolumeKind::Other;
    // VolumeKind::None drops the value, so an empty column carries 0.
    cell.volumeValue = cell.volume == VolumeKind::None ? 0 : value;
    if (cell.volume == VolumeKind::TonePortamento) {
        // Held as the speed the G/3 effect would have: IT steps through a table, XM scales.
        constexpr std::array<std::uint8_t, 10> kItSpeeds = {0, 1, 4, 8, 16, 32, 64, 96, 128, 255};
        // For the S3m family, value 3 gives 8, and anything from 9 up gives 255. Otherwise the low
        // digit is kept and multiplied by 16, so 0x25 gives 5 x 16 = 80.
        if (FamilyOfType(type) == EffectFamily::S3m)
            cell.volumeValue = kItSpeeds[value < 10 ? value : 9];
        else
            cell.volumeValue = static_cast<std::uint8_t>((value & 0xf) * 16);
    }
}

} // namespace ticmate
