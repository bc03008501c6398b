#include "platform/win/KnownFolders.h"

#include <memory>
#include <vector>

#include "platform/win/WideText.h"

namespace platform::win {

namespace {
std::string WithoutTrailingBackslash(std::string path) {
    // "C:\" keeps its backslash: without it, it would name the current folder of drive C.
    while (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
}
}  // namespace

std::string WindowsFolder() {
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const UINT length = GetWindowsDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size())
            return WithoutTrailingBackslash(Narrow(std::wstring_view(buffer.data(), length)));
        buffer.resize(length + 1);
    }
    return {};
}

std::string KnownFolderPath(const KNOWNFOLDERID& id) {
    PWSTR raw = nullptr;
    const HRESULT hr = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &raw);
    const std::unique_ptr<wchar_t, decltype(&CoTaskMemFree)> owned(raw, &CoTaskMemFree);
    if (FAILED(hr) || !raw) return {};
    return WithoutTrailingBackslash(Narrow(raw));
}

std::string ExecutablePath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    while (buffer.size() <= 32768) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return Narrow(std::wstring_view(buffer.data(), length));
        buffer.resize(buffer.size() * 2);
    }
    return {};
}

std::string ExecutableFolder() {
    std::string path = ExecutablePath();
    const size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string()
                                      : WithoutTrailingBackslash(path.substr(0, slash));
}

}  // namespace platform::win
