#pragma once
// INI files through the system's profile functions: single values by path,
// and IniFile, one file its owner reads, changes and deletes. Paths,
// sections, keys and values are UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win {

// The value, or `fallback` when the file, section or key is missing.
// Values of any length are read whole.
std::string ReadIniString(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view fallback);

// A decimal integer ("-12", "+7") or hexadecimal one ("0x1F", "$1F") in the
// 32-bit range; anything else, or a missing value, gives `fallback`.
int32_t ReadIniInteger(std::string_view file, std::string_view section, std::string_view key,
                       int32_t fallback);

// Creates the file, section or key as needed. False if the system refused.
bool WriteIniString(std::string_view file, std::string_view section, std::string_view key,
                    std::string_view value);
bool WriteIniInteger(std::string_view file, std::string_view section, std::string_view key,
                     int32_t value);

// The integer syntax ReadIniInteger accepts: platform/text/IniInteger.h.

// One INI file. The profile functions may keep a cached copy of the file
// last used, which the documented call with only the file name flushes.
// Removing is where a stale copy would do harm: RemoveSection flushes after
// removing and Remove flushes before deleting, so a later write starts from
// what is on disk instead of bringing deleted values back from the copy.
// Plain writes are not flushed one by one: the system writes them through,
// and a channel file of 70 entries is hundreds of writes. (Wine re-reads
// the file on every call; the flush is for systems that keep the copy, as
// the functions' documentation allows.)
class IniFile {
public:
    explicit IniFile(std::string path) : m_path(std::move(path)) {}
    const std::string& Path() const { return m_path; }

    bool Exists() const;
    // Nothing when the file, section or key is missing; an empty value is "".
    std::optional<std::string> Read(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    // The section names in the order of the file; none when it is missing.
    std::vector<std::string> Sections() const;

    // Creates the file, section or key as needed. False if the system refused.
    bool Write(std::string_view section, std::string_view key, std::string_view value);
    // The section with all its keys. False if the system refused.
    bool RemoveSection(std::string_view section);
    // Deletes the file. True when it is gone afterwards.
    bool Remove();

private:
    void FlushCache() const;

    std::string m_path;
};

}  // namespace platform::win
