// Writes the demo song as a module file, for measuring and for trying ticmate by hand:
//   make_module xm|it PATTERNS OUT
#include "support/demo_song.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    using ticmate::testing::DemoFormat;
    if (argc != 4 || (std::string(argv[1]) != "xm" && std::string(argv[1]) != "it")) {
        std::fprintf(stderr, "usage: make_module xm|it PATTERNS OUT\n");
        return 2;
    }
    const int patterns = std::atoi(argv[2]);
    const bool xm = std::string(argv[1]) == "xm";
    const auto song = ticmate::testing::DemoSong(patterns, xm ? DemoFormat::Xm : DemoFormat::It);
    const std::string bytes =
        xm ? ticmate::testing::WriteXm(song) : ticmate::testing::WriteIt(song);
    std::ofstream out(argv[3], std::ios::binary);
    out << bytes;
    out.close();
    if (!out) {
        std::perror(argv[3]);
        return 1;
    }
    return 0;
}
