/*
 * Reads suite values from a key under HKEY_LOCAL_MACHINE first, then from the Windows-folder INI,
 * then from the Program Files INI, and stops at the first that yields one. Writes go to the key
 * and to every INI file that exists. ForEachExistingSuiteIni drives the INI pass, and its visitor
 * returns true to end the search. Each public function catches all exceptions and returns an empty
 * or absent result instead.
 */
#include "suite/SuiteSettings.h"

#include "platform/win/Files.h"
#include "platform/win/IniFile.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/Registry.h"
#include "platform/win/Shell.h"
#include "suite/SuiteConstants.h"

namespace suite {

namespace win = platform::win;

namespace {

// Every open adds kSuiteRegistryView, so reads and writes reach the same registry view. An empty
// optional means the key could not be opened.
std::optional<win::RegistryKey> OpenSuiteKey(std::string_view keyPath, REGSAM access) {
    return win::RegistryKey::Open(HKEY_LOCAL_MACHINE, keyPath, access | kSuiteRegistryView);
}

// The suite INI files in search order, skipping those that do not exist.
template <typename Visit>
bool ForEachExistingSuiteIni(Visit visit) {
    for (const std::string& file : {SuiteIniInWindows(), SuiteIniInProgramFiles()}) {
        // A path left empty because its folder is unknown is skipped before FileExists is asked.
        if (!file.empty() && win::FileExists(file) && visit(file)) return true;
    }
    return false;
}

}  // namespace

std::string SuiteIniInWindows() {
    const std::string windows = win::WindowsFolder();
    return windows.empty() ? std::string() : win::JoinPath(windows, kSuiteIniName);
}

std::string SuiteIniInProgramFiles() {
    const std::string programFiles = ProgramFilesFolder();
    return programFiles.empty() ? std::string() : programFiles + kSuiteIniProgramFilesTail;
}

std::string ProgramFilesFolder() {
    // An exception from the folder lookup yields an empty path, which SuiteIniInProgramFiles
    // passes on as empty.
    try {
        return win::KnownFolderPath(FOLDERID_ProgramFilesX86);
    } catch (...) {
        return {};
    }
}

std::string ReadSuiteString(std::string_view keyPath, std::string_view section,
                            std::string_view valueName) {
    try {
        std::string result;
        if (const auto key = OpenSuiteKey(keyPath, KEY_QUERY_VALUE))
            result = key->ReadString(valueName).value_or(std::string());
        // A registry value that is missing or empty counts as absent, so the INI files are
        // searched.
        if (result.empty()) {
            ForEachExistingSuiteIni([&](const std::string& file) {
                // Each read overwrites result, so it ends as the first file's non-empty value, or
                // "" when no file has one.
                result = win::ReadIniString(file, section, valueName, "");
                return !result.empty();
            });
        }
        return result;
    } catch (...) {
        return {};
    }
}

int32_t ReadSuiteInteger(std::string_view keyPath, std::string_view section,
                         std::string_view valueName) {
    try {
        int32_t result = ABSENT_INTEGER;
        if (const auto key = OpenSuiteKey(keyPath, KEY_QUERY_VALUE)) {
            // The DWORD is read as signed: 0xFFFFFFFF gives -1, while 0xFFFF8001 gives
            // ABSENT_INTEGER and so falls through to the INI files.
            if (const auto value = key->ReadDword(valueName)) result = static_cast<int32_t>(*value);
        }
        if (result == ABSENT_INTEGER) {
            ForEachExistingSuiteIni([&](const std::string& file) {
                result = win::ReadIniInteger(file, section, valueName, ABSENT_INTEGER);
                return result != ABSENT_INTEGER;
            });
        }
        return result;
    } catch (...) {
        return ABSENT_INTEGER;
    }
}

void WriteSuiteInteger(std::string_view keyPath, std::string_view section,
                       std::string_view valueName, int32_t value) {
    try {
        if (const auto key = OpenSuiteKey(keyPath, KEY_SET_VALUE))
            key->WriteDword(valueName, static_cast<uint32_t>(value));
        // This runs even when the key could not be opened, so the INI files are written regardless
        // of the registry.
        ForEachExistingSuiteIni([&](const std::string& file) {
            win::WriteIniInteger(file, section, valueName, value);
            return false;  // every existing file gets the value
        });
    } catch (...) {
    }
}

std::string ReadInstallerPublisher() {
    const std::string publisher =
        ReadSuiteString(kRegCommonUpdate, kIniCommonUpdate, kValuePublisher);
    // The default applies when every store lacks the value or holds it empty.
    return publisher.empty() ? kDefaultInstallerPublisher : publisher;
}

bool LaunchIfPresent(std::string_view filePath, std::string_view parameters) {
    try {
        if (!win::FileExists(filePath)) return false;
        // The process handle the shell hands back is closed when the result
        // goes out of scope; nobody waits for the started program.
        return win::ShellOpen(filePath, parameters, SW_SHOWDEFAULT).accepted;
    } catch (...) {
        return false;
    }
}

}  // namespace suite
