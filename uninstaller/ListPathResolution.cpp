#include "uninstaller/ListPathResolution.h"

#include <windows.h>

#include <vector>

#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"

namespace uninstaller {

namespace win = platform::win;

namespace {

// A W call that fills a buffer and returns the length it needs when the
// buffer is too small (GetFullPathNameW, GetFinalPathNameByHandleW).
template <typename Call>
std::wstring GrowingBuffer(Call call) {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const DWORD length = call(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return std::wstring(buffer.data(), length);
        buffer.resize(length + 1);
    }
    return {};
}

}  // namespace

ResolvedListPath ResolveListPath(const std::string& path) {
    ResolvedListPath resolved;
    const std::wstring full = GrowingBuffer([&](wchar_t* buffer, DWORD size) {
        return GetFullPathNameW(win::Widen(path).c_str(), size, buffer, nullptr);
    });
    if (full.empty()) return resolved;
    // Attributes only, sharing everything: the check never stands in the
    // way of the deletion. A link of the entry's own is opened, not followed.
    const win::UniqueFile entry(
        CreateFileW(full.c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!entry) return resolved;
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(entry.Get(), &information)) return resolved;
    resolved.exists = true;
    resolved.isLink = (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    resolved.finalPath = win::Narrow(GrowingBuffer([&](wchar_t* buffer, DWORD size) {
        return GetFinalPathNameByHandleW(entry.Get(), buffer, size,
                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }));
    return resolved;
}

ProtectedPaths WithFinalForms(ProtectedPaths folders) {
    for (std::vector<std::string>* list : {&folders.exact, &folders.trees}) {
        const size_t count = list->size();
        for (size_t i = 0; i < count; ++i) {
            const ResolvedListPath resolved = ResolveListPath((*list)[i]);
            if (!resolved.exists) continue;
            if (std::optional<std::string> final = DrivePathOfFinalPath(resolved.finalPath))
                list->push_back(std::move(*final));
        }
    }
    return folders;
}

}  // namespace uninstaller
