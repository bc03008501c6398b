#include "planner/messagepanel/TCNQuenta.h"

#include <algorithm>
#include <climits>
#include <objbase.h>
#include <windowsx.h>

#include "messages/ChannelFiles.h"
#include "messages/QuentaWindows.h"
#include "messages/WinIniStore.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Host.h"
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

constexpr wchar_t kWindowClass[] = L"TCNQuenta";
constexpr UINT_PTR kRotationTimer = 1;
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
constexpr UINT kRegisterTimeoutMs = 5000;

void RegisterPanelClass() {
    static const wchar_t* const name = ui::RegisterWindowClass(kWindowClass, DefWindowProcW);
    (void)name;
}

std::string ViewerPath() {
    return suite::ReadSuiteString(suite::kRegCommonQuenta, suite::kIniCommonQuenta,
                                  suite::kValuePath);
}

std::string UpdaterPath() {
    return suite::ReadSuiteString(suite::kRegCommonUpdateTools, suite::kIniCommonUpdateTools,
                                  suite::kValuePath);
}

HWND FindViewer() {
    return FindWindowW(nullptr, win::Widen(messages::kViewerTitle).c_str());
}

WPARAM AsWParam(int value) {
    return static_cast<WPARAM>(static_cast<INT_PTR>(value));
}

void OpenWithShell(const std::string& address) {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    win::ShellOpen(address, "", SW_SHOWNORMAL);
    if (SUCCEEDED(com)) CoUninitialize();
}

}  // namespace

void PaintQuentaLogo(HDC dc, const ui::Rect& bounds) {
    win::SavedDCState state(dc);
    OffsetViewportOrgEx(dc, bounds.left, bounds.top, nullptr);
    const int w = bounds.width;
    const int h = bounds.height;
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
        const POINT tail[] = {{5, bodyBottom - 2}, {12, bodyBottom - 2}, {4, h - 1}};
        Polygon(dc, tail, 3);
        RoundRect(dc, 0, 0, w, bodyBottom, 6, 6);
    }
    win::UniqueBrush shine(CreateSolidBrush(gloss));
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
        const RECT dot{x, bodyBottom / 2 + 1, x + 2, bodyBottom / 2 + 3};
        FillRect(dc, &dot, white.Get());
    }
}

TCNQuenta::TCNQuenta(ui::Host& host, ui::Control* parent, std::string name)
    : NativeControl(host, parent, std::move(name)), m_text(kStartText) {
    RegisterPanelClass();
    CreateHandle(kWindowClass, 0, 0, win::Widen(Name()));
    OpenLink = OpenWithShell;
    SetHint(kLineHint);
    if (Handle()) SetTimer(Handle(), kRotationTimer, m_interval, nullptr);
}

TCNQuenta::~TCNQuenta() {
    if (Handle()) KillTimer(Handle(), kRotationTimer);
}

ui::Rect TCNQuenta::MessageLine() const {
    return {kLineLeft, kLineTop, std::max(0, Bounds().width - kLineLeft - kLineRightGap),
            kLineHeight};
}

