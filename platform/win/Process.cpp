#include "platform/win/Process.h"

namespace platform::win {

StartedProcess StartProcess(const std::wstring& program, const std::wstring& arguments,
                            const std::wstring& currentFolder) {
    // CreateProcess may write into the command line, so it gets a copy.
    std::wstring commandLine = L"\"" + program + L"\"" + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    StartedProcess started;
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        currentFolder.empty() ? nullptr : currentFolder.c_str(), &startup, &info))
        return started;
    const UniqueHandle thread(info.hThread);
    started.process.Reset(info.hProcess);
    started.id = info.dwProcessId;
    return started;
}

}  // namespace platform::win
