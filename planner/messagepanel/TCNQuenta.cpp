/*
 * Draws a panel with a painted logo and one text line that rotates through channel titles on a
 * timer, and talks to a separate viewer program through window messages. The first timer tick
 * loads the titles from the file in the viewer's folder, or falls back to the built-in list. After
 * that, each tick advances m_timerTag and shows the matching entry. A highlight message from the
 * viewer puts in a title and stretches the timer interval, and the next tick puts back the
 * 3-second rotation. Hovering over the line or clicking it calls CallQuenta, which either posts to
 * a running viewer or launches the viewer or the updater. Init must supply the version before any
 * of these calls does anything.
 */
#include "planner/messagepanel/TCNQuenta.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>

#include "messages/ChannelFiles.h"
#include "messages/QuentaWindows.h"
#include "messages/WinIniStore.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Timer.h"
#include "platform/ui/WindowMessages.h"
#include "platform/win/Gdi.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/Shell.h"
#include "platform/win/WideText.h"
#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"

namespace planner {

namespace ui = platform::ui;
namespace win = platform::win;

namespace {

constexpr int kLineLeft = 45;
constexpr int kLineTop = 3;
constexpr int kLineHeight = 14;
constexpr int kLineRightGap = 5;
constexpr int kBorderCorner = 8;  // diameter of the border's rounded corners

constexpr char kStartText[] = "「Quenta 資訊欄」";
constexpr char kLineHint[] = "顯示「Quenta 資訊」";
constexpr char kLogoHint[] = "連結「Quenta 網站」";
const ui::Font kLineFont{"細明體", 8, 0, TCNQuenta::kTitleColor};

// How long the panel waits for a viewer that does not answer its
// registration.
constexpr std::chrono::milliseconds kRegisterTimeout{5000};

// The path is read again on every call rather than kept, so the title file and the launches follow
// the current setting.
std::string ViewerPath() {
    return suite::ReadSuiteString(suite::kRegCommonQuenta, suite::kIniCommonQuenta,
                                  suite::kValuePath);
}

std::string UpdaterPath() {
    return suite::ReadSuiteString(suite::kRegCommonUpdateTools, suite::kIniCommonUpdateTools,
                                  suite::kValuePath);
}

// The viewer is found by its window title alone. A null result makes CallQuenta launch a program
// instead of posting, and makes CloseQuenta do nothing.
HWND FindViewer() {
    return FindWindowW(nullptr, win::Widen(messages::kViewerTitle).c_str());
}

}  // namespace

void PaintQuentaLogo(HDC dc, const ui::Rect& bounds) {
    win::SavedDCState state(dc);
    // After this offset, every coordinate below is relative to the logo's own top-left corner.
    OffsetViewportOrgEx(dc, bounds.left, bounds.top, nullptr);
    const int w = bounds.width;
    const int h = bounds.height;
    // Three rows below the body are left for the tail, whose point reaches h - 1.
    const int bodyBottom = h - 3;
    const COLORREF deep = RGB(0x17, 0x44, 0x80);
    const COLORREF body = RGB(0x1F, 0x62, 0xB4);
    const COLORREF gloss = RGB(0x4C, 0x8C, 0xD8);

    // The speech bubble: body, its tail at the lower left, a light band on
    // the upper half.
    win::UniquePen edge(CreatePen(PS_SOLID, 1, deep));
    win::UniqueBrush fill(CreateSolidBrush(body));
    {
        win::ObjectSelection pen(dc, edge.Get());
        win::ObjectSelection brush(dc, fill.Get());
        // The tail is drawn before the rounded body, so the body's outline covers the join between
        // them.
        const POINT tail[] = {{5, bodyBottom - 2}, {12, bodyBottom - 2}, {4, h - 1}};
        Polygon(dc, tail, 3);
        RoundRect(dc, 0, 0, w, bodyBottom, 6, 6);
    }
    win::UniqueBrush shine(CreateSolidBrush(gloss));
    // The gloss band is inset by the outline's width on each side and covers only the upper half
    // of the body.
    const RECT band{2, 1, w - 2, bodyBottom / 2};
    FillRect(dc, &band, shine.Get());

    // A white "Q" and three dots of a message being written.
    win::UniqueFont letter(CreateFontW(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                       DEFAULT_PITCH | FF_SWISS, L"Arial"));
    {
        win::ObjectSelection font(dc, letter.Get());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
        RECT box{1, 0, 13, bodyBottom};
        DrawTextW(dc, L"Q", 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    win::UniqueBrush white(CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF)));
    for (int x : {14, 18, 22}) {
        // Each dot is a 2×2 square just below the body's middle, spaced 4 pixels apart.
        const RECT dot{x, bodyBottom / 2 + 1, x + 2, bodyBottom / 2 + 3};
        FillRect(dc, &dot, white.Get());
    }
}

TCNQuenta::TCNQuenta(ui::Host& host, ui::Control* parent, std::string name)
    : ChildWindow(host, parent, std::move(name)) {
    // This is only a default: OnLogoClick does nothing if the member is cleared, and a caller may
    // replace it.
    OpenLink = [](const std::string& address) { win::OpenLink(address); };
    SetHint(kLineHint);
    OnPaint = [this](ui::Canvas& canvas) { PaintBackground(canvas); };

    m_logo = &Add<ui::Image>(nullptr, "TImage_Logo", kLogo);
    // The logo is painted once into a picture over the back colour, not again on each repaint.
    m_logo->SetPicture(ui::PaintPicture(kLogo.GetSize(), kBackColor, [](ui::Canvas& canvas) {
        PaintQuentaLogo(canvas.Handle(), {0, 0, kLogo.width, kLogo.height});
    }));
    m_logo->SetCursor(ui::Cursor::HandPoint);
    // Each part has its own hint, shown over the whole panel.
    m_logo->OnMouseEnter = [this] { SetHint(kLogoHint); };
    m_logo->OnClick = [this] { OnLogoClick(); };

    // The line shows kStartText until the first tick of the rotation.
    m_line = &Add<ui::Label>(nullptr, "TLabel_Message", MessageLine(), kStartText);
    m_line->SetTransparent(false);
    m_line->SetColor(ui::clWhite);
    m_line->SetFont(kLineFont);
    m_line->SetAlignment(ui::Alignment::Centre);
    m_line->SetLayout(ui::Layout::Centre);
    m_line->SetEndEllipsis(true);
    m_line->SetCursor(ui::Cursor::HandPoint);
    m_line->OnMouseEnter = [this] { SetHint(kLineHint); };
    m_line->OnMouseMove = [this](const ui::MouseEvent&) { OnMsgMouseMove(); };
    m_line->OnMouseLeave = [this] { OnMsgMouseLeave(); };
    m_line->OnClick = [this] { OnMsgClick(); };

    // The first tick comes after one rotation period, with the tag still 0, and that tick loads
    // the titles.
    m_timer = &AddTimer("TTimer_Rotation", kQuentaRotationMs);
    m_timer->OnTimer = [this] { OnShowTimer(); };
    m_timer->Start();

    OnAppMessage = [this](const ui::AppMessage& message) { return Quenta_WndProc(message); };
}

TCNQuenta::~TCNQuenta() = default;

ui::Rect TCNQuenta::MessageLine() const {
    // On a panel narrower than the insets, the width is clamped to 0 rather than going negative.
    return {kLineLeft, kLineTop, std::max(0, Bounds().width - kLineLeft - kLineRightGap),
            kLineHeight};
}

const std::string& TCNQuenta::MessageText() const noexcept {
    return m_line->Caption();
}

ui::TColor TCNQuenta::MessageTextColor() const noexcept {
    return m_line->GetFont().color;
}

ui::TColor TCNQuenta::MessageLineColor() const noexcept {
    return m_line->Color();
}

unsigned TCNQuenta::TimerInterval() const noexcept {
    return m_timer->Interval();
}

void TCNQuenta::Init(const suite::SYSTEM_VERSION_INFO* version, ui::TColor color) {
    m_version = version;
    SetColor(color);
}

void TCNQuenta::CallQuenta(UINT message) {
    // Nothing happens before Init supplies a version or while the panel has no window handle.
    if (!m_version || !Handle()) return;
    // Where the panel sits on the screen, and where the pointer is across.
    const int x = ui::CursorPosition().x;
    const int y = ScreenOrigin().y;
    std::string folder = win::ExecutableFolder();
    if (folder.empty() || folder.back() != '\\') folder += '\\';

    if (const HWND viewer = FindViewer()) {
        // The cast goes through intptr_t, so a negative x, as on a screen left of the primary one,
        // keeps its sign in the message.
        ui::PostMessageTo(viewer, {message, static_cast<std::uintptr_t>(std::intptr_t{x}), y});
        // Only the hide request sent at startup goes on to register with the viewer and start the
        // updater.
        if (message != messages::WM_QUENTA_HIDE) return;
        // Registration: the viewer tells this program's panel about pushed
        // and read channels from now on.
        ui::SendCopyData(viewer, GetAncestor(Handle(), GA_ROOT), m_version->DisplayName,
                         kRegisterTimeout);
        suite::LaunchIfPresent(UpdaterPath(), QuentaShortParameters(*m_version, folder));
        return;
    }
    // With no viewer running, the hide request launches the viewer hidden with the long
    // parameters. The updater starts only when that launch reports failure.
    if (message == messages::WM_QUENTA_HIDE) {
        if (!suite::LaunchIfPresent(ViewerPath(), QuentaLongParameters(*m_version, x, y, folder))) {
            suite::LaunchIfPresent(UpdaterPath(), QuentaShortParameters(*m_version, folder));
        }
        return;
    }
    // Every other request launches the viewer to show, with just the name and position.
    suite::LaunchIfPresent(ViewerPath(), QuentaShowParameters(*m_version, x, y));
}

void TCNQuenta::CloseQuenta() {
    if (const HWND viewer = FindViewer()) {
        ui::PostMessageTo(viewer, {messages::WM_QUENTA_RELEASE});
    }
}

void TCNQuenta::Default_NoteInfo() {
    m_titles.UseBuiltIn();
}

std::string TCNQuenta::TitleFilePath() const {
    // The title file lives beside the viewer. If the viewer's path names no folder, the path is
    // empty and both readers give up.
    const std::string folder = FolderOfPath(ViewerPath());
    return folder.empty() ? std::string() : folder + messages::kTitleFileName;
}

bool TCNQuenta::Read_NoteInfo() {
    const std::string path = TitleFilePath();
    if (path.empty()) return false;
    messages::WinIniStore file(path);
    const auto content = messages::ReadTitleFile(file);
    if (!content) return false;
    m_titles.Load(*content);
    // A file with no entries counts as failure, so OnShowTimer falls back to the built-in titles
    // and the count is at least 1.
    return m_titles.Count() != 0;
}

std::optional<std::string> TCNQuenta::MyIniRead(int index) const {
    const std::string path = TitleFilePath();
    if (path.empty()) return std::nullopt;
    messages::WinIniStore file(path);
    return messages::ReadTitleOf(file, index);
}

void TCNQuenta::OnShowTimer() {
    // This puts back the rotation period after a highlight stretched it.
    SetInterval(kQuentaRotationMs);
    // The tag is 0 only before the first tick, because NextRotationTag never returns 0, so the
    // titles are loaded once.
    if (m_timerTag == 0 && !Read_NoteInfo()) Default_NoteInfo();
    const ui::Point pointer = ui::CursorPosition();
    m_timerTag = NextRotationTag(m_timerTag, m_titles.Count(), pointer.x, pointer.y);
    const QuentaTitle& entry = m_titles.Entry(RotationIndex(m_timerTag, m_titles.Count()));
    ShowTitle(entry.Title, entry.Read ? kReadTitleColor : kTitleColor);
}

bool TCNQuenta::Quenta_WndProc(const ui::AppMessage& message) {
    // Both come from another program: every value is checked before use.
    const auto index = static_cast<std::intptr_t>(message.first);
    if (message.id == messages::WM_QUENTA_HIGHLIGHT) {
        if (index < 0 || index >= kQuentaTitleSlots) return false;
        const int k = static_cast<int>(index);
        const int seconds =
            static_cast<int>(std::clamp<std::intptr_t>(message.second, INT_MIN, INT_MAX));
        // The seconds are stored even when the title cannot be read below.
        m_titles.SetHighlightSeconds(seconds);
        std::optional<std::string> title = MyIniRead(k);
        if (!title) return false;
        // A slot just past the count joins the rotation, as Highlight appends it.
        m_titles.Highlight(k, *title);
        SetInterval(HighlightIntervalMs(seconds));
        ShowTitle(*title, kHighlightColor);
    } else if (message.id == messages::WM_QUENTA_READ) {
        if (index >= 0 && index < kQuentaTitleSlots) m_titles.MarkRead(static_cast<int>(index));
    }
    // The result is false for every message, including the handled ones.
    return false;
}

void TCNQuenta::OnLogoClick() {
    if (!OpenLink) return;
    // Without a version, the query carries an empty product code.
    const std::string product = m_version ? m_version->ProductCode : std::string();
    OpenLink(std::string(suite::kMessageServiceWebSite) + "?" + suite::kQueryOwner + product);
}

void TCNQuenta::OnMsgMouseMove() {
    // m_lineTag lets one hover send a single show request until the pointer leaves.
    if (m_lineTag != 0) return;
    m_lineTag = 1;
    m_line->SetColor(kLineHoverColor);
    if (m_version) CallQuenta(messages::WM_QUENTA_SHOW);
}

void TCNQuenta::OnMsgMouseLeave() {
    m_lineTag = 0;
    m_line->SetColor(ui::clWhite);
}

void TCNQuenta::OnMsgClick() {
    // Resetting first lets a click send the show request again while the pointer is already over
    // the line.
    OnMsgMouseLeave();
    OnMsgMouseMove();
}

void TCNQuenta::OnResize() {
    // Only the height is fixed; the width stays as the parent sets it.
    if (Bounds().height != kHeight) SetSize({Bounds().width, kHeight});
    // m_line is still null if this runs before the constructor adds the label.
    if (m_line) m_line->SetBounds(MessageLine());
}

void TCNQuenta::PlacementChanged() {
    ChildWindow::PlacementChanged();
    OnResize();
}

void TCNQuenta::ShowTitle(const std::string& title, ui::TColor color) {
    m_line->SetCaption(title);
    m_line->SetFontColor(color);
}

void TCNQuenta::SetInterval(unsigned milliseconds) {
    // Setting the interval again starts the period afresh.
    if (milliseconds != m_timer->Interval()) m_timer->SetInterval(milliseconds);
}

void TCNQuenta::PaintBackground(ui::Canvas& canvas) {
    // The flat rounded border over the panel's colour.
    const ui::Size size = ClientSize();
    const HDC dc = canvas.Handle();
    win::UniquePen border(CreatePen(PS_SOLID, 1, ui::ColorToRGB(kBorderColor)));
    win::UniqueBrush back(CreateSolidBrush(ui::ColorToRGB(kBackColor)));
    win::ObjectSelection pen(dc, border.Get());
    win::ObjectSelection brush(dc, back.Get());
    // One call fills the panel with the back colour and draws the border with rounded corners.
    RoundRect(dc, 0, 0, size.width, size.height, kBorderCorner, kBorderCorner);
}

}  // namespace planner
