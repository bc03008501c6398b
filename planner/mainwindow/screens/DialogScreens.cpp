// Screenshot scenes of the main program's close dialog, splash and
// feature tips (see scripts/screenshot).
#include <windows.h>

#include "planner/lists/TTForm_Hint.h"
#include "planner/mainwindow/FeatureTips.h"
#include "planner/mainwindow/TTForm_CloseSystem.h"
#include "planner/mainwindow/TTForm_OpenVersion.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/gallery/Gallery.h"

namespace {

namespace ui = platform::ui;
using platform::ui::gallery::Scene;
using platform::ui::gallery::Stage;

// The pointer's message at a control's centre, as when it rests there.
void PointerOver(ui::Form& form, const char* name) {
    // BoundsInHost gives the control's rectangle in the form's coordinates. MAKELPARAM then packs
    // the centre with x in the low word and y in the high word, the layout WM_MOUSEMOVE reads.
    const ui::Rect r = form.Find<ui::Control>(name)->BoundsInHost();
    const ui::Point centre = r.Centre();
    SendMessageW(form.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
}

std::vector<Scene> Scenes() {
    return {
        {"close-dialog", "close dialog with its advanced part revealed and the box ticked",
         [](Stage& stage) {
             // Static, so the dialog outlives the scene function while the capture is taken.
             static planner::mainwindow::TTForm_CloseSystem dialog;
             dialog.Show();
             // The pointer rests on the advanced label to reveal the advanced part. Then the box
             // is ticked and the pointer moves onto the back shape, off the label.
             PointerOver(dialog, "TRzLabel_Advanced");
             dialog.Find<ui::Control>("TRzCheckBox_Force")->Click();
             PointerOver(dialog, "TShape_Back");
             stage.Capture(dialog);
         }},
        {"splash", "the splash while the program starts",
         [](Stage& stage) {
             static planner::mainwindow::TTForm_OpenVersion splash;
             splash.ShowAndPaint();
             stage.Capture(splash);
         }},
        {"feature-tips", "the feature tips at start-up in the hint window, two starts left",
         [](Stage& stage) {
             static planner::TTForm_Hint hint;
             const ui::Size screen = ui::ScreenSize();
             // The bubble's place is worked out from the screen's size, offset from its centre.
             hint.ShowHintBubble(8404992, planner::mainwindow::FeatureTipsText(true, 3), 0,
                                 screen.height / 2 + 250, screen.width / 2 - 100);
             stage.Capture(hint);
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    // The gallery receives the command line and the three scenes.
    return platform::ui::gallery::RunGallery(argc, argv, Scenes());
}
