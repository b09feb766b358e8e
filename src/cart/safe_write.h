#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace ticmate {

// Writes `bytes` as the file at `path` without risk to what is there: the new file is written
// beside it and renamed over it, so an interrupted write leaves the old file whole; with
// `backup`, the old file is kept as PATH.bak first. A read-only file or folder, a full disk,
// any failure: CartError naming the file and the reason, and the old file as it was.
// `beforeRename` runs just before the rename (tests stop there, as a crash would).
void WriteFileSafely(const std::filesystem::path& path, std::string_view bytes, bool backup,
                     const std::function<void()>& beforeRename = {});

} // namespace ticmate
