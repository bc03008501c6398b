/*
 * Builds and runs the viewer's main window. Six line labels show channels m_first to m_end - 1 of
 * the session's table, and the arrows, the wheel and an auto-scroll timer move that range one
 * channel at a time. Resting the pointer on a line fills and places the detail pop-up and marks
 * that channel read. The QuentaSession owns the table and reports back through the
 * ChannelViewHooks this class implements; its window messages and timers arrive on this window and
 * reach the session before the clients' messages. After construction, FormCreate must be called to
 * place the window, load the table and start the session.
 */
#include "messages/viewer/TTForm_Main.h"

#include <cstdint>

#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"
#include "platform/win/Shell.h"
#include "suite/SuiteConstants.h"
#include "suite/net/RecordFields.h"
#include "suite/popups/PopupRules.h"

namespace messages::viewer {

namespace ui = platform::ui;

namespace {

// Geometry of the window, in client pixels.
constexpr ui::Rect kBackground{0, 0, 170, 249};
constexpr ui::Rect kLogo{8, 8, 120, 20};
constexpr ui::Rect kClose{148, 6, 16, 16};
constexpr ui::Rect kGoUp{3, 31, 164, 17};
constexpr ui::Rect kGoDown{3, 203, 164, 17};
constexpr ui::Rect kSendMessage{3, 221, 164, 13};
constexpr ui::Rect kPageInfo{6, 235, 120, 13};
constexpr ui::Rect kAbout{132, 235, 32, 13};
// The user-message panel covers the list from the upper arrow to the lower.
constexpr ui::Rect kUserPanel{3, 31, 164, 189};
constexpr int kLineLeft = 3;
constexpr int kLineTop = 51;
constexpr int kLineStep = 25;
constexpr ui::Size kLineSize{164, 23};
// A hovered line is widened beyond its normal 164 so it stands out; ResetLineLooks returns it to
// kLineSize.
constexpr int kHoveredLineWidth = 171;

constexpr char kBackgroundHint[] = "選單中，按「左鍵」可進行連結，用「滾稐」可上下移動頻道";
constexpr char kLogoHint[] = "拜訪「Quenta 買賣網站」";
constexpr char kSendMessageHint[] =
    "您可自訂「買賣」訊息，Quenta 將「 隨機」讓您的訊息廣播給 Orvana 使用者";

ui::Rect LineBounds(int line, int width) {
    return {kLineLeft, kLineTop + line * kLineStep, width, kLineSize.height};
}

// Any highlight other than read or pushed gets the new-message colour.
ui::TColor TextColourOf(int8_t highlight) {
    if (highlight == kHighlightRead) return kReadTextColour;
    if (highlight == kHighlightPushed) return kPushedTextColour;
    return kNewTextColour;
}

}  // namespace

std::string ViewerAboutLink(const std::string& link) {
    const std::string suiteMail = std::string("mailto:") + suite::kServiceMail;
    // rfind at position 0 is a prefix test; any link not starting with the suite's mailto address
    // is returned unchanged.
    if (link.rfind(suiteMail, 0) != 0) return link;
    // Only the address is swapped and the remainder kept, so mailto:<suite address>?subject=x
    // becomes mailto:<service address>?subject=x.
    return std::string("mailto:") + kMessageServiceMail + link.substr(suiteMail.size());
}

TTForm_Main::TTForm_Main(const suite::SYSTEM_VERSION_INFO& version, ViewerArguments arguments,
                         std::string folder)
    : Form("TTForm_Main", {kViewerSize.width, kViewerSize.height},
           // Started by a client: no task-bar button, and on top from the
           // start (turning it on over a showing window lets some window
           // managers hide the window, as under Wine).
           {.toolWindow = arguments.Attached(), .stayOnTop = arguments.Attached()}),
      m_arguments(std::move(arguments)),
      m_about(version, this) {
    SetCaption(version.DisplayName);
    SetColor(kWindowColour);

    m_background = &Add<ui::Shape>(nullptr, "TShape_Background", kBackground);
    m_background->SetBrushColor(kWindowColour);
    m_background->SetPen({kHoveredLineColour});
    m_background->SetHint(kBackgroundHint);
    // Moving off an arrow onto the background ends the auto-scroll that the arrow's mouse move
    // started.
    m_background->OnMouseMove = [this](const ui::MouseEvent&) { m_itemMove->Stop(); };

    m_logo = &Add<ui::Label>(nullptr, "TLabel_Logo", kLogo, version.DisplayName);
    m_logo->SetFont({"Arial", 12, ui::fsBold, ui::RGBColor(0x2F, 0x5F, 0xA0)});
    m_logo->SetHint(kLogoHint);
    m_logo->SetCursor(ui::Cursor::HandPoint);
    m_logo->OnClick = [this] { TLabel_LogoClick(); };

    m_close = &Add<ui::SpeedButton>(nullptr, "TSpeedButton_Close", kClose, "X");
    m_close->SetFlat(true);
    m_close->SetHint("關閉");
    m_close->OnClick = [this] { TSpeedButton_CloseClick(); };

    for (int line = 0; line < kLineCount; ++line) {
        ui::Label& label = Add<ui::Label>(nullptr, "TRzLabel_Note" + std::to_string(line + 1),
                                          LineBounds(line, kLineSize.width));
        label.SetTransparent(false);
        label.SetColor(kLineColour);
        label.SetAlignment(ui::Alignment::Centre);
        label.SetLayout(ui::Layout::Centre);
        label.SetCursor(ui::Cursor::HandPoint);
        // Each handler captures its line's position, not a channel; the channel is found from
        // m_first when the event fires, so the handlers stay right after scrolling.
        label.OnMouseMove = [this, line](const ui::MouseEvent&) { PointerOverLine(line); };
        label.OnClick = [this, line] { LineClick(line); };
        m_lines[static_cast<size_t>(line)] = &label;
    }

    m_goUp = &Add<ui::SpeedButton>(nullptr, "TSpeedButton_GoUp", kGoUp, "▲");
    m_goUp->SetFlat(true);
    m_goUp->SetHint("自動往上顯示頻道");
    // The list starts at its first channel, so there is nothing above it yet.
    m_goUp->SetEnabled(false);
    m_goUp->OnClick = [this] { ScrollUp(); };
    m_goUp->OnMouseMove = [this](const ui::MouseEvent&) {
        // Resting on an arrow sets the direction for TTimer_ItemMoveTimer and starts the 400 ms
        // timer. The timer scrolls one channel per tick until the end is reached or the pointer
        // moves onto the background.
        m_itemMoveTag = 1;
        m_itemMove->Start();
    };
    m_goDown = &Add<ui::SpeedButton>(nullptr, "TSpeedButton_GoDown", kGoDown, "▼");
    m_goDown->SetFlat(true);
    m_goDown->SetHint("自動往下顯示頻道");
    m_goDown->OnClick = [this] { ScrollDown(); };
    m_goDown->OnMouseMove = [this](const ui::MouseEvent&) {
        m_itemMoveTag = 0;
        m_itemMove->Start();
    };

    m_pageInfo = &Add<ui::Label>(nullptr, "TLabel_PageInfo", kPageInfo);
    m_pageInfo->SetAlignment(ui::Alignment::Centre);
    m_pageInfo->SetCursor(ui::Cursor::HandPoint);
    // The page label opens the same about window as the about label.
    m_pageInfo->OnClick = [this] { TLabel_AboutClick(); };
    m_aboutLabel = &Add<ui::Label>(nullptr, "TLabel_About", kAbout, "關於");
    m_aboutLabel->SetAlignment(ui::Alignment::Centre);
    m_aboutLabel->SetCursor(ui::Cursor::HandPoint);
    m_aboutLabel->OnClick = [this] { TLabel_AboutClick(); };
    m_sendMessage =
        &Add<ui::Label>(nullptr, "TLabel_SendMsg", kSendMessage, "按此傳送「買賣」 訊息給大家");
    m_sendMessage->SetFont({"新細明體", 9, 0, ui::RGBColor(0x2F, 0x5F, 0xA0)});
    m_sendMessage->SetAlignment(ui::Alignment::Centre);
    m_sendMessage->SetCursor(ui::Cursor::HandPoint);
    m_sendMessage->SetHint(kSendMessageHint);
    m_sendMessage->OnClick = [this] { TLabel_SendMsgClick(); };
    // The about window's mail label and its mail links are switched to the message service's
    // address.
    if (auto* mail = m_about.Find<ui::Label>("TLabel_Mail")) mail->SetCaption(kMessageServiceMail);
    m_about.OpenLink = [](const std::string& link) {
        platform::win::OpenLink(ViewerAboutLink(link));
    };

    m_itemMove = &AddTimer("TTimer_ItemMove", 400);
    m_itemMove->OnTimer = [this] { TTimer_ItemMoveTimer(); };
    // Checks once a second whether the pointer has left; see TTimer_TimeoutTimer.
    m_timeout = &AddTimer("TTimer_Timeout", 1000);
    m_timeout->OnTimer = [this] { TTimer_TimeoutTimer(); };

    m_infoBox.OnCloseRequested = [this] { ClosePopup(); };
    // The pop-up counts the pointer as over its owner when the point lies within this window's
    // bounds.
    m_infoBox.OverOwner = [this](POINT point) { return Bounds().Contains({point.x, point.y}); };
    m_infoBox.OnOpenLink = [](const std::string& address) { platform::win::OpenLink(address); };

    // The session gets this window's handle, so its replies and timers come back here through
    // WireWindowEvents, and it gets this object as its hooks. The session must exist before the
    // user panel, which holds a reference to it.
    m_session = std::make_unique<QuentaSession>(
        QuentaSessionConfig{std::move(folder), VersionFieldsOf(version)}, Handle(),
        static_cast<ChannelViewHooks&>(*this));
    m_userPanel = std::make_unique<UserMessagePanel>(*this, kUserPanel, *m_session);
    WireWindowEvents();
}

TTForm_Main::~TTForm_Main() {
    // The exchanges end before the controls they report to.
    m_session.reset();
}

void TTForm_Main::FormCreate() {
    const ui::Size screen = ui::ScreenSize();
    const ScreenSize window{kViewerSize.width, kViewerSize.height};
    // A viewer on its own is centred and never hides on a timeout. One started for a client is
    // placed beside the client's point and counts that client.
    if (!m_arguments.Attached()) {
        const ScreenPoint place = PlaceCentred(window, {screen.width, screen.height});
        SetPosition({place.x, place.y});
        m_timeout->Stop();
    } else {
        const ScreenPoint place =
            PlaceBeside(m_arguments.Point(), window, {screen.width, screen.height});
        SetPosition({place.x, place.y});
        m_session->Clients().Register(m_arguments.ClientTitle());
    }
    // m_end stays m_first + kLineCount; -1 and 0 mean no hovered line and no shown number.
    m_first = 0;
    m_end = kLineCount;
    m_hovered = -1;
    m_shown = 0;
    m_session->LoadChannelTable();
    RefreshLines();
    SetPageLabel(0);
    // The session's timers start only after the table is loaded and drawn.
    m_session->StartTimers();
}

void TTForm_Main::WireWindowEvents() {
    OnAppMessage = [this](const ui::AppMessage& message) {
        // The session's own messages: the replies and ends of its exchanges.
        if (m_session && m_session->HandleWindowMessage(message.id, message.first, message.second))
            return true;
        // Anything the session does not take is tried as a client message.
        return ClientMessage(message);
    };
    // The session's timers tick on this window.
    OnForeignTimer = [this](std::uintptr_t id) {
        // Timers the form did not create itself go to the session as WM_TIMER with their id; false
        // is returned when no session claims them.
        return m_session && m_session->HandleWindowMessage(WM_TIMER, id, 0);
    };
    OnCopyData = [this](const ui::CopyData& data) {
        // Empty data is refused, and no client is registered.
        if (data.bytes.empty()) return false;
        // A sender that counted the terminating zero in.
        std::string title(data.bytes.substr(0, data.bytes.find('\0')));
        // find returns npos when there is no zero, and substr then keeps the whole text, so both
        // kinds of sender give the same title.
        m_session->Clients().Register(title);
        return true;
    };
    OnMouseWheel = [this](const ui::WheelEvent& wheel) {
        // A negative delta scrolls down; zero or positive scrolls up.
        if (wheel.delta < 0)
            ScrollDown();
        else
            ScrollUp();
    };
    OnQueryEndSession = [] {
        // The viewer quits when Windows asks to end the session, and it agrees to the end.
        PostQuitMessage(0);
        return true;
    };
    OnEndSession = [](bool ending) {
        if (ending) PostQuitMessage(0);
    };
}

bool TTForm_Main::ClientMessage(const ui::AppMessage& message) {
    switch (message.id) {
        case WM_QUENTA_SHOW:
            if (!m_arguments.Attached()) {
                // Shown for a client from now on: no task-bar button.
                const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
                SetWindowLongPtrW(Handle(), GWL_EXSTYLE,
                                  (style & ~WS_EX_APPWINDOW) | WS_EX_TOOLWINDOW);
            }
            // x and y come in the two parameters as ShowMessage packs them.
            ShowBeside({static_cast<int>(message.first), static_cast<int>(message.second)});
            return true;
        case WM_QUENTA_HIDE:
            Hide();
            // Stopping the timeout keeps the hidden window from being checked again.
            m_timeout->Stop();
            return true;
        case WM_QUENTA_RELEASE:
            // The client is released first, so CloseWindowAction ends the program if it was the
            // last one, or otherwise only hides the window.
            m_session->Clients().Release();
            CloseWindowAction();
            return true;
        default:
            return false;
    }
}

void TTForm_Main::ChannelUpdated(int /*index*/, bool appended) {
    RefreshLines();
    if (appended) {
        SetPageLabel(m_shown);
        // An appended channel changes the total in the page label and may add one below the last
        // line. With m_end 6 and a seventh channel appended, count 7 > 6 enables the down arrow.
        if (m_session->Table().ChannelCount > m_end) m_goDown->SetEnabled(true);
    }
}

void TTForm_Main::ExchangeFinished(ExchangeKind kind, PostOutcome outcome) {
    // Only posts of a user message are reported to the panel; other exchanges need nothing from
    // the window.
    if (kind == ExchangeKind::UserMessagePost) m_userPanel->PostFinished(outcome);
}

void TTForm_Main::RefreshLines() {
    const ChannelTable& table = m_session->Table();
    for (int line = 0; line < kLineCount; ++line) {
        const int index = m_first + line;
        ui::Label& label = *m_lines[static_cast<size_t>(line)];
        if (index < table.ChannelCount) {
            const Channel& channel = table.Slots[static_cast<size_t>(index)];
            label.SetCaption(channel.Title);
            label.SetFontColor(TextColourOf(channel.Highlight));
        } else {
            // Lines past the end of the table are blanked; their font colour is left as it was.
            label.SetCaption({});
        }
    }
}

void TTForm_Main::ResetLineLooks() {
    for (int line = 0; line < kLineCount; ++line) {
        ui::Label& label = *m_lines[static_cast<size_t>(line)];
        label.SetBounds(LineBounds(line, kLineSize.width));
        label.SetColor(kLineColour);
    }
}

void TTForm_Main::ClosePopup() {
    // Returns when there is nothing to undo: no pop-up, no shown number and no hovered line.
    if (!m_infoBox.Visible() && m_shown == 0 && m_hovered < 0) return;
    m_infoBox.ClosePopup();
    m_hovered = -1;
    m_shown = 0;
    SetPageLabel(0);
    ResetLineLooks();
}

void TTForm_Main::SetPageLabel(int shownNumber) {
    m_pageInfo->SetCaption(PageLabelText(shownNumber, m_session->Table().ChannelCount));
}

void TTForm_Main::ShowBeside(ui::Point at) {
    const ui::Size screen = ui::ScreenSize();
    const ScreenPoint place = PlaceBeside({at.x, at.y}, {kViewerSize.width, kViewerSize.height},
                                          {screen.width, screen.height});
    SetPosition({place.x, place.y});
    Show();
    m_timeout->Start();
    BringForward();
}

void TTForm_Main::BringForward() {
    // The stay-on-top flag is set only when it is off, so a window already on top is not switched
    // again.
    if (!StayOnTop()) SetStayOnTop(true);
    SetForegroundWindow(Handle());
}

void TTForm_Main::ScrollDown() {
    const int count = m_session->Table().ChannelCount;
    // Moves only if a channel lies below the last line, closing the pop-up because each line's
    // channel changes. With 8 channels and m_end 6, two calls give m_first 2 and m_end 8.
    if (count >= m_end + 1) {
        ClosePopup();
        ++m_first;
        ++m_end;
        RefreshLines();
        SetPageLabel(0);
        m_goUp->SetEnabled(true);
    }
    // Reaching the end stops auto-scroll and disables the arrow. This also runs when no move was
    // possible, as with exactly six channels.
    if (m_end == count) {
        m_itemMove->Stop();
        m_goDown->SetEnabled(false);
    }
}

void TTForm_Main::ScrollUp() {
    if (m_first >= 1) {
        ClosePopup();
        --m_first;
        --m_end;
        RefreshLines();
        SetPageLabel(0);
        m_goDown->SetEnabled(true);
    }
    // At the top the same happens for the upward direction.
    if (m_first == 0) {
        m_itemMove->Stop();
        m_goUp->SetEnabled(false);
    }
}

void TTForm_Main::PointerOverLine(int line) {
    const int index = m_first + line;
    // An empty line has no channel to show.
    if (index == m_hovered || index >= m_session->Table().ChannelCount) return;
    // m_shown is the 1-based number used by the page label and ShownChannel; m_hovered stops
    // repeated moves over the same line from redoing this work.
    m_shown = index + 1;
    SetPageLabel(m_shown);
    m_hovered = index;
    // While the pop-up shows, the previously hovered line is still widened, so all lines are reset
    // before this one is widened.
    if (m_infoBox.Visible()) ResetLineLooks();
    ui::Label& label = *m_lines[static_cast<size_t>(line)];
    label.SetBounds(LineBounds(line, kHoveredLineWidth));
    label.SetColor(kHoveredLineColour);

    m_infoBox.Fill(m_session->Table().Slots[static_cast<size_t>(index)]);
    const ui::Rect bounds = Bounds();
    // The pop-up goes to the viewer's right edge, raised by kInfoBoxTopStrip so that its content
    // lines up with line one.
    m_infoBox.SetPosition({bounds.left + bounds.width, bounds.top + kLineTop - kInfoBoxTopStrip});
    m_infoBox.RestartTimer();
    if (!m_infoBox.Visible()) m_infoBox.ShowNoActivate();

    if (!Active()) BringForward();
    // The line turns to the read colour only when MarkRead reports a change.
    if (m_session->MarkRead(index)) label.SetFontColor(kReadTextColour);
}

void TTForm_Main::LineClick(int line) {
    ClosePopup();
    // The closed pop-up and reset lines are painted before the link is opened.
    Update();
    const int index = m_first + line;
    const ChannelTable& table = m_session->Table();
    if (index >= table.ChannelCount) return;
    const std::string& link = table.Slots[static_cast<size_t>(index)].Link;
    if (!link.empty()) platform::win::OpenLink(link);
}

void TTForm_Main::CloseWindowAction() {
    // With no client left, or none ever for a viewer on its own, closing ends the program;
    // otherwise it only hides the window for the remaining clients.
    if (m_session->Clients().Count() <= 0) {
        PostQuitMessage(0);
        return;
    }
    ClosePopup();
    Hide();
    m_timeout->Stop();
}

void TTForm_Main::TSpeedButton_CloseClick() {
    CloseWindowAction();
}

void TTForm_Main::TTimer_ItemMoveTimer() {
    if (m_itemMoveTag == 0)
        ScrollDown();
    else
        ScrollUp();
}

void TTForm_Main::TTimer_TimeoutTimer() {
    // While the user-message panel is open, the window never hides on its own.
    if (m_userPanel->Visible()) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    const ui::Point at{cursor.x, cursor.y};
    // The window stays while the pointer is over it or over the visible pop-up. Otherwise the
    // pop-up is closed first, then the window hides and the check stops until the next ShowBeside.
    if (Bounds().Contains(at)) return;
    if (m_infoBox.Visible()) {
        if (m_infoBox.Bounds().Contains(at)) return;
        ClosePopup();
    }
    Hide();
    m_timeout->Stop();
}

void TTForm_Main::TLabel_LogoClick() {
    platform::win::OpenLink(std::string(suite::kMessageServiceWebSite) + "?ow=QU");
}

void TTForm_Main::TLabel_SendMsgClick() {
    ClosePopup();
    m_userPanel->Open();
}

void TTForm_Main::TLabel_AboutClick() {
    ClosePopup();
    m_about.ShowEdition();
    // The about window is brought to the front after it is shown.
    SetForegroundWindow(m_about.Handle());
}

}  // namespace messages::viewer
