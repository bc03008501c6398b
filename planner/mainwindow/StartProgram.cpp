#include "planner/mainwindow/StartProgram.h"

#include "planner/mainwindow/SingleInstance.h"
#include "planner/mainwindow/TTForm_Main.h"
#include "planner/mainwindow/TTForm_OpenVersion.h"
#include "planner/notestore/win/SystemMessage.h"
#include "platform/ui/Application.h"
#include "platform/win/Files.h"
#include "platform/win/KnownFolders.h"
#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"

namespace planner::mainwindow {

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

    TTForm_OpenVersion splash;
    splash.ShowAndPaint();

    MainWindowSetup setup;
    setup.programFolder = platform::win::ExecutableFolder();
    setup.programPath = platform::win::ExecutablePath();
    // A recovery message must not hide under the stay-on-top splash.
    setup.notify = [&splash, show = notestore::SystemMessageNotifier(kDisplayName)](
                       const std::string& message) {
        splash.Hide();
        show(message);
    };
    TTForm_Main main(std::move(setup));
    // The day's notes are listed: the splash has done its work.
    splash.Hide();
    if (!main.DatabaseReady()) return 0;
    main.FormCreate();
    main.Show();
    return platform::ui::RunMessageLoop();
}

}  // namespace planner::mainwindow
