#include "platform/win/Shell.h"

#include <windows.h>

#include <shellapi.h>

#include <objbase.h>
#include <optional>
#include <string>
#include <thread>

#include "platform/text/WebAddress.h"
#include "platform/win/WideText.h"

namespace platform::win {

ShellOpenResult ShellOpen(std::string_view file, std::string_view parameters, int showCommand) {
    const std::wstring fileName = Widen(file);
    const std::wstring arguments = Widen(parameters);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = fileName.c_str();
    info.lpParameters = arguments.empty() ? nullptr : arguments.c_str();
    info.nShow = showCommand;
    ShellOpenResult result;
    result.accepted = ShellExecuteExW(&info) != FALSE;
    result.process.Reset(info.hProcess);
    return result;
}

namespace {

// The file of kLinkLogVariable, or "" when the environment names none.
std::wstring LinkLogFile() {
    const DWORD size = GetEnvironmentVariableW(kLinkLogVariable, nullptr, 0);
    if (size <= 1) return {};
    std::wstring path(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(kLinkLogVariable, path.data(), size);
    path.resize(length < size ? length : 0);
    return path;
}

void AppendLine(const std::wstring& file, const std::string& line) {
    // Appends are whole writes: lines of links opened at once never mix.
    const UniqueHandle log(CreateFileW(file.c_str(), FILE_APPEND_DATA,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!log) return;
    const std::string bytes = line + "\r\n";
    DWORD written = 0;
    WriteFile(log.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

bool OpenLink(std::string_view text) noexcept {
    try {
        std::optional<std::string> address = platform::text::SafeWebAddress(text);
        if (!address) return false;
        std::thread([address = std::move(*address)]() noexcept {
            try {
                if (const std::wstring log = LinkLogFile(); !log.empty()) {
                    AppendLine(log, address);
                    return;
                }
                const HRESULT com =
                    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
                ShellOpen(address, "", SW_SHOWNORMAL);
                if (SUCCEEDED(com)) CoUninitialize();
            } catch (...) {
                // Nothing leaves the thread; the address simply does not open.
            }
        }).detach();
        return true;
    } catch (...) {
        // No thread to be had: the address does not open.
        return false;
    }
}

bool ShellDeleteFile(std::string_view path) {
    // The shell's list of names ends with an empty name: two zeros.
    // The shell would expand wildcards: this deletes one named file only.
    if (path.empty() || path.find_first_of("*?") != std::string_view::npos) return false;
    std::wstring from = Widen(path);
    from.push_back(L'\0');
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_NOCONFIRMATION | FOF_FILESONLY | FOF_SILENT | FOF_NOERRORUI;
    return SHFileOperationW(&operation) == 0 && !operation.fAnyOperationsAborted &&
           GetFileAttributesW(from.c_str()) == INVALID_FILE_ATTRIBUTES;
}

}  // namespace platform::win
