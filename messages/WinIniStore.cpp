#include "messages/WinIniStore.h"

#include <windows.h>

#include "platform/win/Files.h"
#include "platform/win/IniFile.h"
#include "platform/win/WideText.h"

namespace messages {

namespace win = platform::win;

bool WinIniStore::Exists() const {
    return win::FileExists(m_path);
}

void WinIniStore::Remove() {
    // The profile functions keep a cached copy of the file; flush it first,
    // or a later write would bring the deleted values back.
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, win::Widen(m_path).c_str());
    DeleteFileW(win::Widen(m_path).c_str());
}

std::string WinIniStore::Read(std::string_view section, std::string_view key) const {
    return win::ReadIniString(m_path, section, key, "");
}

void WinIniStore::Write(std::string_view section, std::string_view key, std::string_view value) {
    win::WriteIniString(m_path, section, key, value);
}

}  // namespace messages
