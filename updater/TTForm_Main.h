#pragma once
// TTForm_Main: the updater's main window, caption "Orvana update", never
// shown: a 1 × 1 window beyond the bottom right corner of the screen whose
// only colour is its transparent colour. Creating it runs the update check;
// when a download completed, TTimer_InfoFormFork (1 ms) runs the installer
// step from the message loop and ends the program.
#include <memory>

#include "platform/ui/Form.h"
#include "updater/UpdateFlow.h"

namespace platform::ui {
class Timer;
}

namespace updater {

inline constexpr platform::ui::TColor kMainFormColour = 3307775;

class TTForm_Main final : public platform::ui::Form {
public:
    TTForm_Main(UpdateFlowConfig config, UpdaterArguments arguments, UpdateNotice& notice);

    // Runs the check; true when the installer step is still to come (the
    // timer runs), false when the program ends now.
    bool FormCreate();

    void TTimer_InfoFormForkTimer();

    UpdateFlow& Flow() { return m_flow; }

private:
    UpdateFlow m_flow;
    platform::ui::Timer* m_installerTimer = nullptr;  // not owned: the form owns its timers
};

}  // namespace updater
