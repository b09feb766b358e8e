/*
 * Replaces a file by writing the new bytes to a hidden temporary file in the same folder and
 * renaming it over the target, optionally first keeping the old contents as the name plus ".bak"
 * in the same way. Permission and folder checks run before anything is written; failures throw
 * CartError and remove the temporary files made so far.
 */
#include "cart/safe_write.h"

#include "cart/music_bank.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

namespace ticmate {
namespace {

namespace fs = std::filesystem;

bool Writable(fs::perms perms) {
    return (perms & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) !=
           fs::perms::none;
}

// A new file beside `path`, written whole or not at all; returns its path.
fs::path WriteBeside(const fs::path& path, std::string_view bytes) {
    // A random number in the name keeps two temporaries beside the same file apart; the leading
    // dot hides it from plain listings on Unix-like systems.
    std::random_device random;
    const fs::path temporary = path.parent_path() / ("." + path.filename().string() + "." +
                                                     std::to_string(random()) + ".tmp");
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out)
        throw CartError(path.string() + ": cannot write beside it: " + std::strerror(errno));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    // errno is taken right after the flush, before close can change it; a zero errno is reported
    // as EIO.
    const int error = errno;
    out.close();
    if (!out) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw CartError(path.string() + ": cannot write: " + std::strerror(error ? error : EIO));
    }
    return temporary;
}

void Rename(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) {
        std::error_code ignored;
        fs::remove(from, ignored);
        throw CartError(to.string() + ": cannot replace it: " + error.message());
    }
}

} // namespace

void WriteFileSafely(const fs::path& path, std::string_view bytes, bool backup,
                     const std::function<void()>& beforeRename) {
    std::error_code error;
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // The error-code overloads never throw; a status that cannot be read counts as no file.
    const fs::file_status status = fs::status(path, error);
    const bool exists = fs::exists(status);
    // Root may write anything; a file or folder the user made read-only still says no.
    if (exists && !Writable(status.permissions()))
        throw CartError(path.string() + ": the file is read-only");
    const fs::file_status folderStatus = fs::status(folder, error);
    if (!fs::is_directory(folderStatus))
        throw CartError(path.string() + ": no such folder");
    if (!Writable(folderStatus.permissions()))
        throw CartError(path.string() + ": the folder is read-only");

    const fs::path temporary = WriteBeside(path, bytes);
    try {
        if (exists && backup) {
            std::ifstream old(path, std::ios::binary);
            const std::string previous((std::istreambuf_iterator<char>(old)),
                                       std::istreambuf_iterator<char>());
            // Reading to the end sets eof along with fail, so only a failure without eof,
            // including a failed open, is an error.
            if (!old && !old.eof())
                throw CartError(path.string() + ": cannot read it to keep a copy");
            fs::path copy = path;
            copy += ".bak";
            Rename(WriteBeside(copy, previous), copy);
        }
        // Runs once the new bytes and any backup are on disk but before the target is replaced; if
        // it throws, the target is left as it was while the backup stays.
        if (beforeRename)
            beforeRename();
        Rename(temporary, path);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
}

} // namespace ticmate
