// Screenshot scene of the uninstaller's window (see scripts/screenshot).
#include <windows.h>

#include "platform/ui/gallery/Gallery.h"
#include "uninstaller/app/TTForm_Main.h"

namespace {

using platform::ui::gallery::Scene;
using platform::ui::gallery::Stage;

std::vector<Scene> Scenes() {
    return {
        {"uninstall", "the uninstaller's window before the removal",
         [](Stage& stage) {
             static uninstaller::app::TTForm_Main form(
                 "C:\\Program Files (x86)\\Velkor\\Orvana\\Dorvel\\");
             // The window has a task-bar button.
             platform::ui::gallery::HideGalleryDesktop();
             form.Show();
             stage.Capture(form);
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    return platform::ui::gallery::RunGallery(argc, argv, Scenes());
}
