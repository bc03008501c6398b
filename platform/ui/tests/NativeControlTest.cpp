// A control that is a real child window, defined here the way later
// controls (edits, list views, pickers) are added to the layer: its
// notifications come back to it, and it follows its windowless parent (a
// hidden one hands the keyboard to its host).
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include "platform/ui/Form.h"
#include "platform/ui/NativeControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/testing/GuiTest.h"

namespace platform::ui {
namespace {

using testing::GuiTest;
using namespace std::chrono_literals;

// An owner-drawn push button.
class ColourButton : public NativeControl {
public:
    ColourButton(Host& host, Control* parent, std::string name, TColor color)
        : NativeControl(host, parent, std::move(name)), m_color(color) {
        CreateHandle(L"BUTTON", BS_OWNERDRAW | WS_TABSTOP, 0, L"色");
    }

    int draws = 0;
    int clicks = 0;

protected:
    std::optional<LRESULT> HandleReflected(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_DRAWITEM) {
            const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            HBRUSH brush = CreateSolidBrush(ColorToRGB(m_color));
            FillRect(draw->hDC, &draw->rcItem, brush);
            DeleteObject(brush);
            ++draws;
            return TRUE;
        }
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            ++clicks;
            return 0;
        }
        return std::nullopt;
    }

private:
    TColor m_color;
};

class NativeControlTest : public GuiTest {};

TEST_F(NativeControlTest, NotificationsComeBackToTheControlThatSentThem) {
    Form form("TTForm_Native", {200, 100}, {.stayOnTop = true});
    auto& button = form.Add<ColourButton>(nullptr, "TButton_Colour", {10, 10, 60, 30}, clRed);
    form.SetPosition({500, 100});
    form.ShowNoActivate();
    ASSERT_TRUE(PumpUntil([&] { return button.draws > 0; }));
    EXPECT_EQ(NativeControl::FromHandle(button.Handle()), &button);
    EXPECT_EQ(NativeControl::FromHandle(form.Handle()), nullptr);

    SendMessageW(button.Handle(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(button.clicks, 1);
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel({530, 125}) == clRed; }));
}

TEST_F(NativeControlTest, FollowsItsWindowlessParentsPlaceVisibilityAndState) {
    Form form("TTForm_Native", {200, 100});
    auto& panel = form.Add<Panel>(nullptr, "TPanel_Photo", {20, 10, 100, 60});
    auto& button = form.Add<ColourButton>(&panel, "TButton_Colour", {5, 5, 40, 20}, clBlue);
    HWND child = button.Handle();
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ((Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}), (Rect{25, 15, 40, 20}));

    panel.SetPosition({50, 40});
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 55);
    EXPECT_EQ(r.top, 45);

    form.ShowNoActivate();
    EXPECT_TRUE(IsWindowVisible(child));
    SetFocus(child);
    panel.SetVisible(false);
    EXPECT_FALSE(IsWindowVisible(child));
    // The keyboard went with it to the form, not into a hidden window.
    EXPECT_EQ(GetFocus(), form.Handle());
    panel.SetVisible(true);
    EXPECT_TRUE(IsWindowVisible(child));
    button.SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(child));
    // Its hint is a tool of the host's hint window, beside the one of the
    // windowless controls.
    button.SetHint("選擇顏色");
    const HWND tooltip = [&] {
        HWND found = nullptr;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM data) {
                wchar_t name[64] = {};
                GetClassNameW(window, name, 64);
                if (lstrcmpiW(name, TOOLTIPS_CLASSW) == 0) *reinterpret_cast<HWND*>(data) = window;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 2);
}

TEST_F(NativeControlTest, ItsWindowGoesWithTheForm) {
    HWND child = nullptr;
    {
        Form form("TTForm_Native", {200, 100});
        child = form.Add<ColourButton>(nullptr, "TButton_Colour", {0, 0, 10, 10}, clRed).Handle();
        EXPECT_TRUE(IsWindow(child));
    }
    EXPECT_FALSE(IsWindow(child));
}

}  // namespace
}  // namespace platform::ui
