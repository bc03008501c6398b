/*
 * Keeps the downloads on disk through Win32 calls on widened paths. Each operation opens its file
 * only for itself and closes it before returning, so no handle stays open between chunk replies. A
 * download grows by appends to its partial name and reaches its final name only through Rename,
 * which forces it to the disk first.
 */
#include "updater/WinFiles.h"

#include <windows.h>

#include "platform/win/Files.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"

namespace updater {

namespace win = platform::win;

std::optional<uint64_t> WinDownloadFiles::Size(const std::string& path) const {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // A folder at the path counts as no file.
    if (!GetFileAttributesExW(win::Widen(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    // The size joins the two 32-bit halves: high 1 and low 5 give 4294967301.
    return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool WinDownloadFiles::Append(const std::string& path, RecordView bytes) {
    const size_t slash = path.find_last_of('\\');
    // Parent folders are made first so the first append of a new download can create its file; a
    // path without a backslash skips this.
    if (slash != std::string::npos) win::CreateFolders(std::string_view(path).substr(0, slash));
    const win::UniqueFile file(CreateFileW(win::Widen(path).c_str(), FILE_APPEND_DATA,
                                           FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    // An empty chunk still creates the file, then succeeds without writing.
    if (bytes.empty()) return true;
    DWORD written = 0;
    // A short write counts as a failure.
    return WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}

bool WinDownloadFiles::Rename(const std::string& from, const std::string& to) {
    // The whole download reaches the disk before it takes its final name:
    // after a power cut that name holds all of it or nothing new.
    {
        const win::UniqueFile file(CreateFileW(win::Widen(from).c_str(), GENERIC_WRITE,
                                               FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                               FILE_ATTRIBUTE_NORMAL, nullptr));
        // The write access is needed for FlushFileBuffers; the handle closes at the end of this
        // block, before the move.
        if (!file || !FlushFileBuffers(file.Get())) return false;
    }
    // REPLACE_EXISTING overwrites an older file under the final name; WRITE_THROUGH returns only
    // once the move is on the disk.
    return MoveFileExW(win::Widen(from).c_str(), win::Widen(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

bool WinDownloadFiles::Remove(const std::string& path) {
    return DeleteFileW(win::Widen(path).c_str()) != FALSE;
}

}  // namespace updater
