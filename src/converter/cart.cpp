/*
 * Builds a cart pattern's label comment and its line of row groups.
 */
#include "converter/cart.h"

namespace ticmate {

std::string PatternLabel(int number) {
    // 7 gives "-- 007:", 42 gives "-- 042:".
    return (number <= 9 ? "-- 00" : "-- 0") + std::to_string(number) + ":";
}

std::string AppendRowGroups(std::string_view cart, std::string_view trackerText) {
    std::string line(cart);
    if (trackerText.size() > 2)
        line += trackerText.substr(2);
    return line;
}

} // namespace ticmate
