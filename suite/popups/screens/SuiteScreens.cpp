// Screenshot scenes of the suite's pop-up windows, as a user meets them
// (see scripts/screenshot).
#include "platform/ui/Canvas.h"
#include "platform/ui/Picture.h"
#include "platform/ui/gallery/Gallery.h"
#include "suite/VersionInfo.h"
#include "suite/popups/Edition.h"
#include "suite/popups/InfoBox.h"
#include "suite/popups/MsgBox.h"
#include "suite/popups/ProgressBox.h"
#include "suite/popups/ShowFrame.h"

namespace {

namespace ui = platform::ui;
using platform::ui::gallery::Scene;
using platform::ui::gallery::Stage;

// A small camera for the information box, drawn here: the program's own
// pictures come with the main program.
ui::Picture CameraIcon() {
    // A 16 × 16 picture: a silver rounded body outlined in black, a small black bar above it and a
    // navy circle for the lens.
    return ui::PaintPicture({16, 16}, ui::clFuchsia, [](ui::Canvas& canvas) {
        canvas.DrawShape(ui::ShapeType::RoundRect, {1, 4, 14, 10}, {ui::clBlack}, {ui::clSilver});
        canvas.FillRect({4, 2, 5, 3}, ui::clBlack);
        canvas.DrawShape(ui::ShapeType::Circle, {5, 6, 6, 6}, {ui::clBlack}, {ui::clNavy});
    });
}

// Each scene is a name, a description and a function that builds its window on the stage; main
// hands the list and the arguments to RunGallery.
std::vector<Scene> Scenes() {
    return {
        {"msgbox", "message box with one button, a notice",
         [](Stage& stage) {
             suite::TTForm_MsgBox box;
             // Capture comes before ShowMessageBox, which returns only once the box is answered;
             // the other scenes show their windows without waiting and are captured afterwards.
             stage.Capture(box);
             box.ShowMessageBox("資料備份完成！", 1, nullptr, 15133695);
         }},
        {"msgbox-question", "message box asking OK or NO, about notes",
         [](Stage& stage) {
             suite::TTForm_MsgBox box;
             stage.Capture(box);
             box.ShowMessageBox("此功能會將「目前」資料刪除，確定要執行？", 2, nullptr, 16707823);
         }},
        {"progressbox", "progress box counting 13 of 20 items",
         [](Stage& stage) {
             // Static, so the box stays alive after the lambda returns; 13 of 20 with a step of 2
             // lights 13 / 2 = 6 segments and the label ends in 65%.
             static suite::TTForm_ProgressBox box;
             box.ShowProgressBox("資料正在擷取中, 請稍候", 12635902, 20, nullptr, 5076221);
             box.StepProgressBox(13);
             stage.Capture(box);
         }},
        {"infobox", "information box at the bottom right of the screen",
         [](Stage& stage) {
             static suite::TTForm_InfoBox box;
             const ui::Picture icon = CameraIcon();
             box.ShowInfoBox(
                 "Dorvel 擷取桌面影像通知", "按此開啟", 0, 0, &icon, [] {}, "2009/7/23 下午 10:15");
             // ShowInfoBox alone does not show the box; ShowNoActivate shows it without taking the
             // focus.
             box.ShowNoActivate();
             stage.Capture(box);
         }},
        {"edition", "about window of the main program",
         [](Stage& stage) {
             static suite::SYSTEM_VERSION_INFO version;
             suite::FillVersionInfo(version, suite::kDorvelIdentity);
             static suite::TTForm_Edition edition(version, nullptr);
             edition.ShowEdition();
             stage.Capture(edition);
         }},
        {"showframe", "frame animation: a green frame around a note's place",
         [](Stage& stage) {
             // The frame as it stands at the end of its growth, held still.
             static suite::TTForm_ShowFrame frame;
             // Width 216, height 195 at left 500, top 400: the growth ends at 211 × 190 after 21
             // steps unless the 500 ms limit cuts it short, then hides, and ShowNoActivate shows
             // it again at its last size.
             frame.ShowFrameAnimation(true, 195, false, ui::clGreen, 400, 500, 216);
             frame.ShowNoActivate();
             stage.Capture(frame);
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    return platform::ui::gallery::RunGallery(argc, argv, Scenes());
}
