#pragma once
// Registry keys as owned objects. Paths may start with a backslash
// ("\SOFTWARE\..."): it means "from the root", which the Win32 calls do not
// accept, so it is stripped. Values are UTF-8 on our side.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/UniqueHandle.h"

namespace platform::win {

class RegistryKey {
public:
    // `access` may carry a view flag (KEY_WOW64_32KEY / KEY_WOW64_64KEY).
    // Open never creates; Create opens or creates.
    static std::optional<RegistryKey> Open(HKEY root, std::string_view path, REGSAM access);
    static std::optional<RegistryKey> Create(HKEY root, std::string_view path, REGSAM access);

    // REG_SZ or REG_EXPAND_SZ (unexpanded); any other type counts as absent.
    std::optional<std::string> ReadString(std::string_view name) const;
    // REG_DWORD only; any other type counts as absent.
    std::optional<uint32_t> ReadDword(std::string_view name) const;
    // The raw bytes of a REG_BINARY (or untyped REG_NONE) value, at most
    // `limit` of them; any other type counts as absent.
    std::optional<std::string> ReadBinary(std::string_view name, size_t limit) const;

    bool WriteString(std::string_view name, std::string_view value) const;
    bool WriteDword(std::string_view name, uint32_t value) const;
    bool WriteBinary(std::string_view name, std::string_view bytes) const;
    bool DeleteValue(std::string_view name) const;

    HKEY Get() const noexcept { return m_key.Get(); }

private:
    explicit RegistryKey(UniqueRegKey key) noexcept : m_key(std::move(key)) {}
    UniqueRegKey m_key;
};

// Deletes a key with all its values and sub-keys. `view` is 0,
// KEY_WOW64_32KEY or KEY_WOW64_64KEY. True if the key is gone afterwards.
bool DeleteRegistryTree(HKEY root, std::string_view path, REGSAM view);

// "\SOFTWARE\X" -> L"SOFTWARE\X".
std::wstring RegistrySubKey(std::string_view path);

}  // namespace platform::win
