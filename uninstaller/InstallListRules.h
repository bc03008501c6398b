#pragma once
// What the uninstaller believes of an install list. The list is written by
// the suite's installer, but it lies in a folder and a registry key that
// other programs can change, so every entry is checked before anything is
// deleted because of it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace uninstaller {

// A stored list value is its text followed by a zero byte; a reader looks at
// no more than this many bytes.
inline constexpr size_t kListValueLimit = 1024;

// Upper bound of FILENAMECOUNT / DIRCOUNT: far above any installer's list,
// low enough that a damaged count cannot keep the removal busy for hours.
inline constexpr int kListCountLimit = 100000;

// The text of a raw value: the bytes before the first zero among the first
// kListValueLimit bytes. A value without a zero there reads as the reader's
// buffer, cleared before each read, holds it: all of a shorter value, the
// first kListValueLimit bytes of a longer one.
std::string ListValueText(std::string_view bytes);

// The bytes of an INI "stream" value: two hexadecimal digits per byte.
// Nothing for an odd length or a character that is not a hexadecimal digit.
std::optional<std::string> DecodeStreamValue(std::string_view hex);
// The reverse, upper-case digits (what the installer writes).
std::string EncodeStreamValue(std::string_view bytes);

// A count: decimal digits only, 0 .. kListCountLimit.
std::optional<int> ParseListCount(std::string_view text);

// True when the file name of `path` is "UnInstall.exe" in any letter case.
bool IsUninstallerFile(std::string_view path);

// Folder paths compared as Windows does for ASCII letters, ignoring case
// and trailing backslashes.
bool SameFolder(std::string_view a, std::string_view b);

// True when `path` (UTF-8, decoded from the list) may be removed because of
// a list entry: a path on a local drive ("X:\...") with a name below the
// root, no "." or ".." component, no wildcard, stream or device name
// ("NUL", "COM1.txt"), none of `folders.exact` (the system, Program Files
// and shell folders) itself, and nothing inside `folders.trees` (the
// Windows folder: no installer of the suite puts a file there). The
// suite's installer installs on the machine's own drives: a network path
// ("\\server\share\...", "\\host\C$\...") and a device path ("\\?\...",
// "\\.\...") are refused, whatever they name.
struct ProtectedPaths {
    std::vector<std::string> exact;
    std::vector<std::string> trees;
};
bool IsRemovableListPath(std::string_view path, const ProtectedPaths& folders);

// What the file system says of a listed path (gathered on Windows by
// ResolveListPath, uninstaller/ListPathResolution.h).
struct ResolvedListPath {
    bool exists = false;
    // The entry itself is a reparse point (a junction or a symbolic link):
    // no installer of the suite makes one, and deleting through it would
    // delete what it points at.
    bool isLink = false;
    // GetFinalPathNameByHandleW's form of it: links in its folders
    // followed, short names made long, "\\?\C:\..." or "\\?\UNC\...".
    std::string finalPath;
};

// "C:\..." for a final path "\\?\C:\..."; nothing for a network
// ("\\?\UNC\...") or volume ("\\?\Volume{...}\...") path.
std::optional<std::string> DrivePathOfFinalPath(std::string_view finalPath);

// The path to delete for the list entry `listed`: its final form, when the
// entry exists, is no link itself, and both the entry as written and its
// final form pass IsRemovableListPath. `folders` holds the protected
// folders in both their usual and their final forms. Nothing otherwise.
std::optional<std::string> RemovableFinalPath(std::string_view listed,
                                              const ResolvedListPath& resolved,
                                              const ProtectedPaths& folders);

// True when `path` is `folder` or lies inside it (ASCII letters compared
// without case).
bool IsInsideFolder(std::string_view path, std::string_view folder);

// A name that becomes one component of a path or registry key: not empty,
// none of \ / : * ? " < > | or control characters, not "." or "..", no
// trailing dot or blank.
bool IsPlainName(std::string_view name);

// A start-menu group: one or more plain names joined by backslashes.
bool IsGroupPath(std::string_view group);

}  // namespace uninstaller
