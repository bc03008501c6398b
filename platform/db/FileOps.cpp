#include "platform/db/FileOps.h"

#include <system_error>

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

bool MoveReplacing(std::string_view from, std::string_view to) {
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
