/*
 * Writes each install-list value twice: as zero-terminated code-page-950 bytes in a registry value
 * under the program's install key, and as the hexadecimal form of those bytes in the list file.
 * These are the forms ListValueText and DecodeStreamValue read back. The SYS names are written
 * first, then each count before its entries, which are numbered from 1.
 */
#include "uninstaller/InstallListWriter.h"

#include "platform/text/Big5.h"
#include "platform/win/Files.h"
#include "platform/win/IniFile.h"
#include "platform/win/Registry.h"
#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"
#include "uninstaller/InstallList.h"
#include "uninstaller/InstallListRules.h"

namespace uninstaller {

namespace win = platform::win;

bool WriteInstallList(const std::string& ownFolder, const InstallListContent& content) {
    const std::string listPath = win::JoinPath(ownFolder, suite::kUninstallListFile);
    bool ok = true;
    auto put = [&](const char* section, const std::string& name, const std::string& text) {
        const auto big5 = platform::text::ToBig5(text);
        // A text that cannot be fully converted is written nowhere, neither to the registry nor to
        // the file, and the whole result becomes false.
        if (!big5.Complete()) {
            ok = false;
            return;
        }
        const std::string bytes = big5.Bytes + std::string(1, '\0');
        const auto key = win::RegistryKey::Create(
            HKEY_LOCAL_MACHINE, InstallKeyPath(content.projectName) + "\\" + section,
            KEY_SET_VALUE | suite::kSuiteRegistryView);
        // `&& ok` stands last so that each write is still attempted after an earlier failure.
        ok = key && key->WriteBinary(name, bytes) && ok;
        ok = win::WriteIniString(listPath, section, name, EncodeStreamValue(bytes)) && ok;
    };
    put(kSectionSys, "GROUPNAME", content.groupName);
    put(kSectionSys, "PROJECTNAME", content.projectName);
    put(kSectionSys, "PRGCNAME", content.windowTitle);
    put(kSectionFiles, "FILENAMECOUNT", std::to_string(content.files.size()));
    for (size_t i = 0; i < content.files.size(); ++i)
        put(kSectionFiles, "FILENAME" + std::to_string(i + 1), content.files[i]);
    put(kSectionDirs, "DIRCOUNT", std::to_string(content.folders.size()));
    for (size_t i = 0; i < content.folders.size(); ++i)
        put(kSectionDirs, "DIR" + std::to_string(i + 1), content.folders[i]);
    return ok;
}

}  // namespace uninstaller
