#include "platform/win/IniFile.h"

#include <windows.h>

#include <vector>

#include "platform/text/IniInteger.h"
#include "platform/win/Files.h"
#include "platform/win/WideText.h"

namespace platform::win {

std::string ReadIniString(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view fallback) {
    const std::wstring path = Widen(file);
    const std::wstring sectionName = Widen(section);
    const std::wstring keyName = Widen(key);
    const std::wstring fallbackText = Widen(fallback);
    // The profile functions report a value that does not fit by filling the
    // buffer to its last character; grow until it fits.
    constexpr DWORD kMaxChars = 16u << 20;
    for (DWORD chars = 512; chars <= kMaxChars; chars *= 2) {
        std::vector<wchar_t> buffer(chars, L'\0');
        const DWORD copied =
            GetPrivateProfileStringW(sectionName.c_str(), keyName.c_str(), fallbackText.c_str(),
                                     buffer.data(), chars, path.c_str());
        if (copied + 1 < chars) return Narrow(std::wstring_view(buffer.data(), copied));
    }
    return std::string(fallback);
}

int32_t ReadIniInteger(std::string_view file, std::string_view section, std::string_view key,
                       int32_t fallback) {
    const std::string text = ReadIniString(file, section, key, "");
    return text::ParseIniInteger(text).value_or(fallback);
}

bool WriteIniString(std::string_view file, std::string_view section, std::string_view key,
                    std::string_view value) {
    return WritePrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(),
                                      Widen(value).c_str(), Widen(file).c_str()) != FALSE;
}

bool WriteIniInteger(std::string_view file, std::string_view section, std::string_view key,
                     int32_t value) {
    return WriteIniString(file, section, key, std::to_string(value));
}

bool IniFile::Exists() const {
    return FileExists(m_path);
}

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const {
    // The profile functions tell a missing value only by returning the
    // fallback: a value that equals one fallback cannot equal the other.
    constexpr char kMissing[] = "\x01";
    constexpr char kStillMissing[] = "\x02";
    std::string value = ReadIniString(m_path, section, key, kMissing);
    if (value == kMissing && ReadIniString(m_path, section, key, kStillMissing) == kStillMissing)
        return std::nullopt;
    return value;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    return ReadIniString(m_path, section, key, fallback);
}

std::vector<std::string> IniFile::Sections() const {
    if (!Exists()) return {};
    const std::wstring path = Widen(m_path);
    // The names, each ended by a zero, the list by another; a list that does
    // not fit fills the buffer up to its size less two.
    for (DWORD chars = 1024; chars <= (1u << 24); chars *= 4) {
        std::vector<wchar_t> buffer(chars, L'\0');
        const DWORD copied = GetPrivateProfileSectionNamesW(buffer.data(), chars, path.c_str());
        if (copied + 2 >= chars) continue;
        std::vector<std::string> names;
        for (const wchar_t* name = buffer.data(); *name; name += wcslen(name) + 1)
            names.push_back(Narrow(name));
        return names;
    }
    return {};
}

bool IniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
    return WriteIniString(m_path, section, key, value);
}

bool IniFile::RemoveSection(std::string_view section) {
    const bool removed = WritePrivateProfileStringW(Widen(section).c_str(), nullptr, nullptr,
                                                    Widen(m_path).c_str()) != FALSE;
    FlushCache();
    return removed;
}

bool IniFile::Remove() {
    FlushCache();
    return DeleteFileW(Widen(m_path).c_str()) != FALSE || !Exists();
}

void IniFile::FlushCache() const {
    // All three null: the documented request to flush the cached copy.
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, Widen(m_path).c_str());
}

}  // namespace platform::win
