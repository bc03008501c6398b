#pragma once
// The last-screen window: the desktop picture taken before the last
// scheduled shutdown or restart, stretched over a sizeable tool window
// nearly as large as the screen, captioned with the capture's line; a
// click on the picture offers "另存檔案", which saves it where the user
// chooses.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class Image;
class PopupMenu;
}  // namespace platform::ui

namespace planner::mainwindow {

// Told when there is no picture to show.
inline constexpr const char* kMsgNoLastScreen = "無 預約關機/重開機 前一秒，所擷取的桌面影像";
inline constexpr const char* kLastScreenCaptionTail = "　按下滑鼠可將畫面另存檔案";

// Its place on a screen of `screen`: (height − 30) high and (width − 45)
// wide, at top (height − (its height + 30)) / 2 and left
// (width − its width) / 2.
platform::ui::Rect LastScreenBounds(platform::ui::Size screen);

class TTForm_LastScreen : public platform::ui::Form {
public:
    TTForm_LastScreen();

    // Loads the program's last capture into the picture; false when it
    // cannot be loaded (the caller tells the user).
    bool LoadLastScreen(std::string_view programFolder);
    // Placed on the screen, captioned and shown.
    void ShowLastScreen();
    // "另存檔案": the picture as a JPEG file where the user chooses.
    void SaveAs();

    // The save dialog: the chosen path, or nothing when the user cancels
    // (the system's dialog; tests replace it).
    std::function<std::optional<std::string>()> PickSaveFile;
    // Where the menu opens (tests replace it).
    std::function<void(platform::ui::PopupMenu&, platform::ui::Point screen)> PopupAt;

private:
    void TImage_ScreenClick();
    std::optional<std::string> SystemSaveDialog();

    std::string m_caption;
    platform::ui::Image* m_picture = nullptr;
    platform::ui::PopupMenu* m_menu = nullptr;
};

}  // namespace planner::mainwindow
