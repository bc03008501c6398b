#include "platform/win/Shell.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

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

}  // namespace platform::win
