#include "platform/db/FileOps.h"

#include <sqlite3.h>

#include <cstddef>
#include <system_error>
#include <vector>

namespace platform::db {

namespace fs = std::filesystem;

fs::path PathFromUtf8(std::string_view utf8) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Utf8FromPath(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

bool FileExists(std::string_view path) {
    std::error_code error;
    return fs::is_regular_file(PathFromUtf8(path), error);
}

bool FlushToDisk(std::string_view path) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs) return false;
    const std::string name(path);
    // The file layer expects a name made by SQLite (it may look for URI
    // parameters after it).
    const sqlite3_filename filename = sqlite3_create_filename(name.c_str(), "", "", 0, nullptr);
    if (!filename) return false;
    // sqlite3_file of the system layer's size, suitably aligned.
    std::vector<std::max_align_t> memory(
        static_cast<size_t>(vfs->szOsFile) / sizeof(std::max_align_t) + 1);
    auto* file = reinterpret_cast<sqlite3_file*>(memory.data());
    int outFlags = 0;
    // Opened as a transient database: the layer takes no locks on it and
    // needs no other file beside it.
    int rc = vfs->xOpen(vfs, filename, file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_TRANSIENT_DB,
                        &outFlags);
    if (rc == SQLITE_OK) {
        rc = file->pMethods->xSync(file, SQLITE_SYNC_FULL);
    }
    if (file->pMethods) file->pMethods->xClose(file);
    sqlite3_free_filename(filename);
    return rc == SQLITE_OK;
}

bool MoveReplacing(std::string_view from, std::string_view to) {
    if (!FlushToDisk(from)) return false;
    std::error_code error;
    fs::rename(PathFromUtf8(from), PathFromUtf8(to), error);
    return !error;
}

bool MoveIfAbsent(std::string_view from, std::string_view to) {
    std::error_code error;
    if (fs::exists(PathFromUtf8(to), error) || error) return false;
    return MoveReplacing(from, to);
}

bool RemoveFile(std::string_view path) {
    std::error_code error;
    fs::remove(PathFromUtf8(path), error);
    return !fs::exists(PathFromUtf8(path), error);
}

std::string SiblingPath(std::string_view path, std::string_view suffix) {
    std::string out(path);
    out += suffix;
    return out;
}

}  // namespace platform::db
