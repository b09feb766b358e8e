/*
 * Builds the error's message around the text that could not be read as a whole number, and keeps
 * that text for callers.
 */
#include "tools/conversion_error.h"

namespace ticmate {

ConversionError::ConversionError(const std::string& failedText)
    : std::runtime_error("'" + failedText + "' n'est pas une valeur enti\xc3\xa8re correcte"),
      failedText_(failedText) {}

} // namespace ticmate
