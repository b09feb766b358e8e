#pragma once

#include "song/song.h"

#include <string_view>

namespace ticmate {

// A module file (anything libopenmpt reads: .mod, .s3m, .xm, .it, .mptm and more) as a song:
// its first order list, every pattern's raw cells, and the speed and tempo it starts with.
// Throws SongError naming `name` when libopenmpt cannot read the bytes.
Song ReadModule(std::string_view bytes, std::string_view name);

} // namespace ticmate
