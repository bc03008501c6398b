#pragma once
// The few file operations around database files, on UTF-8 paths (on
// Windows the wide-character API is used underneath).
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::db {

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

// True for an existing regular file.
bool FileExists(std::string_view path);

// Writes what the system caches of the file at `path` to the disk
// (FlushFileBuffers on Windows, fsync elsewhere: through SQLite's file
// layer, so this code needs no system header). False on failure.
bool FlushToDisk(std::string_view path);

// Moves `from` to `to`, replacing `to` when it exists, once `from` is on
// the disk: a file under its final name is whole even after a power cut.
// False on failure (`to` is then untouched).
bool MoveReplacing(std::string_view from, std::string_view to);

// Moves `from` to `to` only when `to` does not exist. False on failure.
bool MoveIfAbsent(std::string_view from, std::string_view to);

// Deletes a file; false when it still exists afterwards.
bool RemoveFile(std::string_view path);

// `path` + suffix, naming a scratch file beside it.
std::string SiblingPath(std::string_view path, std::string_view suffix);

}  // namespace platform::db
