#pragma once
// Removing an installed suite program by its install list: its files and
// folders, registry keys, INI sections, desktop shortcut and start-menu
// group. The window only shows what this reports.
#include <string>
#include <vector>

#include "uninstaller/InstallList.h"
#include "uninstaller/InstallListRules.h"

namespace uninstaller {

// The built-in program name, used until the list names the program.
inline constexpr char kBuiltInProgramName[] = "Dorvel";

// The names the list's "SYS" section gives.
struct ProgramNames {
    std::string groupName;                          // start-menu group
    std::string projectName = kBuiltInProgramName;  // program name
    std::string windowTitle;                        // title of the program's main window
};

// Reads GROUPNAME and PROJECTNAME under the built-in name, then PRGCNAME
// under the project name just read. A missing, damaged or unusable value
// leaves the field as it was (a project name must be one plain name: it
// becomes part of registry paths and folder names).
ProgramNames ReadProgramNames(const InstallList& list);

enum class RemovalOutcome {
    Removed,         // everything listed is gone
    NoPermission,    // the registry under HKEY_LOCAL_MACHINE cannot be changed: nothing done
    ProgramRunning,  // the program's window is open: nothing done
    ListDamaged,     // a list value could not be read: stopped there (see `failedValue`)
};

struct RemovalResult {
    RemovalOutcome outcome = RemovalOutcome::Removed;
    std::string failedValue;  // name of the damaged value, for ListDamaged
};

// The whole removal, in order. Missing files, folders, keys and shortcuts
// are skipped; folders are removed only when empty; list entries that no
// installer of the suite can have written are skipped.
RemovalResult RemoveProgram(const InstallList& list, const ProgramNames& names);

// What no list entry may name: the system, Program Files, user-profile and
// shell folders themselves, and anything in the Windows folder.
ProtectedPaths ProtectedFolders();

}  // namespace uninstaller
