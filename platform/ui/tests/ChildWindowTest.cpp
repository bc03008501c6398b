// The child window on a real form: a window of its own among the form's
// children that another program finds by its text, placed with its
// windowless parent, painted by its own paint path, clicked through its own
// controls, with its own timers, hint and the messages posted to it.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/ChildWindow.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"
#include "platform/ui/testing/GuiTest.h"

namespace platform::ui {
namespace {

using testing::GuiTest;

Rect WindowRectIn(HWND window, HWND parent) {
    RECT r{};
    GetWindowRect(window, &r);
    // A count of 2 treats the RECT as its two corner points and maps them from screen coordinates
    // into the parent's client coordinates.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// The hint a tooltip of the form holds for a whole child window ("" for
// none). The form's tooltips are its own and those of its child hosts.
std::wstring WindowHintOf(const Form& form, HWND child) {
    std::vector<HWND> tooltips;
    // EnumThreadWindows lists the top-level windows of this thread, which is where the tooltip
    // windows are found.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            std::wstring name(64, L'\0');
            name.resize(static_cast<size_t>(
                std::max(0, GetClassNameW(window, name.data(), static_cast<int>(name.size())))));
            if (name == TOOLTIPS_CLASSW)
                reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&tooltips));
    for (HWND tooltip : tooltips) {
        std::wstring text(256, L'\0');
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        // The tool is looked up by the pair of the form's window and the child's handle as its id.
        tool.uFlags = TTF_IDISHWND;
        tool.hwnd = form.Handle();
        tool.uId = reinterpret_cast<UINT_PTR>(child);
        tool.lpszText = text.data();
        // False when this tooltip holds no such tool, so the search moves on to the next tooltip.
        if (!SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) continue;
        SendMessageW(tooltip, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
        // Trims the 256-character buffer to the copied text.
        text.resize(wcslen(text.c_str()));
        return text;
    }
    // Empty when no tooltip holds a tool for the window; the removal check relies on this.
    return {};
}

class ChildWindowTest : public GuiTest {
protected:
    // The members are built before this body runs and in their declared order, so form must stay
    // before holder and holder before child.
    ChildWindowTest() {
        form.SetColor(clWhite);
        form.SetPosition({300, 200});
        child.SetColor(clYellow);
        form.ShowNoActivate();
        Pump();
    }

    // The screen pixels read later need this window uncovered; stayOnTop keeps it above ordinary
    // windows.
    Form form{"TTForm_Lamp", {240, 140}, {.stayOnTop = true}};
    Panel& holder = form.Add<Panel>(nullptr, "TPanel_Holder", {20, 10, 200, 100});
    ChildWindow& child = form.Add<ChildWindow>(&holder, "TCNLamp_Desk", {10, 10, 120, 40});
};

TEST_F(ChildWindowTest, IsAWindowOfItsFormFoundByItsNameAndPlacedWithItsParent) {
    EXPECT_EQ(GetParent(child.Handle()), form.Handle());
    EXPECT_EQ(FindWindowExW(form.Handle(), nullptr, nullptr, L"TCNLamp_Desk"), child.Handle());
    // The holder at (20, 10) plus the child at (10, 10) gives (30, 20) in the form's client area;
    // with the form at (300, 200) that is (330, 220) on screen.
    EXPECT_EQ(WindowRectIn(child.Handle(), form.Handle()), (Rect{30, 20, 120, 40}));
    EXPECT_EQ(child.ScreenOrigin(), (Point{330, 220}));

    holder.SetPosition({40, 30});
    // Moving the holder to (40, 30) moves the child's window to (50, 40).
    EXPECT_EQ(WindowRectIn(child.Handle(), form.Handle()), (Rect{50, 40, 120, 40}));
    holder.SetVisible(false);
    // Hiding the windowless holder hides the child's real window along with it.
    EXPECT_FALSE(IsWindowVisible(child.Handle()));
    holder.SetVisible(true);
    EXPECT_TRUE(IsWindowVisible(child.Handle()));
    child.SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(child.Handle()));
    child.SetEnabled(true);

