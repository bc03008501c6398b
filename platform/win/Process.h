#pragma once
// Starting a program directly (not through the shell) and keeping its
// process.
#include <windows.h>

#include <string>

#include "platform/win/UniqueHandle.h"

namespace platform::win {

struct StartedProcess {
    UniqueHandle process;  // empty when the program could not be started
    DWORD id = 0;
};

// Runs `program` (UTF-16 path) with the command line `"program"` followed by
// `arguments` as given, in `currentFolder` (empty: this process's).
StartedProcess StartProcess(const std::wstring& program, const std::wstring& arguments,
                            const std::wstring& currentFolder = {});

}  // namespace platform::win
