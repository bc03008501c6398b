/*
 * Runs the program from start to end. It checks the companion tools before anything else. It hands
 * over to a running copy before the UI is initialised, then shows the splash and builds the main
 * window. The main window opens the database in its constructor, so the message loop starts only
 * once the database is ready. Every early way out returns 0.
 */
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
#include "suite/popups/MsgBox.h"

namespace planner::mainwindow {

bool CompanionsInstalled() {
    const std::string updater = suite::ReadSuiteString(
        suite::kRegCommonUpdateTools, suite::kIniCommonUpdateTools, suite::kValuePath);
    const std::string viewer =
        suite::ReadSuiteString(suite::kRegCommonQuenta, suite::kIniCommonQuenta, suite::kValuePath);
    // Both Path values must be set and both files must exist.
    return !updater.empty() && !viewer.empty() && platform::win::FileExists(updater) &&
           platform::win::FileExists(viewer);
}

namespace {

// The tint of the program's messages about its database.
constexpr platform::ui::TColor kMessageColour = 15133695;

}  // namespace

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
    // When the database is not ready, a non-empty reason is shown in a message box and an empty
    // one ends without a word.
    if (!main.DatabaseReady()) {
        if (!main.DatabaseUnavailable().empty()) {
            suite::TTForm_MsgBox box;
            box.ShowMessageBox(main.DatabaseUnavailable(), 1, nullptr, kMessageColour);
        }
        return 0;
    }
    // FormCreate comes only after the readiness check, so its setup never runs without a database.
    main.FormCreate();
    main.Show();
    return platform::ui::RunMessageLoop();
}

}  // namespace planner::mainwindow
