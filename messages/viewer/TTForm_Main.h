#pragma once
// The viewer's main window TTForm_Main: six lines of the channel table with
// scroll arrows and a page label, shown on its own (centred, ended by its
// close button) or on behalf of the main programs that register with it
// (shown beside their panel, hidden when the pointer leaves, ended when the
// last one releases it).
#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "messages/QuentaSession.h"
#include "messages/viewer/InfoBoxForm.h"
#include "messages/viewer/UserMessagePanel.h"
#include "messages/viewer/ViewerRules.h"
#include "platform/ui/Form.h"
#include "suite/VersionInfo.h"
#include "suite/popups/Edition.h"

namespace platform::ui {
class Label;
class Shape;
class SpeedButton;
class Timer;
}  // namespace platform::ui

namespace messages::viewer {

inline constexpr int kLineCount = 6;

// The message service's mail address, which the viewer's about window
// offers in place of the suite's.
inline constexpr char kMessageServiceMail[] = "msg@velkor.com.tw";
// A link of the about window with the suite's mail address turned into the
// message service's.
std::string ViewerAboutLink(const std::string& link);

// Colours (TColor).
inline constexpr platform::ui::TColor kWindowColour = 14995193;
inline constexpr platform::ui::TColor kLineColour = 16117501;
inline constexpr platform::ui::TColor kHoveredLineColour = 15517606;
// Line text by highlight: 0 new, 1 read, 2 pushed.
inline constexpr platform::ui::TColor kNewTextColour = 5840291;
inline constexpr platform::ui::TColor kReadTextColour = 0;
inline constexpr platform::ui::TColor kPushedTextColour = 32768;

class TTForm_Main final : public platform::ui::Form, private ChannelViewHooks {
public:
    // `folder` (with its final backslash) holds the channel and draft files.
    TTForm_Main(const suite::SYSTEM_VERSION_INFO& version, ViewerArguments arguments,
                std::string folder);
    ~TTForm_Main() override;

    // Places the window, loads the table (or the built-in channels), draws
    // the lines and starts the service's timers.
    void FormCreate();

    QuentaSession& Session() { return *m_session; }
    TTForm_InfoBox& InfoBox() { return m_infoBox; }
    suite::TTForm_Edition& About() { return m_about; }
    int FirstVisible() const noexcept { return m_first; }
    int EndIndex() const noexcept { return m_end; }
    int HoveredIndex() const noexcept { return m_hovered; }
    int ShownNumber() const noexcept { return m_shown; }
    UserMessagePanel& UserPanel() { return *m_userPanel; }

    // The actions of the controls, also reached by the wheel and the timers.
    void ScrollDown();
    void ScrollUp();
    void PointerOverLine(int line);

private:
    // The clients' messages, the session's own ones, the wheel and the end
    // of the Windows session.
    void WireWindowEvents();
    bool ClientMessage(const platform::ui::AppMessage& message);

    // ChannelViewHooks
    int ShownChannel() const override { return m_shown - 1; }
    void CloseDetailPopup() override { ClosePopup(); }
    void ChannelUpdated(int index, bool appended) override;
    void ExchangeFinished(ExchangeKind kind, PostOutcome outcome) override;

    void RefreshLines();
    void ResetLineLooks();
    // Closes the detail pop-up and forgets the line the pointer rested on.
    void ClosePopup();
    void SetPageLabel(int shownNumber);
    void ShowBeside(platform::ui::Point at);
    void BringForward();
    void CloseWindowAction();
    void LineClick(int line);

    void TSpeedButton_CloseClick();
    void TTimer_ItemMoveTimer();
    void TTimer_TimeoutTimer();
    void TLabel_LogoClick();
    void TLabel_AboutClick();
    void TLabel_SendMsgClick();

    ViewerArguments m_arguments;
    TTForm_InfoBox m_infoBox;
    suite::TTForm_Edition m_about;
    std::unique_ptr<QuentaSession> m_session;

    platform::ui::Shape* m_background = nullptr;
    platform::ui::Label* m_logo = nullptr;
    platform::ui::SpeedButton* m_close = nullptr;
    std::array<platform::ui::Label*, kLineCount> m_lines{};
    platform::ui::SpeedButton* m_goUp = nullptr;
    platform::ui::SpeedButton* m_goDown = nullptr;
    platform::ui::Label* m_pageInfo = nullptr;
    platform::ui::Label* m_aboutLabel = nullptr;
    platform::ui::Label* m_sendMessage = nullptr;
    std::unique_ptr<UserMessagePanel> m_userPanel;
    platform::ui::Timer* m_itemMove = nullptr;
    platform::ui::Timer* m_timeout = nullptr;
    int m_itemMoveTag = 0;  // 0 down, 1 up

    int m_first = 0;
    int m_end = kLineCount;
    int m_hovered = -1;
    int m_shown = 0;
};

}  // namespace messages::viewer
