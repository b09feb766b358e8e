#pragma once

#include <stdexcept>
#include <string>

namespace ticmate {

// A text that should have been a number and is not. Its message is the run-time library's
// French text that users of the tool know: "'$pa' n'est pas une valeur entière correcte".
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& failedText);

    const std::string& failedText() const noexcept { return failedText_; }

private:
    std::string failedText_;
};

} // namespace ticmate
