#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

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

// An error's message as the user sees it: a full stop is added when the last character's code
// is higher than that of "." (in UTF-8 the last byte of a character beyond ASCII always is).
std::string WithFullStop(std::string_view message);

} // namespace ticmate