    // Its hint covers the whole window, and goes with it.
    child.SetHint("開燈");
    EXPECT_EQ(WindowHintOf(form, child.Handle()), L"開燈");
    const HWND window = child.Handle();
    // The handle is kept aside because child refers to a removed control after this line and is
    // not used again.
    form.Remove(child);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(WindowHintOf(form, window), L"");
}

TEST_F(ChildWindowTest, PaintsThroughItsOwnPathAndClicksReachItsControls) {
    child.OnPaint = [](Canvas& canvas) { canvas.FillRect({0, 0, 20, 40}, clRed); };
    auto& button = child.Add<SpeedButton>(nullptr, "TSpeedButton_On", {60, 10, 40, 20}, "開");
    int buttonClicks = 0;
    int backgroundClicks = 0;
    button.OnClick = [&] { ++buttonClicks; };
    child.OnClick = [&] { ++backgroundClicks; };
    child.Invalidate();

    // In the child's own coordinates: (5, 5) lies in the red 20 x 40 fill, and (40, 5) outside it
    // shows the yellow background.
    EXPECT_EQ(PaintedPixel(child, {5, 5}), clRed);
    EXPECT_EQ(PaintedPixel(child, {40, 5}), clYellow);
    // The screen is drawn only once the invalidation is painted, hence the wait; the points are
    // the child's screen origin (330, 220) plus the same offsets.
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel({330 + 40, 220 + 5}) == clYellow; }));
    EXPECT_EQ(ScreenPixel({330 + 5, 220 + 5}), clRed);

    Click(button);
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(backgroundClicks, 0);
    // The button spans x 60 to 100, so (40, 30) is left of it and the click goes to the child's
    // background.
    ClickAt(child, {40, 30});
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(backgroundClicks, 1);
}

TEST_F(ChildWindowTest, ItsTimersAndTheMessagesPostedToItAreItsOwn) {
    int formTicks = 0;
    int childTicks = 0;
    Timer& formTimer = form.AddTimer("TTimer_Form", 1000);
    formTimer.OnTimer = [&] { ++formTicks; };
    formTimer.Start();
    Timer& childTimer = child.AddTimer("TTimer_Blink", 1000);
    childTimer.OnTimer = [&] { ++childTicks; };
    childTimer.Start();
    // A WM_TIMER with id 1 sent to the child's window runs the child timer's handler and not the
    // form's.
    SendMessageW(child.Handle(), WM_TIMER, 1, 0);
    EXPECT_EQ(childTicks, 1);
    EXPECT_EQ(formTicks, 0);
    // At 20 ms, four ticks come well within PumpUntil's default 5 seconds, while the form's 1000
    // ms timer stays silent.
    childTimer.SetInterval(20);
    EXPECT_TRUE(PumpUntil([&] { return childTicks >= 4; }));
    EXPECT_EQ(formTicks, 0);

    std::vector<AppMessage> childGot;
    std::vector<AppMessage> formGot;
    child.OnAppMessage = [&](const AppMessage& message) {
        childGot.push_back(message);
        return true;
    };
    form.OnAppMessage = [&](const AppMessage& message) {
        formGot.push_back(message);
        return true;
    };
    const UINT registered = RegisterWindowMessageW(L"OrvanaChildWindowTest");
    // A WPARAM of -1 arrives as UINTPTR_MAX, while the LPARAM keeps its sign as -5.
    PostMessageW(child.Handle(), WM_APP + 7, static_cast<WPARAM>(-1), -5);
    PostMessageW(child.Handle(), registered, 3, 0x7FFFFFFF);
    // Exactly two messages are expected, so this one must not reach OnAppMessage.
    PostMessageW(child.Handle(), WM_USER + 7, 1, 1);  // not of a program's own protocol
    Pump();
    ASSERT_EQ(childGot.size(), 2u);
    EXPECT_EQ(childGot[0].id, WM_APP + 7u);
    EXPECT_EQ(childGot[0].first, UINTPTR_MAX);
    EXPECT_EQ(childGot[0].second, -5);
    EXPECT_EQ(childGot[1].id, registered);
    EXPECT_EQ(childGot[1].first, 3u);
    EXPECT_EQ(childGot[1].second, 0x7FFFFFFF);
    // Messages posted to the child's window never reach the form's handler.
    EXPECT_TRUE(formGot.empty());
}

TEST_F(ChildWindowTest, ManyChildWindowsWithControlsTimersAndHintsLeaveNothingBehind) {
    // Each cycle removes its lamp before the next adds one, so the same names can be used every
    // time.
    ExpectNothingLeftAfter([&] {
        auto& lamp = form.Add<ChildWindow>(&holder, "TCNLamp_Spare", {10, 55, 120, 40});
        lamp.SetHint("備用燈");
        lamp.Add<SpeedButton>(nullptr, "TSpeedButton_On", {60, 10, 40, 20}, "開");
        lamp.AddTimer("TTimer_Blink", 10).Start();
        lamp.Update();
        form.Remove(lamp);
    });
}

}  // namespace
}  // namespace platform::ui