void TCNQuenta::Init(const suite::SYSTEM_VERSION_INFO* version, ui::TColor color) {
    m_version = version;
    m_color = color;
    if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

void TCNQuenta::CallQuenta(UINT message) {
    if (!m_version || !Handle()) return;
    // Where the panel sits on the screen, and where the pointer is across.
    POINT top{0, 0};
    ClientToScreen(Handle(), &top);
    const int x = ui::CursorPosition().x;
    const int y = top.y;
    std::string folder = win::ExecutableFolder();
    if (folder.empty() || folder.back() != '\\') folder += '\\';

    if (const HWND viewer = FindViewer()) {
        PostMessageW(viewer, message, AsWParam(x), static_cast<LPARAM>(y));
        if (message != messages::WM_QUENTA_HIDE) return;
        // Registration: the viewer tells this program's panel about pushed
        // and read channels from now on.
        COPYDATASTRUCT data{};
        data.cbData = static_cast<DWORD>(m_version->DisplayName.size());
        data.lpData = const_cast<char*>(m_version->DisplayName.data());
        DWORD_PTR result = 0;
        SendMessageTimeoutW(
            viewer, WM_COPYDATA, reinterpret_cast<WPARAM>(GetAncestor(Handle(), GA_ROOT)),
            reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, kRegisterTimeoutMs, &result);
        suite::LaunchIfPresent(UpdaterPath(), QuentaShortParameters(*m_version, folder));
        return;
    }
    if (message == messages::WM_QUENTA_HIDE) {
        if (!suite::LaunchIfPresent(ViewerPath(), QuentaLongParameters(*m_version, x, y, folder))) {
            suite::LaunchIfPresent(UpdaterPath(), QuentaShortParameters(*m_version, folder));
        }
        return;
    }
    suite::LaunchIfPresent(ViewerPath(), QuentaShowParameters(*m_version, x, y));
}

void TCNQuenta::CloseQuenta() {
    if (const HWND viewer = FindViewer()) {
        PostMessageW(viewer, messages::WM_QUENTA_RELEASE, 0, 0);
    }
}

void TCNQuenta::Default_NoteInfo() {
    m_titles.UseBuiltIn();
}

std::string TCNQuenta::TitleFilePath() const {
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
    return m_titles.Count() != 0;
}

std::optional<std::string> TCNQuenta::MyIniRead(int index) const {
    const std::string path = TitleFilePath();
    if (path.empty()) return std::nullopt;
    messages::WinIniStore file(path);
    return messages::ReadTitleOf(file, index);
}

void TCNQuenta::OnShowTimer() {
    SetInterval(kQuentaRotationMs);
    if (m_timerTag == 0 && !Read_NoteInfo()) Default_NoteInfo();
    const ui::Point pointer = ui::CursorPosition();
    m_timerTag = NextRotationTag(m_timerTag, m_titles.Count(), pointer.x, pointer.y);
    const QuentaTitle& entry = m_titles.Entry(RotationIndex(m_timerTag, m_titles.Count()));
    ShowTitle(entry.Title, entry.Read ? kReadTitleColor : kTitleColor);
}

std::optional<LRESULT> TCNQuenta::Quenta_WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Both come from another program: every value is checked before use.
    const auto index = static_cast<INT_PTR>(wParam);
    if (message == messages::WM_QUENTA_HIGHLIGHT) {
        if (index < 0 || index >= kQuentaTitleSlots) return std::nullopt;
        const int k = static_cast<int>(index);
        const int seconds =
            static_cast<int>(std::clamp<INT_PTR>(static_cast<INT_PTR>(lParam), INT_MIN, INT_MAX));
        m_titles.SetHighlightSeconds(seconds);
        std::optional<std::string> title = MyIniRead(k);
        if (!title) return std::nullopt;
        m_titles.Highlight(k, *title);
        SetInterval(HighlightIntervalMs(seconds));
        ShowTitle(*title, kHighlightColor);
    } else if (message == messages::WM_QUENTA_READ) {
        if (index >= 0 && index < kQuentaTitleSlots) m_titles.MarkRead(static_cast<int>(index));
    }
    return std::nullopt;
}

void TCNQuenta::OnLogoClick() {
    if (!OpenLink) return;
    const std::string product = m_version ? m_version->ProductCode : std::string();
    OpenLink(std::string(suite::kMessageServiceWebSite) + "?" + suite::kQueryOwner + product);
}

void TCNQuenta::OnMsgMouseMove() {
    if (m_lineTag != 0) return;
    m_lineTag = 1;
    m_lineColor = kLineHoverColor;
    if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
    if (m_version) CallQuenta(messages::WM_QUENTA_SHOW);
}

