// Screenshot scene of the main window's message panel (see
// scripts/screenshot): the panel in a strip of the main window's title
// colour, showing a built-in title of its rotation.
#include <windows.h>

#include "planner/messagepanel/TCNQuenta.h"
#include "platform/ui/Application.h"
#include "platform/ui/gallery/Gallery.h"
#include "suite/VersionInfo.h"

namespace {

using platform::ui::gallery::Scene;
using platform::ui::gallery::Stage;

constexpr platform::ui::TColor kMainColor = 16113102;

std::vector<Scene> Scenes() {
    return {
        {"message-panel", "the main window's message panel rotating the channel titles",
         [](Stage& stage) {
             suite::SYSTEM_VERSION_INFO version;
             suite::FillVersionInfo(version, suite::kDorvelIdentity);
             platform::ui::Form strip("TTForm_Main", {398, 44});
             strip.SetColor(kMainColor);
             auto& panel =
                 strip.Add<planner::TCNQuenta>(nullptr, "TCNQuenta_Msg", {20, 12, 358, 20});
             panel.Init(&version, kMainColor);
             // The first tick of the rotation, on the built-in titles.
             SendMessageW(panel.Handle(), WM_TIMER, 1, 0);
             strip.CentreOn(nullptr);
             SetCursorPos(0, 0);  // the pointer away from the line
             strip.ShowNoActivate();
             stage.Capture(strip);
             platform::ui::ProcessMessagesUntil([&] { return stage.Done(); },
                                                std::chrono::seconds(30));
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    return platform::ui::gallery::RunGallery(argc, argv, Scenes());
}
