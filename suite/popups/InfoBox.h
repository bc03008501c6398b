#pragma once
// The information box: slides in at the bottom right of the screen with a
// title, an icon and two message lines, closes itself after a time-out, and
// runs an open action when its message is clicked.
#include <functional>
#include <string_view>

#include "platform/ui/Form.h"

namespace platform::ui {
class Image;
class Label;
class Picture;
class SpeedButton;
class Timer;
}  // namespace platform::ui

namespace suite {

class TTForm_InfoBox : public platform::ui::Form {
public:
    TTForm_InfoBox();

    // Sets what the box shows and does; the caller then shows it. It places
    // itself `offset` pixels above the bottom-right corner when shown and
    // closes after `timeoutMs` (0: stays until closed). The message area
    // shows the hand cursor only with an open action. `icon` may be null.
    void ShowInfoBox(std::string_view title, std::string_view line1, int offset, unsigned timeoutMs,
                     const platform::ui::Picture* icon, std::function<void()> onOpen,
                     std::string_view line2);

private:
    void FormShow();
    void TSpeedButton_OpenClick();
    void TRzLabel_TitleMouseMove();

    // The controls, owned by the form.
    platform::ui::Image* m_icon;
    platform::ui::Label* m_title;
    platform::ui::Label* m_line1;
    platform::ui::Label* m_line2;
    platform::ui::SpeedButton* m_open;
    platform::ui::Timer* m_timer;

    std::function<void()> m_onOpen;
    int m_offset = 0;
};

}  // namespace suite
