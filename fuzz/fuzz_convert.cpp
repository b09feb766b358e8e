// Any paste goes through "Parse" and "Convert": no crash, and one six-character row group per
// counted line after the row-count prefix.
#include "base/lines.h"
#include "converter/cleanup.h"
#include "converter/rows.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view paste(reinterpret_cast<const char*>(data), size);
    const std::string cleaned = ticmate::CleanPattern(paste);
    const std::string tracker = ticmate::ConvertPattern(cleaned);
    const std::size_t rows = ticmate::LineCount(cleaned);
    if (tracker.size() != ticmate::RowCountPrefix(rows).size() + 6 * rows)
        std::abort();
    return 0;
}
