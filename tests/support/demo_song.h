#pragma once

#include "support/module_files.h"

namespace ticmate::testing {

enum class DemoFormat { Xm, It };

// A four-channel song of `patterns` 64-row patterns, one order each: a melody with volume
// column and vibrato, a bass with note-offs, arpeggio chords, drums, and a pattern break in
// every fourth pattern. Its columns repeat (melody every 8 patterns, bass every 4, ...), so
// even a long song fits TIC-80's 60 patterns.
RawModule DemoSong(int patterns, DemoFormat format);

} // namespace ticmate::testing
