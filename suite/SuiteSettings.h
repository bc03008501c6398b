#pragma once
// Suite settings: each value lives in the registry under HKEY_LOCAL_MACHINE
// and, as a fallback, in two suite INI files. Readers take the first store
// that has the value; nothing here creates a key or a file, and nothing is
// ever reported: a missing or unreadable store simply counts as absent.
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace suite {

// The suite's keys live in the 32-bit view of the registry, where the
// suite's installer and its 32-bit sibling products keep them; on 32-bit
// Windows the flag changes nothing.
inline constexpr REGSAM kSuiteRegistryView = KEY_WOW64_32KEY;

// The first non-empty value of: the registry value, [section] valueName of
// SuiteIniInWindows(), the same of SuiteIniInProgramFiles(); else "".
std::string ReadSuiteString(std::string_view keyPath, std::string_view section,
                            std::string_view valueName);

// The same search for an integer (a REG_DWORD in the registry); a store
// whose value is missing or equals ABSENT_INTEGER passes to the next one.
// ABSENT_INTEGER when none has it.
int32_t ReadSuiteInteger(std::string_view keyPath, std::string_view section,
                         std::string_view valueName);

// Writes the value into each of the three stores that already exists.
void WriteSuiteInteger(std::string_view keyPath, std::string_view section,
                       std::string_view valueName, int32_t value);

// "<Windows folder>\Orvana.ini".
std::string SuiteIniInWindows();
// "<ProgramFilesFolder()>\Velkor\Orvana\Common\Orvana.ini".
std::string SuiteIniInProgramFiles();

// The publisher whose signature an installer must carry (kValuePublisher),
// kDefaultInstallerPublisher when no store has it. Only the machine's
// administrators can write either store.
std::string ReadInstallerPublisher();

// The shell's Program Files folder of the suite, without a trailing
// backslash. Like the registry view above, it is the folder 32-bit programs
// see ("Program Files (x86)" on 64-bit Windows), where the suite's shared
// files are installed.
std::string ProgramFilesFolder();

// False at once when no file exists at `filePath`; otherwise asks the shell
// to open it with `parameters` and reports whether the shell accepted.
bool LaunchIfPresent(std::string_view filePath, std::string_view parameters);

}  // namespace suite
