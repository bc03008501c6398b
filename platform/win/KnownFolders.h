#pragma once
// Folders the system reports, without a trailing backslash, as UTF-8.
// An empty string means the system could not tell.
#include <windows.h>

#include <shlobj.h>

#include <string>

namespace platform::win {

// GetWindowsDirectory, whatever its length.
std::string WindowsFolder();

// A shell known folder (FOLDERID_...).
std::string KnownFolderPath(const KNOWNFOLDERID& id);

// The full path of the running program, and its folder.
std::string ExecutablePath();
std::string ExecutableFolder();

}  // namespace platform::win
