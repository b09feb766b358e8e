// The command line with any arguments and any standard input. The first line of the input is
// the arguments, split at spaces; the rest is standard input. Arguments naming a path outside
// the empty working folder are skipped, so nothing but standard input is ever read.
#include "cli/cli.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("ticmate-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(empty);
    std::filesystem::current_path(empty);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    const std::string line = input.substr(0, lineEnd);
    std::vector<std::string> arguments = {"ticmate-cli"};
    std::istringstream words(line);
    for (std::string word; words >> word && arguments.size() < 12;) {
        if (word.find('/') != std::string::npos || word.find('\\') != std::string::npos)
            return -1; // a path elsewhere
        arguments.push_back(word);
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    std::istringstream in(lineEnd == std::string::npos ? "" : input.substr(lineEnd + 1));
    std::ostringstream out;
    std::ostringstream err;
    const int code = ticmate::RunCli(static_cast<int>(argv.size()), argv.data(), in, out, err);
    if (code < 0 || code > 2)
        std::abort();
    // A failure says why in one line, and writes nothing else but what swatches painted.
    if (code != 0 && err.str().empty())
        std::abort();
    return 0;
}
