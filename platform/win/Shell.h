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

// Opens a web or mail address that may come from data (a channel, a note,
// a memo): only what platform::text::SafeWebAddress accepts is opened, as
// the address it gives ("www." addresses as "http://"); a path, a share, a
// program or any other scheme is not, so no caller can open one. The shell's
// "open" verb runs on a short-lived thread of its own with COM set up, as
// the shell requires: a slow browser or mail program never holds the
// caller's window, and nothing of the caller waits for it. True when the
// address was accepted; whether the shell managed is not reported, and an
// address it cannot open shows nothing. The thread ends with the process,
// so a program that ends at once after the call may end before the
// address opens.
//
// Tests: when the environment names a file in kLinkLogVariable, the
// address is appended to it as a UTF-8 line (on that thread) instead of
// going to the shell, so a test of a real program sees what a click opens
// without starting a browser.
bool OpenLink(std::string_view text) noexcept;
inline constexpr wchar_t kLinkLogVariable[] = L"ORVANA_TEST_LINK_LOG";

// Deletes one file through the shell's file operation: no confirmation, no
// error dialog, not into the recycle bin, files only, never a wildcard.
// True if it is gone.
bool ShellDeleteFile(std::string_view path);

}  // namespace platform::win
