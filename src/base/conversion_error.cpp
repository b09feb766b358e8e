/*
 * Forms a ConversionError's message by quoting the failed text before a fixed tail, and ends shown
 * messages with a full stop when needed.
 */
#include "base/conversion_error.h"

#include <string_view>

namespace ticmate {

namespace {

constexpr std::string_view kTail = "' n'est pas une valeur enti\xc3\xa8re correcte";

std::string Message(const std::string& failedText) {
    std::string message;
    message.reserve(1 + failedText.size() + kTail.size());
    message.push_back('\'');
    message.append(failedText);
    message.append(kTail);
    return message;
}

} // namespace

ConversionError::ConversionError(const std::string& failedText)
    : std::runtime_error(Message(failedText)), failedText_(failedText) {}

std::string WithFullStop(std::string_view message) {
    std::string shown(message);
    // The cast makes UTF-8 bytes 0x80 and up compare high; a text ending in '.', ',' or a space
    // gets nothing added.
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.')
        shown += '.';
    return shown;
}

} // namespace ticmate
