#include "platform/win/Shell.h"

#include <windows.h>

#include <shellapi.h>

#include <objbase.h>
#include <string>
#include <thread>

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

void OpenLink(std::string address) noexcept {
    try {
        std::thread([address = std::move(address)]() noexcept {
            try {
                const HRESULT com =
                    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
                ShellOpen(address, "", SW_SHOWNORMAL);
                if (SUCCEEDED(com)) CoUninitialize();
            } catch (...) {
                // Nothing leaves the thread; the link simply does not open.
            }
        }).detach();
    } catch (...) {
        // No thread to be had: the link does not open.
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
