// Screenshot scenes of the updater's update notice (see scripts/screenshot).
#include "platform/ui/gallery/Gallery.h"
#include "updater/MsgBoxForm.h"
#include "updater/UpdateRules.h"

namespace {

using platform::ui::gallery::Scene;
using platform::ui::gallery::Stage;

// Each scene gives its screenshot's name, a description, and the code that puts the notice on the
// stage.
std::vector<Scene> Scenes() {
    return {
        {"update-notice-ask", "update notice asking to update now or next time (mode 2)",
         [](Stage& stage) {
             updater::TTForm_MsgBox notice(updater::UpdaterVersion());
             // Capture is set before Show because Show does not return while the notice is open.
             stage.Capture(notice);
             // The ask scene takes its message from PendingInstallerMessage; the tell scene passes
             // literal text.
             notice.Show(updater::kNoticeAsk, "Quenta",
                         updater::PendingInstallerMessage("Quenta", 0));
         }},
        {"update-notice-tell", "update notice telling of an update (mode 1)",
         [](Stage& stage) {
             updater::TTForm_MsgBox notice(updater::UpdaterVersion());
             stage.Capture(notice);
             notice.Show(updater::kNoticeTell, "Dorvel",
                         "Dorvel 09.08.01 版已推出：修正鬧鈴重複的問題，並加快記事搜尋。");
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    return platform::ui::gallery::RunGallery(argc, argv, Scenes());
}
