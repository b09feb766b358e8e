#pragma once

#include <string_view>

namespace ticmate {

// The version the window shows after "V " and the command line prints.
inline constexpr std::string_view kVersion = TICMATE_VERSION;

} // namespace ticmate
