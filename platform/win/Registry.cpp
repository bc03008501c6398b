#include "platform/win/Registry.h"

#include <algorithm>
#include <vector>

#include "platform/win/WideText.h"

namespace platform::win {

std::wstring RegistrySubKey(std::string_view path) {
    while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
    return Widen(path);
}

std::optional<RegistryKey> RegistryKey::Open(HKEY root, std::string_view path, REGSAM access) {
    UniqueRegKey key;
    if (RegOpenKeyExW(root, RegistrySubKey(path).c_str(), 0, access, key.Put()) != ERROR_SUCCESS)
        return std::nullopt;
    return RegistryKey(std::move(key));
}

std::optional<RegistryKey> RegistryKey::Create(HKEY root, std::string_view path, REGSAM access) {
    UniqueRegKey key;
    if (RegCreateKeyExW(root, RegistrySubKey(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        access, nullptr, key.Put(), nullptr) != ERROR_SUCCESS)
        return std::nullopt;
    return RegistryKey(std::move(key));
}

std::optional<std::string> RegistryKey::ReadString(std::string_view name) const {
    const std::wstring valueName = Widen(name);
    // The value may grow between asking its size and reading it; ask again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD type = 0;
        DWORD bytes = 0;
        if (RegQueryValueExW(Get(), valueName.c_str(), nullptr, &type, nullptr, &bytes) !=
            ERROR_SUCCESS)
            return std::nullopt;
        if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
        std::vector<wchar_t> buffer((bytes + 1) / sizeof(wchar_t) + 1, L'\0');
        DWORD capacity = static_cast<DWORD>((buffer.size() - 1) * sizeof(wchar_t));
        const LONG rc = RegQueryValueExW(Get(), valueName.c_str(), nullptr, &type,
                                         reinterpret_cast<BYTE*>(buffer.data()), &capacity);
        if (rc == ERROR_MORE_DATA) continue;
        if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
        // Stored strings need not be terminated, and may carry several zeros.
        std::wstring_view text(buffer.data(), capacity / sizeof(wchar_t));
        const size_t end = text.find(L'\0');
        if (end != std::wstring_view::npos) text = text.substr(0, end);
        return Narrow(text);
    }
    return std::nullopt;
}

std::optional<uint32_t> RegistryKey::ReadDword(std::string_view name) const {
    DWORD type = 0;
    DWORD value = 0;
    DWORD bytes = sizeof(value);
    if (RegQueryValueExW(Get(), Widen(name).c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(&value), &bytes) != ERROR_SUCCESS ||
        type != REG_DWORD || bytes != sizeof(value))
        return std::nullopt;
    return value;
}

std::optional<std::string> RegistryKey::ReadBinary(std::string_view name, size_t limit) const {
    const std::wstring valueName = Widen(name);
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD type = 0;
        DWORD bytes = 0;
        if (RegQueryValueExW(Get(), valueName.c_str(), nullptr, &type, nullptr, &bytes) !=
            ERROR_SUCCESS)
            return std::nullopt;
        if (type != REG_BINARY && type != REG_NONE) return std::nullopt;
        std::string data(bytes, '\0');
        DWORD read = bytes;
        const LONG rc = RegQueryValueExW(Get(), valueName.c_str(), nullptr, &type,
                                         reinterpret_cast<BYTE*>(data.data()), &read);
        if (rc == ERROR_MORE_DATA) continue;
        if (rc != ERROR_SUCCESS || (type != REG_BINARY && type != REG_NONE)) return std::nullopt;
        data.resize(std::min<size_t>(read, limit));
        return data;
    }
    return std::nullopt;
}

bool RegistryKey::WriteString(std::string_view name, std::string_view value) const {
    const std::wstring text = Widen(value);
    const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(Get(), Widen(name).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()), bytes) == ERROR_SUCCESS;
}

bool RegistryKey::WriteDword(std::string_view name, uint32_t value) const {
    const DWORD data = value;
    return RegSetValueExW(Get(), Widen(name).c_str(), 0, REG_DWORD,
                          reinterpret_cast<const BYTE*>(&data), sizeof(data)) == ERROR_SUCCESS;
}

bool RegistryKey::WriteBinary(std::string_view name, std::string_view bytes) const {
    return RegSetValueExW(Get(), Widen(name).c_str(), 0, REG_BINARY,
                          reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
}

bool RegistryKey::DeleteValue(std::string_view name) const {
    const LONG rc = RegDeleteValueW(Get(), Widen(name).c_str());
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

bool DeleteRegistryTree(HKEY root, std::string_view path, REGSAM view) {
    const std::wstring subKey = RegistrySubKey(path);
    {
        UniqueRegKey key;
        const LONG rc = RegOpenKeyExW(
            root, subKey.c_str(), 0,
            DELETE | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE | KEY_SET_VALUE | view, key.Put());
        if (rc == ERROR_FILE_NOT_FOUND) return true;
        if (rc != ERROR_SUCCESS) return false;
        if (RegDeleteTreeW(key.Get(), nullptr) != ERROR_SUCCESS) return false;
    }
    const LONG rc = RegDeleteKeyExW(root, subKey.c_str(), view, 0);
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

}  // namespace platform::win
