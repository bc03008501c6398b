// Screenshot scenes of the main program's close dialog, splash and
// feature tips (see scripts/screenshot).
#include <windows.h>

#include "planner/mainwindow/TTForm_CloseSystem.h"
#include "platform/ui/Control.h"
#include "platform/ui/gallery/Gallery.h"

namespace {

namespace ui = platform::ui;
using platform::ui::gallery::Scene;
using platform::ui::gallery::Stage;

// The pointer's message at a control's centre, as when it rests there.
void PointerOver(ui::Form& form, const char* name) {
    const ui::Rect r = form.Find<ui::Control>(name)->BoundsInHost();
    const ui::Point centre = r.Centre();
    SendMessageW(form.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
}

std::vector<Scene> Scenes() {
    return {
        {"close-dialog", "close dialog with its advanced part revealed and the box ticked",
         [](Stage& stage) {
             static planner::TTForm_CloseSystem dialog;
             dialog.Show();
             PointerOver(dialog, "TRzLabel_Advanced");
             dialog.Find<ui::Control>("TRzCheckBox_Force")->Click();
             PointerOver(dialog, "TShape_Back");
             stage.Capture(dialog);
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    return platform::ui::gallery::RunGallery(argc, argv, Scenes());
}
