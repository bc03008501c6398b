#include "updater/WinFiles.h"

#include <windows.h>

#include <vector>

#include "platform/win/Files.h"
#include "platform/win/IniFile.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"

namespace updater {

namespace win = platform::win;

std::optional<uint64_t> WinDownloadFiles::Size(const std::string& path) const {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(win::Widen(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool WinDownloadFiles::Append(const std::string& path, RecordView bytes) {
    const size_t slash = path.find_last_of('\\');
    if (slash != std::string::npos) win::CreateFolders(std::string_view(path).substr(0, slash));
    const win::UniqueFile file(CreateFileW(win::Widen(path).c_str(), FILE_APPEND_DATA,
                                           FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    if (bytes.empty()) return true;
    DWORD written = 0;
    return WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}

bool WinDownloadFiles::Rename(const std::string& from, const std::string& to) {
    return MoveFileExW(win::Widen(from).c_str(), win::Widen(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING) != FALSE;
}

bool WinDownloadFiles::Remove(const std::string& path) {
    return DeleteFileW(win::Widen(path).c_str()) != FALSE;
}

bool WinUsageQueueFile::Exists() const {
    return win::FileExists(m_path);
}

std::vector<std::string> WinUsageQueueFile::Sections() const {
    if (!Exists()) return {};
    const std::wstring path = win::Widen(m_path);
    // The names, each ended by a zero, the list by another; a list that does
    // not fit fills the buffer up to its size less two.
    for (DWORD chars = 1024; chars <= (1u << 24); chars *= 4) {
        std::vector<wchar_t> buffer(chars, L'\0');
        const DWORD copied = GetPrivateProfileSectionNamesW(buffer.data(), chars, path.c_str());
        if (copied + 2 >= chars) continue;
        std::vector<std::string> names;
        for (const wchar_t* name = buffer.data(); *name; name += wcslen(name) + 1)
            names.push_back(win::Narrow(name));
        return names;
    }
    return {};
}

std::optional<std::string> WinUsageQueueFile::Read(std::string_view section,
                                                   std::string_view key) const {
    // No value of the file holds a control character.
    constexpr char kMissing[] = "\x01";
    std::string value = win::ReadIniString(m_path, section, key, kMissing);
    if (value == kMissing) return std::nullopt;
    return value;
}

bool WinUsageQueueFile::Write(std::string_view section, std::string_view key,
                              std::string_view value) {
    return win::WriteIniString(m_path, section, key, value);
}

bool WinUsageQueueFile::RemoveSection(std::string_view section) {
    return WritePrivateProfileStringW(win::Widen(section).c_str(), nullptr, nullptr,
                                      win::Widen(m_path).c_str()) != FALSE;
}

bool WinUsageQueueFile::Remove() {
    return DeleteFileW(win::Widen(m_path).c_str()) != FALSE || !Exists();
}

}  // namespace updater
