#pragma once
// Opening files and programs through the shell.
#include <string_view>

#include "platform/win/UniqueHandle.h"

namespace platform::win {

struct ShellOpenResult {
    bool accepted = false;  // the shell took the request
    UniqueHandle process;   // the started process, when the shell reports one
};

// ShellExecuteEx with verb "open" and the given show state (SW_...).
ShellOpenResult ShellOpen(std::string_view file, std::string_view parameters, int showCommand);

// Deletes one file through the shell's file operation: no confirmation, no
// error dialog, not into the recycle bin, files only, never a wildcard.
// True if it is gone.
bool ShellDeleteFile(std::string_view path);

}  // namespace platform::win
