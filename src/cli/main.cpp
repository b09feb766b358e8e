#include "cli/cli.h"

#include <iostream>

int main(int argc, char* argv[]) {
    std::ios::sync_with_stdio(false);
    // Standard output is flushed where ticmate-cli checks it, not behind its back by a write to
    // standard error, where a failure would go unseen.
    std::cerr.tie(nullptr);
    return ticmate::RunCli(argc, argv, std::cin, std::cout, std::cerr);
}
