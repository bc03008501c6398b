#include "updater/UpdaterApp.h"

#include <windows.h>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"
#include "updater/TTForm_Main.h"
#include "updater/MsgBoxForm.h"

namespace updater {

namespace ui = platform::ui;
namespace win = platform::win;

namespace {

// The window that carries the application title, by which other programs
// and a second updater find this one; never shown.
class ApplicationWindow final : public ui::Form {
public:
    explicit ApplicationWindow(const std::string& title) : Form("TApplication", {0, 0}) {
        SetCaption(title);
    }
};

}  // namespace

int RunUpdater(const std::vector<std::string>& arguments) {
    const suite::SYSTEM_VERSION_INFO& version = UpdaterVersion();
    ApplicationWindow application(version.DisplayName + version.ProgramName);

    const UpdaterArguments parsed = ParseUpdaterArguments(arguments);
    const VersionFields ownVersion = suite::net::VersionFieldsOf(version);
    const std::string ownFolder = WithFinalBackslash(win::ExecutableFolder());
    if (parsed.Count > 2) RunUsageReport(parsed.Groups, ownVersion, ownFolder);

    const std::wstring title = win::Widen(version.DisplayName);
    if (FindWindowW(nullptr, title.c_str())) return 0;
    // The window test leaves a moment between looking and taking the
    // title; two updaters started together would both download into the
    // same files. The named mutex closes that gap.
    const win::UniqueHandle instance(CreateMutexW(nullptr, FALSE, (L"Local\\" + title).c_str()));
    if (!instance || GetLastError() == ERROR_ALREADY_EXISTS) return 0;
    application.SetCaption(version.DisplayName);

    TTForm_MsgBox notice(version);
    UpdateFlowConfig config;
    config.OwnFolder = ownFolder;
    config.Updater = ownVersion;
    TTForm_Main main(config, parsed, notice);
    if (!main.FormCreate()) return 0;
    ui::RunMessageLoop();
    return 0;
}

}  // namespace updater
