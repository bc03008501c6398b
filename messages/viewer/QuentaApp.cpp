/*
 * Runs one start of the viewer program. It hands a client over to a viewer that is already
 * running, or else becomes the only viewer: it starts the updater, builds TTForm_Main and runs the
 * message loop until the window posts quit.
 */
#include "messages/viewer/QuentaApp.h"

#include <windows.h>

#include <chrono>
#include <cstdint>

#include "messages/QuentaWindows.h"
#include "messages/viewer/TTForm_Main.h"
#include "messages/viewer/ViewerRules.h"
#include "platform/ui/Application.h"
#include "platform/ui/WindowMessages.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"
#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"
#include "suite/VersionInfo.h"

namespace messages::viewer {

namespace win = platform::win;

namespace {

// WM_QUENTA_SHOW with the point the viewer is shown beside.
platform::ui::AppMessage ShowMessage(ScreenPoint at) {
    // x travels in the first parameter through intptr_t, so a negative coordinate is sign-extended
    // and ClientMessage's int cast gives it back: x = -5 arrives as -5.
    return {WM_QUENTA_SHOW, static_cast<std::uintptr_t>(std::intptr_t{at.x}), at.y};
}

}  // namespace

void ForwardToRunningViewer(HWND viewer, const std::vector<std::string>& arguments) {
    const ViewerArguments parsed{arguments};
    if (!parsed.Attached()) return;
    const ScreenPoint at = parsed.Point();
    platform::ui::PostMessageTo(viewer, ShowMessage(at));
    // The show request is posted without waiting; the title goes by WM_COPYDATA, waiting up to
    // five seconds, and the running viewer registers it as a client.
    platform::ui::SendCopyData(viewer, nullptr, parsed.ClientTitle(), std::chrono::seconds(5));
}

int RunQuenta(const std::vector<std::string>& arguments) {
    suite::SYSTEM_VERSION_INFO version;
    suite::FillVersionInfo(version, suite::kQuentaIdentity);
    const std::wstring title = win::Widen(kViewerTitle);
    if (HWND running = FindWindowW(nullptr, title.c_str())) {
        ForwardToRunningViewer(running, arguments);
        return 0;
    }
    // Two viewers started at the same moment would both miss the other's
    // window; the named mutex lets only the first go on.
    const win::UniqueHandle instance(CreateMutexW(nullptr, FALSE, L"Local\\Tradora.Quenta"));
    // Also ends when the mutex can't be created. The handle stays open until RunQuenta returns, so
    // the name stays taken for the viewer's whole run.
    if (!instance || GetLastError() == ERROR_ALREADY_EXISTS) return 0;

    std::string folder = win::ExecutableFolder();
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    const ViewerArguments parsed{arguments};
    const std::string updater =
        suite::ReadSuiteString(suite::kRegCommonUpdateTools, suite::kIniCommonUpdateTools, "Path");
    suite::LaunchIfPresent(updater, UpdaterParameters(parsed, folder));

    TTForm_Main main(version, parsed, folder);
    main.FormCreate();
    // A viewer on its own is shown at once. A client's start is shown beside its point through the
    // same WM_QUENTA_SHOW, sent synchronously. A hidden start stays hidden until a client asks.
    if (!parsed.Attached())
        main.Show();
    else if (!parsed.StartsHidden())
        platform::ui::SendMessageTo(main.Handle(), ShowMessage(parsed.Point()));
    platform::ui::RunMessageLoop();
    return 0;
}

}  // namespace messages::viewer
