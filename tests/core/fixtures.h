#pragma once

#include <fstream>
#include <sstream>
#include <string>

// A fixture file's bytes, exactly as stored (CR LF and all).
inline std::string ReadFixture(const std::string& name) {
    std::ifstream file(std::string(TICMATE_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}
