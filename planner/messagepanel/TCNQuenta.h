#pragma once
// The main window's one-line message panel: it rotates the titles of the
// message viewer's channels every three seconds, shows the viewer beside
// itself when the pointer touches the line, and starts the viewer (or the
// updater) with the main program's identity. It is a child window of its
// form whose text is its name ("TCNQuenta_Msg"): the viewer finds it by
// that text and posts WM_QUENTA_HIGHLIGHT and WM_QUENTA_READ to it.
//
// Its parts are its own: the background with its flat rounded border
// (painted by the panel), the logo at (10, 2), the message line at (45, 3)
// and the rotation timer.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "planner/messagepanel/QuentaPanelRules.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/Color.h"
#include "platform/ui/Events.h"
#include "platform/ui/Geometry.h"
#include "suite/VersionInfo.h"

namespace platform::ui {
class Canvas;
class Image;
class Label;
class Timer;
}  // namespace platform::ui

namespace planner {

class TCNQuenta : public platform::ui::ChildWindow {
public:
    TCNQuenta(platform::ui::Host& host, platform::ui::Control* parent, std::string name);
    ~TCNQuenta() override;

    // The panel's fixed height, and its parts in its own coordinates.
    static constexpr int kHeight = 20;
    static constexpr platform::ui::Rect kLogo{10, 2, 27, 16};
    platform::ui::Rect MessageLine() const;

    // The main program's identity (kept, not copied: it outlives the panel)
    // and the panel's colour. Nothing is started before it is set.
    void Init(const suite::SYSTEM_VERSION_INFO* version, platform::ui::TColor color);
    // WM_QUENTA_SHOW or WM_QUENTA_HIDE to the running viewer, or starts it.
    void CallQuenta(UINT message);
    // Lets the running viewer go (WM_QUENTA_RELEASE); nothing without one.
    void CloseQuenta();

    // The thirteen built-in titles.
    void Default_NoteInfo();
    // The titles of the viewer's title file; false when it is missing,
    // unreadable or empty.
    bool Read_NoteInfo();
    // The title of entry `index` as the title file holds it now.
    std::optional<std::string> MyIniRead(int index) const;

    // The rotation timer's tick.
    void OnShowTimer();
    void OnLogoClick();
    void OnMsgClick();
    void OnMsgMouseMove();
    void OnMsgMouseLeave();

    // What the panel shows, for its owner's tests and screenshots.
    const std::string& MessageText() const noexcept;
    platform::ui::TColor MessageTextColor() const noexcept;
    platform::ui::TColor MessageLineColor() const noexcept;
    bool PointerInLine() const noexcept { return m_lineTag != 0; }
    platform::ui::TColor PanelColor() const noexcept { return Color(); }
    const QuentaTitleTable& Titles() const noexcept { return m_titles; }
    int RotationTag() const noexcept { return m_timerTag; }
    unsigned TimerInterval() const noexcept;

    // Opens a web address; the shell's "open" by default.
    std::function<void(const std::string& address)> OpenLink;

    // The panel's colours.
    static constexpr platform::ui::TColor kBackColor = 14995193;
    static constexpr platform::ui::TColor kBorderColor = 8600542;
    static constexpr platform::ui::TColor kTitleColor = 5840291;
    static constexpr platform::ui::TColor kReadTitleColor = platform::ui::clGray;
    static constexpr platform::ui::TColor kHighlightColor = platform::ui::clGreen;
    static constexpr platform::ui::TColor kLineHoverColor = 16315133;

protected:
    void PlacementChanged() override;

private:
    // Messages of the viewer to the panel; all go on to the default handling.
    bool Quenta_WndProc(const platform::ui::AppMessage& message);
    void OnResize();
    void PaintBackground(platform::ui::Canvas& canvas);
    void ShowTitle(const std::string& title, platform::ui::TColor color);
    void SetInterval(unsigned milliseconds);
    std::string TitleFilePath() const;

    const suite::SYSTEM_VERSION_INFO* m_version = nullptr;
    QuentaTitleTable m_titles;

    // Parts, owned by the panel as their host.
    platform::ui::Image* m_logo = nullptr;
    platform::ui::Label* m_line = nullptr;  // the message line: its text and colours
    platform::ui::Timer* m_timer = nullptr;

    int m_lineTag = 0;   // 1 while the pointer is inside the line
    int m_timerTag = 0;  // counts the rotation
};

// The logo, drawn to fill `bounds` (27 x 16 on the panel).
void PaintQuentaLogo(HDC dc, const platform::ui::Rect& bounds);

}  // namespace planner
