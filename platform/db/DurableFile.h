#pragma once
// Writing a small file so that a crash, a power cut or the end of the
// session leaves either the old file or the whole new one: the bytes go to
// a scratch file beside it, are flushed to the disk, and the scratch file
// is renamed over the target (FileOps' MoveReplacing). Paths are UTF-8.
#include <string_view>

namespace platform::db {

// The scratch file's suffix: a file of that name beside the target is an
// unfinished write, never a file of its own.
inline constexpr std::string_view kDurableScratchSuffix = ".writing";

// Writes `bytes` as the whole of `path`, replacing an existing file. False
// when any step fails; the target is then as it was, and no scratch file
// is left behind.
bool WriteFileDurably(std::string_view path, std::string_view bytes);

// Copies `source` over `target` the same way: a scratch copy, flushed, then
// renamed over the target. (The MinGW library's copy_file takes any
// existing target for the source itself and refuses to replace it, so it
// never copies onto an existing name here.) False, with the target as it
// was, when any step fails.
bool CopyFileDurably(std::string_view source, std::string_view target);

}  // namespace platform::db
