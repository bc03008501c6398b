/*
 * Writes a file durably on Windows. The bytes go to a scratch file beside the target and are
 * flushed with FlushFileBuffers. MoveFileExW then replaces the target, with write-through. If any
 * step fails, the scratch file is deleted and false is returned.
 */
#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/db/DurableFile.h"
#include "platform/db/FileOps.h"
#include "platform/win/UniqueHandle.h"

namespace platform::db {

namespace {

bool WriteAndFlush(const std::wstring& path, std::string_view bytes) {
    // Share mode 0 keeps any other handle off the scratch file while it is being written.
    // CREATE_ALWAYS truncates a scratch file left over from an earlier run.
    win::UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    while (!bytes.empty()) {
        // WriteFile takes at most a DWORD at a time.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        // If zero bytes are written, the call fails rather than looping without progress.
        if (!WriteFile(file.Get(), bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return FlushFileBuffers(file.Get()) != FALSE;
}

}  // namespace

bool WriteFileDurably(std::string_view path, std::string_view bytes) {
    const std::wstring target = PathFromUtf8(path).wstring();
    const std::wstring scratch = PathFromUtf8(SiblingPath(path, kDurableScratchSuffix)).wstring();
    if (!WriteAndFlush(scratch, bytes) ||
        !MoveFileExW(scratch.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(scratch.c_str());
        return false;
    }
    return true;
}

}  // namespace platform::db
