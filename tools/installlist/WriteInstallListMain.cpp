// write_install_list.exe: writes the uninstall list of an installed program
// into the registry and into "UnInstall.ini" of its folder, as the suite's
// installer does.
//
//   write_install_list FOLDER\ --group NAME --project NAME --title TITLE
//                      [--file PATH]... [--dir PATH]...
//
// A PATH without a drive ("profile\drafts") lies in FOLDER: the installer
// passes names, since its command lines are limited to 1,024 characters.
// Exit code 0 when every value was written, 1 otherwise, 2 on a usage error.
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/win/WideText.h"
#include "uninstaller/InstallListWriter.h"

namespace {

int Usage(const char* problem) {
    std::fprintf(stderr,
                 "write_install_list: %s\n"
                 "usage: write_install_list FOLDER\\ --group NAME --project NAME --title TITLE"
                 " [--file PATH]... [--dir PATH]...\n",
                 problem);
    return 2;
}

// A listed path: a name without a drive lies in the install folder. A path
// ending in a backslash names no file: a cut command line looks like that.
std::optional<std::string> ListedPath(const std::string& folder, const std::string& value) {
    if (value.empty() || value.back() == '\\') return std::nullopt;
    const bool hasDrive = value.size() >= 2 && value[1] == ':';
    if (hasDrive || value.front() == '\\') return value;
    return folder + value;
}

}  // namespace

int wmain(int argc, wchar_t** argv);

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return Usage("no install folder");
    const std::string folder = platform::win::Narrow(argv[1]);
    if (folder.empty() || folder.back() != '\\') return Usage("the folder must end with '\\'");

    uninstaller::InstallListContent list;
    for (int i = 2; i < argc; i += 2) {
        if (i + 1 >= argc) return Usage("an option without its value");
        const std::wstring option = argv[i];
        const std::string value = platform::win::Narrow(argv[i + 1]);
        if (option == L"--group") {
            list.groupName = value;
        } else if (option == L"--project") {
            list.projectName = value;
        } else if (option == L"--title") {
            list.windowTitle = value;
        } else if (option == L"--file" || option == L"--dir") {
            const auto path = ListedPath(folder, value);
            if (!path) return Usage("a path that names no file or folder");
            (option == L"--file" ? list.files : list.folders).push_back(*path);
        } else {
            return Usage("unknown option");
        }
    }
    if (list.projectName.empty()) return Usage("no --project");

    if (!uninstaller::WriteInstallList(folder, list)) {
        std::fprintf(stderr, "write_install_list: a value of the install list was not written\n");
        return 1;
    }
    return 0;
}
