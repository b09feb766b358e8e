#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace ticmate {

struct Preset {
    std::string_view name;
    std::string_view paletteText; // 96 hex digits
};

extern const std::array<Preset, 23> kPresets;

// What a pick of entry `index` writes: the preset's palette text, or "no listed palette" for an
// index outside the list (which then fails to paint, as it always has).
std::string_view PresetText(int index);

// The combo box's field check: a highlighted "DB16" (exactly) writes "000111222".
std::optional<std::string_view> FieldCheck(std::string_view highlighted);

} // namespace ticmate
