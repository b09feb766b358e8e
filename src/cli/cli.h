#pragma once

#include <iosfwd>

namespace ticmate {

// The whole command-line tool over given streams, so tests and fuzzers can drive it: returns
// the exit code (0 done, 1 bad input, 2 a usage error).
int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out,
           std::ostream& err);

} // namespace ticmate
