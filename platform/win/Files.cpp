/*
 * Answers file-system questions for UTF-8 paths by widening each path to UTF-16 for the wide Win32
 * calls. FileExists and FolderExists read one attribute query and split its answer on the
 * directory flag. CreateFolders walks up the path by recursion and creates each missing level on
 * the way back down. JoinPath only trims backslashes and puts one between its two parts.
 */
#include "platform/win/Files.h"

#include <windows.h>

#include "platform/win/WideText.h"

namespace platform::win {

namespace {
// GetFileAttributesW returns INVALID_FILE_ATTRIBUTES when the path cannot be queried, so both
// existence checks below answer false for it.
DWORD Attributes(std::string_view path) {
    return GetFileAttributesW(Widen(path).c_str());
}
}  // namespace

bool FileExists(std::string_view path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(std::string_view path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Trailing separators are stripped first. For "C:\a\b\" the path becomes "C:\a\b", the call
// recurses on "C:\a", and that call stops recursing because the character before its slash is ':'.
// "C:\a" is created first, then "C:\a\b".
bool CreateFolders(std::string_view path) {
    while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
    if (path.empty()) return false;
    if (FolderExists(path)) return true;
    const size_t slash = path.find_last_of("\\/");
    // A drive root ("C:") or a bare name needs no parent.
    if (slash != std::string_view::npos && slash > 0 && path[slash - 1] != ':' &&
        !CreateFolders(path.substr(0, slash)))
        return false;
    // If creation fails, the folder may still exist, for instance if it was made between the check
    // and the call. Only a folder that is really there counts as success.
    return CreateDirectoryW(Widen(path).c_str(), nullptr) != FALSE || FolderExists(path);
}

// Backslashes are trimmed from both sides of the join, so "C:\x\\" and "\y" give "C:\x\y". An
// empty folder gives "\" followed by the name.
std::string JoinPath(std::string_view folder, std::string_view name) {
    while (!folder.empty() && folder.back() == '\\') folder.remove_suffix(1);
    while (!name.empty() && name.front() == '\\') name.remove_prefix(1);
    std::string path(folder);
    path += '\\';
    path += name;
    return path;
}

}  // namespace platform::win
