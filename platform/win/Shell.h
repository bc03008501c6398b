#pragma once
// Opening files and programs through the shell.
#include <string>
#include <string_view>

#include "platform/win/UniqueHandle.h"

namespace platform::win {

struct ShellOpenResult {
    bool accepted = false;  // the shell took the request
    UniqueHandle process;   // the started process, when the shell reports one
};

// ShellExecuteEx with verb "open" and the given show state (SW_...).
ShellOpenResult ShellOpen(std::string_view file, std::string_view parameters, int showCommand);

// Opens a link (a web address, a "mailto:" address, a file) with the
// shell's "open" verb on a short-lived thread of its own with COM set up,
// as the shell requires: a slow browser or mail program never holds the
// caller's window, and nothing of the caller waits for it. Whether the
// shell managed is not reported; a link it cannot open shows nothing.
// The thread ends with the process, so a program that ends at once after
// the call may end before the link opens.
void OpenLink(std::string address) noexcept;

// Deletes one file through the shell's file operation: no confirmation, no
// error dialog, not into the recycle bin, files only, never a wildcard.
// True if it is gone.
bool ShellDeleteFile(std::string_view path);

}  // namespace platform::win
