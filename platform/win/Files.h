#pragma once
// File-system queries used across the suite. Paths are UTF-8.
#include <string>
#include <string_view>

namespace platform::win {

// True for an existing file that is not a folder.
bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);

// Creates the folder and any missing parents. True if it exists afterwards.
bool CreateFolders(std::string_view path);

// `folder` + "\" + `name`, with exactly one backslash between them.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace platform::win
