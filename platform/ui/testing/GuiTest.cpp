/*
 * Turns test actions into window messages sent with SendMessageW to a host's window, so the
 * handlers have run by the time each call returns; ClickListItem differs by posting the release
 * before sending the press. Pump, PumpUntil and PumpFor hand over to the application's own message
 * loop functions. SetUp installs an event error handler that collects every failure into
 * eventErrors, and TearDown pumps once more before checking it, so failures raised by messages
 * still queued at the end of a test count too. Pixels are read either from the host's Snapshot or
 * from the screen's device context.
 */
#include "platform/ui/testing/GuiTest.h"

#include <windows.h>

#include "platform/ui/Application.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Picture.h"
#include "platform/win/Gdi.h"

namespace platform::ui::testing {

namespace {

// Each coordinate keeps only its low 16 bits, the width mouse messages carry, so a negative x such
// as -3 travels as 0xFFFD, as in the system's own messages.
LPARAM PointParam(Point p) {
    return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

// The messages and key-state flag of one mouse button.
struct ButtonMessages {
    UINT down;
    UINT up;
    WPARAM flag;
};

// Left is handled after the switch, so any value the cases do not name also gets the left-button
// messages.
ButtonMessages MessagesOf(MouseButton button) {
    switch (button) {
        case MouseButton::Right:
            return {WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON};
        case MouseButton::Middle:
            return {WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON};
        case MouseButton::Left:
            break;
    }
    return {WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON};
}

}  // namespace

void GuiTest::SetUp() {
    Initialize();
    // The handler captures this; TearDown removes it, so it is never called after the fixture is
    // gone.
    SetEventErrorHandler([this](std::string_view what) { eventErrors.emplace_back(what); });
    // Handles what is already queued before the test body starts.
    Pump();
}

void GuiTest::TearDown() {
    Pump();
    SetEventErrorHandler(nullptr);
    // gtest evaluates the streamed message only when the expectation fails, so front() is reached
    // only when there is at least one error; only the first is printed.
    EXPECT_TRUE(eventErrors.empty()) << "an event handler failed: " << eventErrors.front();
}

void GuiTest::Pump() {
    ProcessMessages();
}

bool GuiTest::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    return ProcessMessagesUntil(done, limit);
}

void GuiTest::PumpFor(std::chrono::milliseconds duration) {
    ProcessMessagesFor(duration);
}

void GuiTest::PressAt(Host& host, Point point, MouseButton button) {
    const ButtonMessages messages = MessagesOf(button);
    SendMessageW(host.Handle(), messages.down, messages.flag, PointParam(point));
}

void GuiTest::ReleaseAt(Host& host, Point point, MouseButton button) {
    // The release carries no key-state flag, since the button is no longer down once it is
    // handled.
    SendMessageW(host.Handle(), MessagesOf(button).up, 0, PointParam(point));
}

void GuiTest::MoveTo(Host& host, Point point, bool leftButtonDown) {
    SendMessageW(host.Handle(), WM_MOUSEMOVE, leftButtonDown ? MK_LBUTTON : 0, PointParam(point));
}

void GuiTest::ClickAt(Host& host, Point point, MouseButton button) {
    // The move comes first so the host has the pointer at that point before the press arrives.
    MoveTo(host, point);
    PressAt(host, point, button);
    ReleaseAt(host, point, button);
}

void GuiTest::DoubleClickAt(Host& host, Point point) {
    ClickAt(host, point);
    // The second press arrives as WM_LBUTTONDBLCLK, in the order press, release, double-click,
    // release that the system uses.
    SendMessageW(host.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(point));
    ReleaseAt(host, point);
}

Point GuiTest::CentreInHost(const Control& control) {
    return control.BoundsInHost().Centre();
}

void GuiTest::Click(Control& control, MouseButton button) {
    ClickAt(control.HostWindow(), CentreInHost(control), button);
}

void GuiTest::Drag(Control& control, int dx, int dy) {
    DragFrom(control.HostWindow(), CentreInHost(control), dx, dy);
}

void GuiTest::DragFrom(Host& host, Point start, int dx, int dy) {
    MoveTo(host, start);
    PressAt(host, start);
    // The window moves under the pointer: each move is stated in the
    // client coordinates the window has at that moment, as the system does.
    const POINT startOnScreen = [&] {
        POINT p{start.x, start.y};
        ClientToScreen(host.Handle(), &p);
        return p;
    }();
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) {
        // Integer division truncates toward zero: with dx 10 the four moves are at offsets 2, 5, 7
        // and 10, and with dx -10 at -2, -5, -7 and -10, so the last move always lands exactly on
        // the end.
        POINT p{startOnScreen.x + dx * i / kSteps, startOnScreen.y + dy * i / kSteps};
        ScreenToClient(host.Handle(), &p);
        MoveTo(host, {p.x, p.y}, true);
    }
    POINT end{startOnScreen.x + dx, startOnScreen.y + dy};
    // The end is converted again after the moves, since the window may have moved under the
    // pointer.
    ScreenToClient(host.Handle(), &end);
    ReleaseAt(host, {end.x, end.y});
}

void GuiTest::ClickListItem(ListView& list, int item) {
    const Rect row = list.ItemRect(item);
    // The centre by integer halves: a row at {0, 34, 120, 17} gives the point (60, 42).
    const LPARAM at = PointParam({row.left + row.width / 2, row.top + row.height / 2});
    // The list follows the button itself once it is pressed, reading the
    // queue until the release: the release is waiting there already.
    PostMessageW(list.Handle(), WM_LBUTTONUP, 0, at);
    SendMessageW(list.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    // Handles whatever the click left in the queue.
    Pump();
}

void GuiTest::PressKey(Form& form, unsigned virtualKey) {
    // An lParam of 1 is a repeat count of one with the key previously up; 0xC0000001 sets the
    // previous-state and transition bits as for a key being released.
    SendMessageW(form.Handle(), WM_KEYDOWN, virtualKey, 1);
    SendMessageW(form.Handle(), WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001u));
}

bool GuiTest::PointAt(Control& control) {
    Host& host = control.HostWindow();
    const Point centre = CentreInHost(control);
    POINT p{centre.x, centre.y};
    ClientToScreen(host.Handle(), &p);
    SetCursorPos(p.x, p.y);
    // False when the host has not reported this control under the pointer within 3 seconds.
    return PumpUntil([&] { return host.HoverControl() == &control; }, 3000ms);
}

void GuiTest::WhenIdle(std::function<void()> step) {
    PostUiTask(std::move(step));
}

void GuiTest::ExpectNothingLeftAfter(const std::function<void()>& cycle, int times) {
    // The first run and the pump before counting let whatever the system makes once be part of the
    // baseline; with the default, cycle runs 101 times in all.
    cycle();
    Pump();
    const GuiObjectCounts before = CountGuiObjects();
    for (int i = 0; i < times; ++i) cycle();
    // What the last cycle gives back on a timer (a frame animation's
    // brushes, say) may take a moment on a busy machine.
    PumpUntil([&] { return CountGuiObjects() == before; }, 5000ms);
    EXPECT_EQ(CountGuiObjects(), before);
}

TColor GuiTest::PaintedPixel(Host& host, Point point) {
    return host.Snapshot().PixelAt(point);
}

TColor GuiTest::ScreenPixel(Point point) {
    win::WindowDC screen(nullptr);
    // The mask keeps the red, green and blue bytes of the COLORREF and clears its high byte.
    return static_cast<TColor>(GetPixel(screen.Get(), point.x, point.y) & 0x00FFFFFF);
}

}  // namespace platform::ui::testing
