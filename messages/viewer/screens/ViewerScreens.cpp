// Screenshot scenes of the message viewer (see scripts/screenshot): the
// window shown for a client with the pointer resting on a line, the detail pop-up it shows,
// and the user-message panel being filled in.
#include <windows.h>

#include <filesystem>

#include "messages/viewer/TTForm_Main.h"
#include "platform/ui/Application.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/gallery/Gallery.h"
#include "platform/win/WideText.h"
#include "suite/VersionInfo.h"

namespace {

using messages::viewer::TTForm_Main;
using platform::ui::gallery::Scene;
using platform::ui::gallery::Stage;

// A viewer over the built-in channels, in a folder of its own, with the
// pointer resting on the second line.
void ShowViewer(Stage& stage, const std::function<void(TTForm_Main&)>& capture) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path folder = std::filesystem::path(temp) / L"quenta-screens";
    std::filesystem::create_directories(folder);
    suite::SYSTEM_VERSION_INFO version;
    suite::FillVersionInfo(version, suite::kQuentaIdentity);
    // Shown for a client (a tool window: the display's window manager leaves
    // it where it is put).
    TTForm_Main viewer(version, {{"Dorvel", "200", "300"}},
                       platform::win::Narrow(folder.wstring()) + "\\");
    viewer.FormCreate();
    SendMessageW(viewer.Handle(), messages::WM_QUENTA_SHOW, 200, 300);
    // The pointer on the second line keeps both windows showing.
    const platform::ui::Rect bounds = viewer.Bounds();
    SetCursorPos(bounds.left + 85, bounds.top + 51 + 25 + 11);
    viewer.PointerOverLine(1);
    capture(viewer);
    // The capture runs from the message loop; the viewer lives until it is done.
    platform::ui::ProcessMessagesUntil([&] { return stage.Done(); }, std::chrono::seconds(30));
}

std::vector<Scene> Scenes() {
    return {
        {"quenta-viewer", "message viewer with the pointer resting on its second line",
         [](Stage& stage) {
             ShowViewer(stage, [&](TTForm_Main& viewer) { stage.Capture(viewer); });
         }},
        {"quenta-viewer-popup", "the viewer's detail pop-up of the user-message channel",
         [](Stage& stage) {
             ShowViewer(stage, [&](TTForm_Main& viewer) { stage.Capture(viewer.InfoBox()); });
         }},
        {"quenta-viewer-send", "the viewer's user-message panel with a message being written",
         [](Stage& stage) {
             ShowViewer(stage, [&](TTForm_Main& viewer) {
                 viewer.Find<platform::ui::Label>("TLabel_SendMsg")->Click();
                 viewer.Find<platform::ui::Edit>("TEdit_UDhint")->SetText("小明");
                 viewer.Find<platform::ui::Edit>("TEdit_UDcaption")->SetText("出售二手書");
                 viewer.Update();
                 stage.Capture(viewer);
             });
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    return platform::ui::gallery::RunGallery(argc, argv, Scenes());
}
