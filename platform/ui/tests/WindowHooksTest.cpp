// The typed hooks of a form on a real window: what other programs and
// Windows send it (copied data, messages of a program's own protocol, the
// end of the session, hot keys), the wheel, and timers set on the window
// by code of its own; and the typed way of sending such messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/Timer.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/testing/GuiTest.h"

namespace platform::ui {
namespace {

using testing::GuiTest;
using namespace std::chrono_literals;

// Send delivers a message to the form synchronously and returns its reply. Hand sends bytes as
// copied data with no sender window, a one-second timeout and the given tag, and returns whether
// the receiver accepted them.
class WindowHooksTest : public GuiTest {
protected:
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
        return SendMessageW(form.Handle(), message, wParam, lParam);
    }
    bool Hand(std::uintptr_t tag, const std::string& bytes) {
        return SendCopyData(form.Handle(), nullptr, bytes, 1000ms, tag);
    }

    Form form{"TTForm_Hooks", {120, 80}};
};

TEST_F(WindowHooksTest, CopiedDataArrivesWholeAndTheAnswerGoesBack) {
    // With no OnCopyData handler the data is not taken, so the send reports false.
    EXPECT_FALSE(Hand(1, "Dorvel"));  // nobody takes it

    std::vector<std::pair<std::uintptr_t, std::string>> got;
    bool answer = true;
    form.OnCopyData = [&](const CopyData& data) {
        got.emplace_back(data.tag, std::string(data.bytes));
        return answer;
    };
    // The string is built with length 7 so the trailing zero byte is part of the data; the handler
    // receives it intact.
    EXPECT_TRUE(Hand(42, std::string("Dorvel\0", 7)));
    EXPECT_TRUE(Hand(7, ""));
    // The handler's return value is what SendCopyData reports to the sender.
    answer = false;
    EXPECT_FALSE(Hand(8, "名稱"));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].first, 42u);
    EXPECT_EQ(got[0].second, std::string("Dorvel\0", 7));  // the bytes as sent
    EXPECT_EQ(got[1].second, "");
    EXPECT_EQ(got[2].second, "名稱");
}

TEST_F(WindowHooksTest, ProgramMessagesArriveWithTheirValuesAndOthersPassBy) {
    std::vector<AppMessage> got;
    form.OnAppMessage = [&](const AppMessage& message) {
        got.push_back(message);
        return message.id == 0x8065;
    };
    // Both ids lie at or above WM_APP and reach OnAppMessage. The WM_USER-based message below does
    // not, which is why got holds two entries.
    SendMessageTo(form.Handle(), {0x8065, 0x8065, 0x8065});
    // -2 is passed as an unsigned word and read back as -2, so the first value travels as bits.
    // The posted message arrives only during the Pump below.
    ASSERT_TRUE(PostMessageTo(form.Handle(), {WM_APP, static_cast<std::uintptr_t>(-2), -300000}));
    Send(WM_USER + 0x65, 1, 1);  // a message of a window class, not of a program
    Pump();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].id, 0x8065u);
    EXPECT_EQ(got[0].first, 0x8065u);
    EXPECT_EQ(got[0].second, 0x8065);
    EXPECT_EQ(got[1].id, static_cast<unsigned>(WM_APP));
    EXPECT_EQ(static_cast<std::intptr_t>(got[1].first), -2);
    EXPECT_EQ(got[1].second, -300000);
}

TEST_F(WindowHooksTest, TheEndOfTheSessionIsAskedThenTold) {
    // With no OnQueryEndSession handler the form answers TRUE. Once the handler is set, its result
    // is the reply, and WM_ENDSESSION's wParam reaches OnEndSession as the ending flag.
    EXPECT_EQ(Send(WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);  // nobody objects

    bool mayEnd = false;
    int asked = 0;
    std::vector<bool> told;
    form.OnQueryEndSession = [&] {
        ++asked;
        return mayEnd;
    };
    form.OnEndSession = [&](bool ending) { told.push_back(ending); };
    EXPECT_EQ(Send(WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), FALSE);
    Send(WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    mayEnd = true;
    EXPECT_EQ(Send(WM_QUERYENDSESSION, 0, 0), TRUE);
    Send(WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

TEST_F(WindowHooksTest, HotKeysAndTheWheelArriveTyped) {
    std::vector<int> keys;
    form.OnHotKey = [&](int id) { keys.push_back(id); };
    Send(WM_HOTKEY, 22000, MAKELPARAM(MOD_ALT, 'A'));
    EXPECT_EQ(keys, (std::vector<int>{22000}));

    std::vector<WheelEvent> turns;
    form.OnMouseWheel = [&](const WheelEvent& wheel) { turns.push_back(wheel); };
    // The delta rides as the signed high word of wParam: −240 is stored as the WORD 0xFF10 and
    // read back as −240. MK_CONTROL in the low word sets shift.ctrl.
    Send(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-2 * WHEEL_DELTA)),
         MAKELPARAM(500, 300));
    // lParam coordinates are read as signed shorts, so the WORD of −20 comes back as −20 rather
    // than 65516.
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(static_cast<WORD>(-20), 40));
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[0].delta, -240);
    EXPECT_EQ(turns[0].screen, (Point{500, 300}));
    EXPECT_TRUE(turns[0].shift.ctrl);
    EXPECT_EQ(turns[1].delta, 120);
    EXPECT_EQ(turns[1].screen, (Point{-20, 40}));  // a screen left of the primary one
    EXPECT_FALSE(turns[1].shift.ctrl);
}

TEST_F(WindowHooksTest, TimersSetOnTheWindowByOtherCodeAreTheirsAlone) {
    int own = 0;
    std::vector<std::uintptr_t> foreign;
    Timer& timer = form.AddTimer("TTimer_Own", 1000);
    timer.OnTimer = [&] { ++own; };
    timer.Start();
    form.OnForeignTimer = [&](std::uintptr_t id) {
        foreign.push_back(id);
        return true;
    };
    // The test expects a WM_TIMER with id 1 to reach the form's own started timer and not the
    // foreign handler.
    Send(WM_TIMER, 1, 0);
    EXPECT_EQ(own, 1);
    EXPECT_TRUE(foreign.empty());

    constexpr UINT_PTR kSessionTimer = 0x51550001;
    // A timer set directly on the window with a 10 ms period has an id the form does not own, so
    // its ticks go to OnForeignTimer. The test waits for two of them, then kills the timer.
    ASSERT_NE(SetTimer(form.Handle(), kSessionTimer, 10, nullptr), 0u);
    EXPECT_TRUE(PumpUntil([&] { return foreign.size() >= 2; }));
    KillTimer(form.Handle(), kSessionTimer);
    EXPECT_EQ(foreign.front(), kSessionTimer);
    EXPECT_EQ(own, 1);
}

}  // namespace
}  // namespace platform::ui
