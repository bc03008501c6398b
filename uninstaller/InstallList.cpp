/*
 * Looks up a program's install-list values, first as binary data in a registry key under
 * HKEY_LOCAL_MACHINE and, when that key or value is absent, as a string in the list file inside
 * the owning folder. Both sources pass through FromRawBytes, which converts the text from Big5 and
 * marks the value present.
 */
#include "uninstaller/InstallList.h"

#include "platform/text/Big5.h"
#include "platform/win/Files.h"
#include "platform/win/IniFile.h"
#include "platform/win/Registry.h"
#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"
#include "uninstaller/InstallListRules.h"

namespace uninstaller {

namespace win = platform::win;

namespace {

ListValue FromRawBytes(std::string_view bytes) {
    return ListValue{ListValue::State::Present, platform::text::FromBig5(ListValueText(bytes))};
}

}  // namespace

std::string InstallKeyPath(std::string_view programName) {
    return std::string(kInstallKeyRoot) + std::string(programName);
}

InstallList::InstallList(std::string ownFolder)
    : m_ownFolder(std::move(ownFolder)),
      m_listPath(win::JoinPath(m_ownFolder, suite::kUninstallListFile)) {}

bool InstallList::Exists(std::string_view programName) const {
    // Either source is enough, and the file check does not depend on programName.
    return win::RegistryKey::Open(HKEY_LOCAL_MACHINE, InstallKeyPath(programName),
                                  KEY_QUERY_VALUE | suite::kSuiteRegistryView)
               .has_value() ||
           win::FileExists(m_listPath);
}

ListValue InstallList::Read(std::string_view programName, std::string_view section,
                            std::string_view valueName) const {
    const std::string keyPath = InstallKeyPath(programName) + "\\" + std::string(section);
    if (const auto key = win::RegistryKey::Open(HKEY_LOCAL_MACHINE, keyPath,
                                                KEY_QUERY_VALUE | suite::kSuiteRegistryView)) {
        if (const auto bytes = key->ReadBinary(valueName, kListValueLimit))
            return FromRawBytes(*bytes);
    }
    // A registry miss falls through to the file; no file or an empty string gives a default
    // ListValue, while a string that DecodeStreamValue rejects is reported as Damaged rather than
    // missing.
    if (!win::FileExists(m_listPath)) return {};
    const std::string hex = win::ReadIniString(m_listPath, section, valueName, "");
    if (hex.empty()) return {};
    const auto bytes = DecodeStreamValue(hex);
    if (!bytes) return ListValue{ListValue::State::Damaged, {}};
    return FromRawBytes(*bytes);
}

}  // namespace uninstaller
