#pragma once
// TTForm_MsgBox: the updater's update notice, 372 × 188, borderless and
// modal, centred on the screen. Mode 1 tells the user of an update with one
// button; mode 2 asks whether to update now or at the next start.
//
//   TSpeedButton_Close  "立即更新"  hint "執行更新"  result 1  (mode 1)
//   TSpeedButton_OK     "立即更新"  hint "執行更新"  result 2  (mode 2)
//   TSpeedButton_NO     "下次更新"  hint "結束離開"  result 0  (mode 2)
//
// Any other way of closing gives 0. A refused installer is told with the
// single button reading "確定" (hint "關閉"). The logo opens the maker's web site;
// the title area drags the form. The look is the suite's pop-up look
// (suite/popups/PopupLook.h): only the rounded shape shows.
#include <string>

#include "platform/ui/Form.h"
#include "updater/UpdateFlow.h"

namespace platform::ui {
class Image;
class Label;
class SpeedButton;
}  // namespace platform::ui

namespace suite {
struct SYSTEM_VERSION_INFO;
}

namespace updater {

// The layout, in client pixels.
namespace notice {
inline constexpr platform::ui::Size kClientSize{372, 188};
inline constexpr platform::ui::Rect kBack{0, 0, 372, 188};
inline constexpr platform::ui::Rect kTitleBar{6, 6, 360, 28};
inline constexpr platform::ui::Rect kTitle{18, 6, 300, 28};
inline constexpr platform::ui::Rect kLogo{22, 50, 48, 48};
inline constexpr platform::ui::Rect kAppName{84, 46, 266, 22};
inline constexpr platform::ui::Rect kMessage{84, 72, 266, 64};
inline constexpr platform::ui::Rect kSingleButton{144, 148, 84, 26};
inline constexpr platform::ui::Rect kLeftButton{92, 148, 84, 26};
inline constexpr platform::ui::Rect kRightButton{196, 148, 84, 26};
}  // namespace notice

// The maker's web site with the updater's code: "<site>?ow=TUP".
std::string MakerSiteAddress(const suite::SYSTEM_VERSION_INFO& version);

class TTForm_MsgBox final : public platform::ui::Form, public UpdateNotice {
public:
    explicit TTForm_MsgBox(const suite::SYSTEM_VERSION_INFO& version);

    // UpdateNotice: shows the notice for `programName` (TLabel_AppName)
    // with `message` (TLabel_Msg and its hint) and waits for the answer.
    int Show(int mode, const std::string& programName, const std::string& message) override;
    void TellRefused(const std::string& programName, const std::string& message) override;

    void TSpeedButton_CloseClick();
    void TSpeedButton_OKClick();
    void TSpeedButton_NOClick();
    void TImage_LogoClick();

private:
    int ShowInMode(int mode, const std::string& programName, const std::string& message);

    std::string m_siteAddress;
    int m_mode = kNoticeAsk;
    platform::ui::Label* m_appName = nullptr;  // not owned: the form owns its controls
    platform::ui::Label* m_message = nullptr;
    platform::ui::SpeedButton* m_close = nullptr;
    platform::ui::SpeedButton* m_ok = nullptr;
    platform::ui::SpeedButton* m_no = nullptr;
};

}  // namespace updater
