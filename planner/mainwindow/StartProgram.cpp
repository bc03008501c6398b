#include "planner/mainwindow/StartProgram.h"

#include "planner/mainwindow/SingleInstance.h"
#include "planner/mainwindow/TTForm_Main.h"
#include "planner/notestore/win/SystemMessage.h"
#include "platform/ui/Application.h"
#include "platform/win/Files.h"
#include "platform/win/KnownFolders.h"
#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"

namespace planner {

bool CompanionsInstalled() {
    const std::string updater = suite::ReadSuiteString(
        suite::kRegCommonUpdateTools, suite::kIniCommonUpdateTools, suite::kValuePath);
    const std::string viewer =
        suite::ReadSuiteString(suite::kRegCommonQuenta, suite::kIniCommonQuenta, suite::kValuePath);
    return !updater.empty() && !viewer.empty() && platform::win::FileExists(updater) &&
           platform::win::FileExists(viewer);
}

int StartProgram() {
    if (!CompanionsInstalled()) {
        notestore::ShowSystemMessage(kDisplayName, kMsgMissingComponents);
        return 0;
    }
    if (HandOverToRunningInstance(kDisplayName)) return 0;
    platform::ui::Initialize();

    MainWindowSetup setup;
    setup.programFolder = platform::win::ExecutableFolder();
    setup.programPath = platform::win::ExecutablePath();
    setup.notify = notestore::SystemMessageNotifier(kDisplayName);
    TTForm_Main main(std::move(setup));
    if (!main.DatabaseReady()) return 0;
    main.FormCreate();
    main.Show();
    return platform::ui::RunMessageLoop();
}

}  // namespace planner
