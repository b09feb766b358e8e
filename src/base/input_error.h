#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace ticmate {

// Input that cannot be read as what it should be, found on a given line (counted from 1; 0
// when it is about the whole input).
class InputError : public std::runtime_error {
public:
    InputError(std::size_t line, const std::string& message)
        : std::runtime_error(message), line_(line) {}

    std::size_t line() const noexcept { return line_; }

private:
    std::size_t line_;
};

// "NAME:LINE: why", or "NAME: why" when the error is about the whole input.
inline std::string WhereAndWhy(const std::string& name, const InputError& error) {
    return name + (error.line() > 0 ? ":" + std::to_string(error.line()) : std::string()) + ": " +
           error.what();
}

} // namespace ticmate
