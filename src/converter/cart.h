#pragma once

#include <string>
#include <string_view>

namespace ticmate {

// "-- 000:" .. "-- 061:": the comment that names a pattern in a TIC-80 cart's source.
std::string PatternLabel(int number);

// The cart pattern line after "Convert To Lua": `cart` followed by the tracker pattern text
// less its first two characters (the row-count prefix).
std::string AppendRowGroups(std::string_view cart, std::string_view trackerText);

} // namespace ticmate
