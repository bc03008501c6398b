// The notification-area icon on a real form under the test display's
// shell: adding, changing and removing it, its mouse messages reaching the
// events, its return after the task bar is made anew, and its removal when
// it or its window goes.
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/TrayIcon.h"
#include "platform/ui/testing/GuiTest.h"
#include "platform/win/Gdi.h"

namespace platform::ui {
namespace {

using testing::GuiTest;
using namespace std::chrono_literals;

// A 16 × 16 icon of one colour, owned by the caller.
win::UniqueIcon SolidIcon(COLORREF colour) {
    win::WindowDC screen(nullptr);
    win::UniqueBitmap image(CreateCompatibleBitmap(screen.Get(), 16, 16));
    win::UniqueBitmap mask(CreateBitmap(16, 16, 1, 1, nullptr));
    {
        win::UniqueCreatedDC dc(CreateCompatibleDC(screen.Get()));
        win::ObjectSelection selection(dc.Get(), image.Get());
        win::UniqueBrush brush(CreateSolidBrush(colour));
        const RECT all{0, 0, 16, 16};
        ::FillRect(dc.Get(), &all, brush.Get());
    }
    {
        win::UniqueCreatedDC dc(CreateCompatibleDC(screen.Get()));
        win::ObjectSelection selection(dc.Get(), mask.Get());
        PatBlt(dc.Get(), 0, 0, 16, 16, BLACKNESS);  // every pixel opaque
    }
    ICONINFO info{TRUE, 0, 0, mask.Get(), image.Get()};
    return win::UniqueIcon(CreateIconIndirect(&info));
}

// Whether the shell knows an icon of (window, id): only a known icon can
// be modified.
bool ShellHasIcon(HWND window, UINT id) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = id;
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// The windows in which the shell of the test display draws its icons, one
// each (Wine's own notification area, when no desktop shell runs).
std::vector<HWND> ShellIconWindows() {
    std::vector<HWND> windows;
    HWND area = FindWindowW(L"__winex11_standalone_tray", nullptr);
    if (!area) return windows;
    EnumChildWindows(
        area,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

class TrayIconTest : public GuiTest {
protected:
    TrayIconTest() : form("TTForm_Main", {200, 100}) {}

    // What the shell sends the icon's window for a mouse message on it.
    void ShellSends(const TrayIcon& icon, UINT mouseMessage) {
        SendMessageW(icon.Window(), TrayIcon::CallbackMessage(), icon.Id(), mouseMessage);
    }

    Form form;
};

TEST_F(TrayIconTest, AddsChangesAndRemovesItsIconInTheNotificationArea) {
    TrayIcon icon(form, "TTrayIcon_Hide");
    win::UniqueIcon blue = SolidIcon(RGB(0, 64, 128));
    EXPECT_TRUE(icon.SetTip("Dorvel Dorvel"));  // before it shows: kept for the add
    EXPECT_TRUE(icon.SetIcon(blue.Get()));
    EXPECT_FALSE(ShellHasIcon(form.Handle(), icon.Id()));

    EXPECT_TRUE(icon.SetVisible(true));
    EXPECT_TRUE(icon.Visible());
    EXPECT_TRUE(ShellHasIcon(form.Handle(), icon.Id()));
    EXPECT_TRUE(icon.SetVisible(true));  // once is enough
    EXPECT_TRUE(icon.SetTip("Dorvel 記事"));
    EXPECT_EQ(icon.Tip(), "Dorvel 記事");
    EXPECT_TRUE(icon.SetIcon(SolidIcon(RGB(200, 30, 30))));  // owned from now on
    EXPECT_NE(icon.Icon(), nullptr);

    EXPECT_TRUE(icon.SetVisible(false));
    EXPECT_FALSE(icon.Visible());
    EXPECT_FALSE(ShellHasIcon(form.Handle(), icon.Id()));
    // Changes while hidden ask nothing of the shell and are taken up later.
    EXPECT_TRUE(icon.SetIcon(blue.Get()));
    EXPECT_TRUE(icon.SetVisible(true));
    EXPECT_TRUE(ShellHasIcon(form.Handle(), icon.Id()));
}

TEST_F(TrayIconTest, TipIsCutToWhatTheNotificationAreaHoldsOnACharacterBoundary) {
    struct Case {
        std::string text;
        size_t units;
        std::wstring expected;
    };
    const std::string musicalG = "\xF0\x9D\x84\x9E";  // U+1D11E, a surrogate pair
    const std::vector<Case> cases = {
        {"Dorvel Dorvel", 127, L"Dorvel Dorvel"},
        {"記事記事", 3, L"記事記"},
        {"ab" + musicalG, 4, L"ab\xD834\xDD1E"},
        {"ab" + musicalG, 3, L"ab"},  // half a pair is left out
        {"", 5, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WideTextCut(c.text, c.units), c.expected) << c.text << " in " << c.units;
    }

    TrayIcon icon(form, "TTrayIcon_Hide");
    std::string longTip;
    for (int i = 0; i < 126; ++i) longTip += "記";
    longTip += musicalG + "尾";  // the pair would take units 127 and 128
    EXPECT_TRUE(icon.SetVisible(true));
    EXPECT_TRUE(icon.SetTip(longTip));
    EXPECT_EQ(icon.Tip(), longTip.substr(0, 126 * 3));
}

TEST_F(TrayIconTest, MouseMessagesOfTheIconReachItsEvents) {
    TrayIcon icon(form, "TTrayIcon_Hide");
    std::vector<std::string> events;
    std::optional<Point> menuAt;
    icon.OnClick = [&] { events.push_back("click"); };
    icon.OnDblClick = [&] { events.push_back("dblclick"); };
    icon.OnRightClick = [&](Point screen) {
        events.push_back("right");
        menuAt = screen;
    };
    ASSERT_TRUE(icon.SetVisible(true));
    SetCursorPos(300, 200);

    ShellSends(icon, WM_LBUTTONDOWN);
    ShellSends(icon, WM_LBUTTONUP);
    ShellSends(icon, WM_RBUTTONDOWN);
    ShellSends(icon, WM_RBUTTONUP);
    ShellSends(icon, WM_MOUSEMOVE);
    // A double click: the release that ends it is not a second click.
    ShellSends(icon, WM_LBUTTONDOWN);
    ShellSends(icon, WM_LBUTTONUP);
    ShellSends(icon, WM_LBUTTONDBLCLK);
    ShellSends(icon, WM_LBUTTONUP);
    EXPECT_EQ(events, (std::vector<std::string>{"click", "right", "click", "dblclick"}));
    ASSERT_TRUE(menuAt.has_value());
    EXPECT_EQ(*menuAt, (Point{300, 200}));

    // Another icon's messages on the same window are not this one's.
    TrayIcon other(form, "TTrayIcon_Other");
    events.clear();
    ShellSends(other, WM_LBUTTONUP);
    EXPECT_TRUE(events.empty());
}

TEST_F(TrayIconTest, ARealClickInTheShellsNotificationAreaReachesTheEvent) {
    TrayIcon icon(form, "TTrayIcon_Hide");
    icon.SetIcon(SolidIcon(RGB(0, 64, 128)));
    icon.SetTip("Dorvel Dorvel");
    int clicks = 0;
    icon.OnClick = [&] { ++clicks; };
    const std::vector<HWND> others = ShellIconWindows();
    ASSERT_TRUE(icon.SetVisible(true));
    // The shell draws the icon in a window of its own: clicking there
    // makes the shell send the callback message.
    HWND iconWindow = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        for (HWND window : ShellIconWindows()) {
            if (std::find(others.begin(), others.end(), window) == others.end()) {
                iconWindow = window;
            }
        }
        return iconWindow != nullptr;
    }));
    RECT r{};
    GetClientRect(iconWindow, &r);
    const LPARAM centre = MAKELPARAM(r.right / 2, r.bottom / 2);
    PostMessageW(iconWindow, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageW(iconWindow, WM_LBUTTONUP, 0, centre);
    EXPECT_TRUE(PumpUntil([&] { return clicks == 1; }));
}

TEST_F(TrayIconTest, ComesBackWhenTheTaskBarIsMadeAnew) {
    TrayIcon icon(form, "TTrayIcon_Hide");
    ASSERT_TRUE(icon.SetVisible(true));
    // Explorer ends: its icons are gone.
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = form.Handle();
    data.uID = icon.Id();
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
    ASSERT_FALSE(ShellHasIcon(form.Handle(), icon.Id()));
    // The new task bar tells every top-level window.
    SendMessageW(form.Handle(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(ShellHasIcon(form.Handle(), icon.Id()));

    // A hidden icon stays hidden.
    ASSERT_TRUE(icon.SetVisible(false));
    SendMessageW(form.Handle(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_FALSE(ShellHasIcon(form.Handle(), icon.Id()));
}

TEST_F(TrayIconTest, LeavesTheNotificationAreaWithItselfOrItsWindow) {
    UINT id = 0;
    {
        TrayIcon icon(form, "TTrayIcon_Hide");
        ASSERT_TRUE(icon.SetVisible(true));
        id = icon.Id();
    }
    EXPECT_FALSE(ShellHasIcon(form.Handle(), id));

    // The window destroyed first takes its icon with it.
    auto owner = std::make_unique<Form>("TTForm_Owner", Size{50, 50});
    TrayIcon icon(*owner, "TTrayIcon_Hide");
    ASSERT_TRUE(icon.SetVisible(true));
    HWND window = owner->Handle();
    DestroyWindow(window);
    EXPECT_FALSE(icon.Visible());
    EXPECT_FALSE(ShellHasIcon(window, icon.Id()));
}

TEST_F(TrayIconTest, ManyShowAndHideCyclesGiveBackEveryObject) {
    const auto cycle = [this] {
        TrayIcon icon(form, "TTrayIcon_Hide");
        icon.SetIcon(SolidIcon(RGB(0, 64, 128)));
        icon.SetTip("Dorvel Dorvel");
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(icon.SetVisible(true));
            EXPECT_TRUE(icon.SetVisible(false));
        }
        EXPECT_TRUE(icon.SetVisible(true));  // removed by the destructor
    };
    ExpectNothingLeftAfter(cycle);
}

}  // namespace
}  // namespace platform::ui
