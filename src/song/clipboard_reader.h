#pragma once

#include "song/song.h"

#include <string_view>

namespace ticmate {

// True when the text starts as an OpenMPT pattern copy does ("ModPlug Tracker " and a format).
bool LooksLikeOpenMptCopy(std::string_view text);

// An OpenMPT copy as a song: a pattern selection (one pattern, one order) or a copy of several
// patterns from the order list ("Orders:" then "Rows:" blocks). Effect letters are read by the
// format in the header line. The copy has no speed or tempo: the song says 6 and 125 with
// timingKnown false. Throws InputError naming the line for anything that is not such a copy.
Song ReadOpenMptCopy(std::string_view text);

// A song from a file's bytes, whichever it holds: an OpenMPT copy (by its header line) or a
// module. Throws InputError for a copy that cannot be read and SongError naming `name` for a
// module that cannot.
Song ReadSongBytes(std::string_view bytes, std::string_view name);

} // namespace ticmate
