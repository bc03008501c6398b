#pragma once
// Writing an install list the way the suite's installer does: the raw-bytes
// registry values and the same values in "UnInstall.ini". The staged
// install of the build and the tests use it.
#include <string>
#include <vector>

namespace uninstaller {

struct InstallListContent {
    std::string groupName;    // start-menu group
    std::string projectName;  // program name
    std::string windowTitle;  // title of the program's main window
    std::vector<std::string> files;
    std::vector<std::string> folders;
};

// Writes every value into the registry under the project name and into
// `ownFolder` + "UnInstall.ini" (ownFolder ends with a backslash). False
// when a value could not be written or a text has characters code page 950
// cannot hold.
bool WriteInstallList(const std::string& ownFolder, const InstallListContent& content);

}  // namespace uninstaller
