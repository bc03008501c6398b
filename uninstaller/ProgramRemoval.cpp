/*
 * Carries out the removal of one installed program from its install list. RemoveProgram first
 * checks that HKEY_LOCAL_MACHINE can be changed and that the program's window is closed. It then
 * copies the folder remover's list out and deletes the listed files before the listed folders, so
 * that folders can be empty. After that it clears the registry keys, INI sections, desktop
 * shortcut and start-menu group, and deletes the list file last. RequireText and RequireCount
 * throw ListDamage on a damaged value; RemoveProgram catches it, and the steps already done stay
 * done.
 */
#include "uninstaller/ProgramRemoval.h"

#include <windows.h>

#include <shlobj.h>

#include <algorithm>

#include "platform/win/Files.h"
#include "platform/win/IniFile.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/Registry.h"
#include "platform/win/Shell.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"
#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"
#include "uninstaller/InstallListRules.h"
#include "uninstaller/ListPathResolution.h"

namespace uninstaller {

namespace win = platform::win;

namespace {

// Every registry access carries this view flag, so all of them see the same keys.
constexpr REGSAM kView = suite::kSuiteRegistryView;

// A damaged value ends the removal where it stands.
struct ListDamage {
    std::string valueName;
};

std::string RequireText(const InstallList& list, const ProgramNames& names,
                        std::string_view section, const std::string& valueName) {
    const ListValue value = list.Read(names.projectName, section, valueName);
    // An absent entry comes back as empty text, which RemovableFinalPath refuses, so it is skipped
    // rather than ending the removal.
    if (value.Damaged()) throw ListDamage{valueName};
    return value.text;
}

int RequireCount(const InstallList& list, const ProgramNames& names, std::string_view section,
                 const std::string& valueName) {
    const ListValue value = list.Read(names.projectName, section, valueName);
    // Absent means no entries. A damaged value, or a present value that is not 0..kListCountLimit
    // in digits (such as "12a"), ends the removal.
    if (value.state == ListValue::State::Absent) return 0;
    const auto count = value.Present() ? ParseListCount(value.text) : std::nullopt;
    if (!count) throw ListDamage{valueName};
    return *count;
}

// Creating and deleting a key of our own under HKEY_LOCAL_MACHINE tells
// whether this user may change what the removal changes.
bool MayChangeMachineRegistry() {
    if (!win::RegistryKey::Create(HKEY_LOCAL_MACHINE, suite::kRegMakerTest, KEY_ALL_ACCESS | kView))
        return false;
    // Failing to delete the test key again also counts as no permission.
    return win::DeleteRegistryTree(HKEY_LOCAL_MACHINE, suite::kRegMakerTest, kView);
}

bool ProgramWindowIsOpen(const std::string& windowTitle) {
    // Without a title there is nothing to look for: an empty title would
    // match any untitled window.
    return !windowTitle.empty() && FindWindowW(nullptr, win::Widen(windowTitle).c_str()) != nullptr;
}

void HandOverFolderRemover(const InstallList& list) {
    const std::string source = win::JoinPath(list.OwnFolder(), suite::kFoldsweepListFile);
    if (!win::FileExists(source)) return;
    const std::string target = suite::kFoldsweepCopyPath;
    // The target's parent folders are created first, and an existing copy is overwritten (FALSE).
    win::CreateFolders(target.substr(0, target.find_last_of('\\')));
    CopyFileW(win::Widen(source).c_str(), win::Widen(target).c_str(), FALSE);
}

void RemoveListedFiles(const InstallList& list, const ProgramNames& names,
                       const ProtectedPaths& protectedFolders) {
    const int count = RequireCount(list, names, kSectionFiles, "FILENAMECOUNT");
    for (int n = 1; n <= count; ++n) {
        const std::string path =
            RequireText(list, names, kSectionFiles, "FILENAME" + std::to_string(n));
        // The running uninstaller deletes itself as it ends.
        if (IsUninstallerFile(path)) continue;
        // Decided and deleted in its final form: a link in its folders or
        // another name of a folder cannot lead the deletion elsewhere.
        const std::optional<std::string> final =
            RemovableFinalPath(path, ResolveListPath(path), protectedFolders);
        // The check is repeated on the final form, so another name that resolves to the
        // uninstaller cannot delete it either.
        if (!final || IsUninstallerFile(*final)) continue;
        if (win::FileExists(*final)) win::ShellDeleteFile(*final);
    }
}

void RemoveListedFolders(const InstallList& list, const ProgramNames& names,
                         const ProtectedPaths& protectedFolders) {
    const int count = RequireCount(list, names, kSectionDirs, "DIRCOUNT");
    const ResolvedListPath ownFolder = ResolveListPath(list.OwnFolder());
    // The own folder's final form, when it lies on a drive, catches an entry that reaches it under
    // another name.
    const std::optional<std::string> ownFinal = DrivePathOfFinalPath(ownFolder.finalPath);
    std::vector<std::string> folders;
    for (int n = 1; n <= count; ++n) {
        const std::string path = RequireText(list, names, kSectionDirs, "DIR" + std::to_string(n));
        // The own folder is left to the folder remover, under any of its names.
        if (SameFolder(path, list.OwnFolder())) continue;
        std::optional<std::string> final =
            RemovableFinalPath(path, ResolveListPath(path), protectedFolders);
        if (!final || (ownFinal && SameFolder(*final, *ownFinal))) continue;
        folders.push_back(std::move(*final));
    }
    // Deeper folders first, so that a parent emptied by its children goes too.
    std::stable_sort(
        folders.begin(), folders.end(),
        [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    // After the sort, "C:\A\B" (6 characters) comes before "C:\A" (4), and equal lengths keep list
    // order. RemoveDirectoryW removes only empty folders, so a folder still holding unlisted files
    // stays.
    for (const std::string& folder : folders)
        if (win::FolderExists(folder)) RemoveDirectoryW(win::Widen(folder).c_str());
}

void RemoveRegistryAndSettings(const ProgramNames& names) {
    const std::string installKey = InstallKeyPath(names.projectName);
    // Each key is opened first so that a missing key is skipped; when it exists, it is removed
    // with its subkeys.
    if (win::RegistryKey::Open(HKEY_LOCAL_MACHINE, installKey, KEY_QUERY_VALUE | kView))
        win::DeleteRegistryTree(HKEY_LOCAL_MACHINE, installKey, kView);
    const std::string toolsKey = std::string(suite::kRegTools) + "\\" + names.projectName;
    if (win::RegistryKey::Open(HKEY_LOCAL_MACHINE, toolsKey, KEY_QUERY_VALUE | kView))
        win::DeleteRegistryTree(HKEY_LOCAL_MACHINE, toolsKey, kView);
    for (const std::string& ini : {suite::SuiteIniInWindows(), suite::SuiteIniInProgramFiles()}) {
        // Either INI path may be empty; only the program's own section is removed.
        if (!ini.empty() && win::FileExists(ini))
            win::IniFile(ini).RemoveSection(names.projectName);
    }
}

void RemoveDesktopShortcut(const ProgramNames& names) {
    // The title becomes a file name on the desktop, so it must be one plain name: "..\x" cannot
    // reach outside the folder.
    if (!IsPlainName(names.windowTitle)) return;
    const std::string desktop = win::KnownFolderPath(FOLDERID_Desktop);
    if (desktop.empty()) return;
    const std::string shortcut = win::JoinPath(desktop, names.windowTitle + ".lnk");
    if (win::FileExists(shortcut)) DeleteFileW(win::Widen(shortcut).c_str());
}

void RemoveStartMenuGroup(const ProgramNames& names) {
    if (!IsGroupPath(names.groupName)) return;
    const std::string programs = win::KnownFolderPath(FOLDERID_Programs);
    if (programs.empty()) return;
    const std::string group = win::JoinPath(programs, names.groupName);
    const std::string folder = win::JoinPath(group, names.projectName);
    if (!win::FolderExists(folder)) return;

    WIN32_FIND_DATAW found{};
    const std::wstring pattern = win::Widen(win::JoinPath(folder, "*"));
    {
        const win::UniqueFindHandle search(FindFirstFileW(pattern.c_str(), &found));
        if (search) {
            do {
                // Only files directly in the project's folder are deleted. Subfolders, "." and
                // ".." are directories and are skipped.
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    DeleteFileW(
                        win::Widen(win::JoinPath(folder, win::Narrow(found.cFileName))).c_str());
            } while (FindNextFileW(search.Get(), &found));
        }
    }
    // The search handle is closed by the block above. Each removal succeeds only on an empty
    // folder, so a group still holding other entries stays.
    RemoveDirectoryW(win::Widen(folder).c_str());
    RemoveDirectoryW(win::Widen(group).c_str());
}

}  // namespace

ProgramNames ReadProgramNames(const InstallList& list) {
    ProgramNames names;
    // projectName still holds the built-in name here, so GROUPNAME and PROJECTNAME are read under
    // it.
    const ListValue group = list.Read(names.projectName, kSectionSys, "GROUPNAME");
    if (group.Present()) names.groupName = group.text;
    const ListValue project = list.Read(names.projectName, kSectionSys, "PROJECTNAME");
    if (project.Present() && IsPlainName(project.text)) names.projectName = project.text;
    const ListValue title = list.Read(names.projectName, kSectionSys, "PRGCNAME");
    if (title.Present()) names.windowTitle = title.text;
    return names;
}

ProtectedPaths ProtectedFolders() {
    ProtectedPaths folders;
    // Only the Windows folder protects everything inside it; each known folder below protects only
    // itself. An unknown known folder comes back empty and is left out.
    folders.trees.push_back(win::WindowsFolder());
    for (const KNOWNFOLDERID* id :
         {&FOLDERID_System, &FOLDERID_SystemX86, &FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86,
          &FOLDERID_ProgramFilesCommon, &FOLDERID_ProgramFilesCommonX86, &FOLDERID_ProgramData,
          &FOLDERID_Profile, &FOLDERID_Desktop, &FOLDERID_Documents, &FOLDERID_Programs,
          &FOLDERID_CommonPrograms, &FOLDERID_StartMenu, &FOLDERID_RoamingAppData,
          &FOLDERID_LocalAppData}) {
        std::string folder = win::KnownFolderPath(*id);
        if (!folder.empty()) folders.exact.push_back(std::move(folder));
    }
    return folders;
}

RemovalResult RemoveProgram(const InstallList& list, const ProgramNames& names) {
    // Both checks run before anything is changed, so either of these outcomes leaves the machine
    // as it was.
    if (!MayChangeMachineRegistry()) return {RemovalOutcome::NoPermission, {}};
    if (ProgramWindowIsOpen(names.windowTitle)) return {RemovalOutcome::ProgramRunning, {}};
    try {
        HandOverFolderRemover(list);
        // The protected folders are computed once for both lists, in final forms as well, so that
        // final entry paths are compared with final folder paths.
        const ProtectedPaths protectedFolders = WithFinalForms(ProtectedFolders());
        RemoveListedFiles(list, names, protectedFolders);
        RemoveListedFolders(list, names, protectedFolders);
        RemoveRegistryAndSettings(names);
        RemoveDesktopShortcut(names);
        RemoveStartMenuGroup(names);
        // Because the list file is deleted last, a removal stopped by damage leaves it in place.
        if (win::FileExists(list.ListPath())) win::ShellDeleteFile(list.ListPath());
    } catch (const ListDamage& damage) {
        return {RemovalOutcome::ListDamaged, damage.valueName};
    }
    return {RemovalOutcome::Removed, {}};
}

}  // namespace uninstaller
