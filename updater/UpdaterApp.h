#pragma once
// OVTupdate.exe from its start to its end:
//
//  1. The application title is the display name followed by the program
//     name, so that step 3 does not find this very program.
//  2. With more than two arguments, the usage report.
//  3. If an updater already runs (a top-level window titled
//     "Orvana tools 更新程式"), the program ends.
//  4. Otherwise the application title becomes "Orvana tools 更新程式", the
//     hidden main window runs the update check, and the message loop runs
//     until the installer step ends it.
#include <string>
#include <vector>

namespace updater {

// `arguments`: the command line's arguments without the program's path.
// Returns the exit code (always 0).
int RunUpdater(const std::vector<std::string>& arguments);

}  // namespace updater
