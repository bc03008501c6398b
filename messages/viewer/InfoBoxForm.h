#pragma once
// The detail pop-up TTForm_InfoBox beside the viewer: a channel's icon,
// title and content, with the web addresses in the content clickable. It
// closes itself (through the viewer, which resets its lines) when its close
// button is pressed or the pointer is over neither it nor the viewer.
#include <windows.h>

#include <functional>
#include <string>

#include "messages/ChannelTable.h"
#include "platform/ui/Form.h"

namespace platform::ui {
class Label;
class RichEdit;
class Shape;
class SpeedButton;
class Timer;
}  // namespace platform::ui

namespace messages::viewer {

inline constexpr platform::ui::Size kInfoBoxSize{240, 168};
// The strip above the content (icon and title): the pop-up stands this much
// above the viewer's first line, so the content starts level with it.
inline constexpr int kInfoBoxTopStrip = 34;

// The badge drawn for an icon: its colour and its short text.
struct IconLook {
    platform::ui::TColor Color;
    const char* Text;
};
IconLook LookOf(ChannelIcon icon);

class TTForm_InfoBox final : public platform::ui::Form {
public:
    TTForm_InfoBox();
    ~TTForm_InfoBox() override;

    void Fill(const Channel& channel);
    // Restarts the pointer check.
    void RestartTimer();
    // Hides the pop-up and stops its timer.
    void ClosePopup();

    // Set by the viewer: closing the pop-up its way, and whether a screen
    // point lies over the viewer.
    std::function<void()> OnCloseRequested;
    std::function<bool(POINT)> OverOwner;
    // A click on an address in the content (the viewer opens it).
    std::function<void(const std::string&)> OnOpenLink;

private:
    void TTimer_TimeoutTimer();

    platform::ui::Shape* m_logo = nullptr;
    platform::ui::Label* m_logoText = nullptr;
    platform::ui::Label* m_title = nullptr;
    platform::ui::RichEdit* m_info = nullptr;  // read-only, its addresses clickable
    platform::ui::Timer* m_timeout = nullptr;
};

}  // namespace messages::viewer
