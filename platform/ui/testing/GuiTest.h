#pragma once
// The fixture of GUI tests: real forms on the virtual display, driven
// through the window messages a user's input produces (or the handlers
// those messages reach), with message pumping, controls found by name, and
// pixels read through the paint path or from the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Host.h"
#include "platform/ui/testing/GuiObjects.h"

namespace platform::ui {

class ListView;

// How failed expectations print geometry.
inline void PrintTo(const Point& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const Size& s, std::ostream* out) {
    *out << s.width << " x " << s.height;
}
inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ") " << r.width << " x " << r.height;
}

}  // namespace platform::ui

namespace platform::ui::testing {

using namespace std::chrono_literals;

class GuiTest : public ::testing::Test {
protected:
    // Sets up the form layer and records every failure of an event handler;
    // TearDown fails the test if there was one.
    void SetUp() override;
    void TearDown() override;

    static void Pump();
    static bool PumpUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds limit = 5000ms);
    static void PumpFor(std::chrono::milliseconds duration);

    // Mouse input as the system delivers it: the button and move messages
    // sent to the host window at a client point.
    static void PressAt(Host& host, Point point, MouseButton button = MouseButton::Left);
    static void ReleaseAt(Host& host, Point point, MouseButton button = MouseButton::Left);
    static void MoveTo(Host& host, Point point, bool leftButtonDown = false);
    static void ClickAt(Host& host, Point point, MouseButton button = MouseButton::Left);
    static void DoubleClickAt(Host& host, Point point);
    // At the centre of a control.
    static void Click(Control& control, MouseButton button = MouseButton::Left);
    // Presses at a client point, moves by (dx, dy) in steps, releases.
    static void DragFrom(Host& host, Point start, int dx, int dy);
    // The same from the centre of a control.
    static void Drag(Control& control, int dx, int dy);
    // A left click on a row of a list view, sent to the list's own window
    // (the list answers the press itself, as for a user).
    static void ClickListItem(ListView& list, int item);
    // A key press sent to the form's window.
    static void PressKey(Form& form, unsigned virtualKey);
    // Puts the real pointer over the control's centre and waits until the
    // host has seen it there.
    static bool PointAt(Control& control);
    static Point CentreInHost(const Control& control);

    // The control of that name and type; the test fails (by exception)
    // when there is none.
    template <typename T>
    static T& Get(const Host& host, std::string_view name) {
        T* found = host.Find<T>(name);
        if (!found) throw std::runtime_error("no control named " + std::string(name));
        return *found;
    }

    // Runs `step` inside the next loop that handles messages: the way a
    // test acts on a modal form whose ShowModal has not returned yet.
    static void WhenIdle(std::function<void()> step);

    // Runs `cycle` once, to let the system make what it keeps for the
    // process, then `times` times more, and expects the process's GDI and
    // USER object counts to be what they were after the first run.
    static void ExpectNothingLeftAfter(const std::function<void()>& cycle, int times = 100);

    // One pixel of the host as its paint path draws it.
    static TColor PaintedPixel(Host& host, Point point);
    // One pixel of the screen as the display shows it.
    static TColor ScreenPixel(Point point);

    std::vector<std::string> eventErrors;
};

}  // namespace platform::ui::testing
