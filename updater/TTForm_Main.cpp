/*
 * This is the hidden main window. Creating it runs the update check. When an installer is due, it
 * defers the installer step to a one-shot timer, so the step runs inside the message loop.
 */
#include "updater/TTForm_Main.h"

#include "platform/ui/Application.h"
#include "platform/ui/Timer.h"

namespace updater {

namespace ui = platform::ui;

TTForm_Main::TTForm_Main(UpdateFlowConfig config, UpdaterArguments arguments, UpdateNotice& notice)
    : Form("TTForm_Main", {1, 1}), m_flow(std::move(config), std::move(arguments), notice) {
    SetCaption("Orvana update");
    SetColor(kMainFormColour);
    SetTransparentColor(kMainFormColour);
    const ui::Size screen = ui::ScreenSize();
    SetBounds({screen.width + 1, screen.height + 1, 1, 1});
    m_installerTimer = &AddTimer("TTimer_InfoFormFork", 1);
    m_installerTimer->OnTimer = [this] { TTimer_InfoFormForkTimer(); };
}

bool TTForm_Main::FormCreate() {
    if (m_flow.Check() != UpdateFlow::Next::InstallerStep) return false;
    m_installerTimer->Start();
    return true;
}

void TTForm_Main::TTimer_InfoFormForkTimer() {
    // The timer is stopped first because the installer step may show a modal notice, and that
    // notice's loop would fire the timer again.
    m_installerTimer->Stop();
    m_flow.InstallerStep();
    PostQuitMessage(0);
}

}  // namespace updater