void TCNQuenta::OnMsgMouseLeave() {
    m_lineTag = 0;
    m_lineColor = ui::clWhite;
    if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

void TCNQuenta::OnMsgClick() {
    OnMsgMouseLeave();
    OnMsgMouseMove();
}

void TCNQuenta::OnResize() {
    if (Bounds().height != kHeight) SetSize({Bounds().width, kHeight});
    if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

void TCNQuenta::PlacementChanged() {
    NativeControl::PlacementChanged();
    OnResize();
}

void TCNQuenta::ShowTitle(const std::string& title, ui::TColor color) {
    m_text = title;
    m_textColor = color;
    if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

void TCNQuenta::SetInterval(unsigned milliseconds) {
    if (milliseconds == m_interval) return;
    m_interval = milliseconds;
    // Setting the timer again starts its period afresh.
    if (Handle()) SetTimer(Handle(), kRotationTimer, m_interval, nullptr);
}

TCNQuenta::Part TCNQuenta::PartAt(ui::Point point) const {
    if (kLogo.Contains(point)) return Part::Logo;
    if (MessageLine().Contains(point)) return Part::Line;
    return Part::None;
}

void TCNQuenta::PointerMoved(ui::Point point) {
    if (!m_trackingLeave) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
        m_trackingLeave = TrackMouseEvent(&track) != FALSE;
    }
    const Part part = PartAt(point);
    if (part == Part::Line)
        OnMsgMouseMove();
    else if (m_lineTag != 0)
        OnMsgMouseLeave();
    // Each part has its own hint.
    if (part != m_hintPart && part != Part::None) {
        m_hintPart = part;
        SetHint(part == Part::Logo ? kLogoHint : kLineHint);
    }
}

void TCNQuenta::PointerLeft() {
    m_trackingLeave = false;
    m_pressed = Part::None;
    if (m_lineTag != 0) OnMsgMouseLeave();
}

std::optional<LRESULT> TCNQuenta::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case messages::WM_QUENTA_HIGHLIGHT:
        case messages::WM_QUENTA_READ:
            return Quenta_WndProc(message, wParam, lParam);
        case WM_TIMER:
            if (wParam != kRotationTimer) break;
            OnShowTimer();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            win::PaintDC dc(Handle());
            PaintPanel(dc.Get());
            return 0;
        }
        case WM_SETCURSOR: {
            if (LOWORD(lParam) != HTCLIENT) break;
            POINT at{};
            GetCursorPos(&at);
            ScreenToClient(Handle(), &at);
            const bool hand = PartAt({at.x, at.y}) != Part::None;
            ::SetCursor(ui::CursorHandle(hand ? ui::Cursor::HandPoint : ui::Cursor::Arrow));
            return TRUE;
        }
        case WM_MOUSEMOVE:
            PointerMoved({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_MOUSELEAVE:
            PointerLeft();
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            m_pressed = PartAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_LBUTTONUP: {
            const Part released = PartAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            const Part pressed = m_pressed;
            m_pressed = Part::None;
            if (released != pressed) return 0;
            if (released == Part::Logo) OnLogoClick();
            if (released == Part::Line) OnMsgClick();
            return 0;
        }
        default:
            break;
    }
    return std::nullopt;
}

void TCNQuenta::PaintPanel(HDC target) {
    RECT client{};
    GetClientRect(Handle(), &client);
    const int w = client.right;
    const int h = client.bottom;
    if (w <= 0 || h <= 0) return;
    // Drawn off-screen and copied at once: nothing flickers.
    win::UniqueCreatedDC memory(CreateCompatibleDC(target));
    win::UniqueBitmap bitmap(CreateCompatibleBitmap(target, w, h));
    if (!memory || !bitmap) return;
    win::ObjectSelection selection(memory.Get(), bitmap.Get());
    ui::Canvas canvas(memory.Get(), HostWindow().Fonts());
    canvas.FillRect({0, 0, w, h}, m_color);
    {
        // The flat rounded border.
        win::UniquePen border(CreatePen(PS_SOLID, 1, ui::ColorToRGB(kBorderColor)));
        win::UniqueBrush back(CreateSolidBrush(ui::ColorToRGB(kBackColor)));
        win::ObjectSelection pen(memory.Get(), border.Get());
        win::ObjectSelection brush(memory.Get(), back.Get());
        RoundRect(memory.Get(), 0, 0, w, h, kBorderCorner, kBorderCorner);
    }
    PaintQuentaLogo(memory.Get(), kLogo);
    const ui::Rect line = MessageLine();
    canvas.FillRect(line, m_lineColor);
    canvas.TextRect(m_text, line, kLineFont.WithColor(m_textColor),
                    {ui::Alignment::Centre, ui::Layout::Centre, false, true});
    BitBlt(target, 0, 0, w, h, memory.Get(), 0, 0, SRCCOPY);
}

}  // namespace planner
