#pragma once

#include "song/song.h"

#include <cstdint>
#include <string_view>

namespace ticmate {

// OpenMPT's own numbers for effects and volume-column commands, as libopenmpt 0.6.9 returns
// them raw and as OpenMPT's clipboard letters stand for them. Both readers meet here, so the
// song model holds the same effect whichever way a song arrives.

// How a format writes effect parameters: MOD and XM one way, S3M and IT (with MPTM) another.
enum class EffectFamily { Mod, S3m };

// The family of a libopenmpt type name ("mod", "xm", "s3m", "it", "mptm", ...).
EffectFamily FamilyOfType(std::string_view type);

// The cell's effect and parameter for OpenMPT's effect number and raw parameter.
void SetOpenMptEffect(Cell& cell, int command, std::uint8_t parameter, EffectFamily family);

// The cell's volume column for OpenMPT's volume-command number and value.
void SetOpenMptVolume(Cell& cell, int command, std::uint8_t value, std::string_view type);

} // namespace ticmate
