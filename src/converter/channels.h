#pragma once

#include <string>
#include <string_view>

namespace ticmate {

// One channel of a multi-channel OpenMPT copy: the header line as it is, then on each row the
// `channel`-th cell (counted from 1; cells start with "|"). The result is a one-channel copy,
// ready for CleanPattern. A row with fewer cells throws InputError naming its line.
std::string ExtractChannel(std::string_view copy, int channel);

} // namespace ticmate
