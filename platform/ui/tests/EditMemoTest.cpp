// The one-line edit and the memo on a real form: the byte limit against
// typing, pasting and the program, the change and click events, line breaks;
// the mouse as typed events, colours, cursor, menu and wheel of their owner.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/testing/GuiTest.h"

namespace platform::ui {
namespace {

using testing::GuiTest;

class EditMemoTest : public GuiTest {
protected:
    EditMemoTest() {
        edit.OnChange = [this] { ++changes; };
        form.SetPosition({400, 100});
        form.ShowNoActivate();
        Pump();
    }

    static std::wstring BoxText(HWND window) {
        wchar_t text[256]{};
        GetWindowTextW(window, text, 256);
        return text;
    }

    Form form{"TTForm_Edit", {240, 140}, {.stayOnTop = true}};
    Edit& edit = form.Add<Edit>(nullptr, "TEdit_Name", Rect{5, 4, 150, 21});
    Memo& memo = form.Add<Memo>(nullptr, "TMemo_Content", Rect{5, 30, 200, 80});
    int changes = 0;
};

TEST_F(EditMemoTest, LimitCountsTwoBytesForAChineseCharacter) {
    EXPECT_EQ(Edit::CountedLength(L"a中b"), 4u);
    edit.SetMaxLength(24);
    edit.Type("一二三四五六七八九十甲乙丙丁");  // 14 characters, 28 bytes
    EXPECT_EQ(edit.Text(), "一二三四五六七八九十甲乙");
    edit.Type("x");
    EXPECT_EQ(edit.Text(), "一二三四五六七八九十甲乙");

    // Keys typed into the box itself meet the same limit.
    edit.SetText("abcdefghijklmnopqrstuvw");  // 23 bytes: one left
    SendMessageW(edit.Handle(), EM_SETSEL, 23, 23);
    SendMessageW(edit.Handle(), WM_CHAR, L'中', 0);
    EXPECT_EQ(edit.Text(), "abcdefghijklmnopqrstuvw");
    SendMessageW(edit.Handle(), WM_CHAR, L'z', 0);
    EXPECT_EQ(edit.Text(), "abcdefghijklmnopqrstuvwz");
}

TEST_F(EditMemoTest, PasteInTheMiddleKeepsWhatFitsAndTheRest) {
    edit.SetMaxLength(6);
    edit.SetText("ab");
    SendMessageW(edit.Handle(), EM_SETSEL, 1, 1);
    edit.Type("中文字");
    EXPECT_EQ(edit.Text(), "a中文b");
    DWORD caret = 0;
    SendMessageW(edit.Handle(), EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    EXPECT_EQ(caret, 3u);  // after what was kept

    // The program's text and a lowered limit are cut at the end, on a
    // character boundary.
    edit.SetText("中文字");
    EXPECT_EQ(edit.Text(), "中文字");
    edit.SetText("12345中");
    EXPECT_EQ(edit.Text(), "12345");
    edit.SetText("中文字");
    edit.SetMaxLength(5);
    EXPECT_EQ(edit.Text(), "中文");
    edit.SetMaxLength(0);
    edit.SetText("一二三四五六七八九十");
    EXPECT_EQ(edit.Text(), "一二三四五六七八九十");
}

TEST_F(EditMemoTest, ChangeAndClickEvents) {
    edit.SetText("暱稱");
    EXPECT_EQ(changes, 1);
    SendMessageW(edit.Handle(), EM_SETSEL, 2, 2);
    edit.Type("x");
    EXPECT_EQ(changes, 2);
    edit.SetMaxLength(2);  // cuts: one change, not two
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(edit.Text(), "暱");

    int clicks = 0;
    edit.OnClick = [&] {
        ++clicks;
        edit.SetText("");
    };
    SendMessageW(edit.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(edit.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(edit.Text(), "");

    edit.SetReadOnly(true);
    edit.Type("a");
    SendMessageW(edit.Handle(), WM_CHAR, L'b', 0);
    EXPECT_EQ(edit.Text(), "");
}

// A key the owner handles never reaches the box: Enter does not type; the
// keys it leaves alone still do.
TEST_F(EditMemoTest, KeysGoToTheOwnerFirst) {
    std::vector<unsigned> keys;
    edit.OnKeyDown = [&](KeyEvent& key) {
        keys.push_back(key.key);
        key.handled = key.key == VK_RETURN;
    };
    edit.SetText("ab");
    SendMessageW(edit.Handle(), EM_SETSEL, 2, 2);
    SendMessageW(edit.Handle(), WM_KEYDOWN, VK_RETURN, 1);
    SendMessageW(edit.Handle(), WM_CHAR, L'\r', 1);
    SendMessageW(edit.Handle(), WM_KEYDOWN, 'C', 1);
    SendMessageW(edit.Handle(), WM_CHAR, L'c', 1);
    EXPECT_EQ(keys, (std::vector<unsigned>{VK_RETURN, 'C'}));
    EXPECT_EQ(edit.Text(), "abc");
}

TEST_F(EditMemoTest, MemoLinesAndItsLimit) {
    memo.SetText("a\nb\r\nc");
    EXPECT_EQ(BoxText(memo.Handle()), L"a\r\nb\r\nc");
    EXPECT_EQ(memo.Text(), "a\nb\nc");
    EXPECT_EQ(SendMessageW(memo.Handle(), EM_GETLINECOUNT, 0, 0), 3);

    memo.SetMaxLength(6);  // a break counts two bytes and is never split
    memo.SetText("a\n中\nb");
    EXPECT_EQ(memo.Text(), "a\n中");
    memo.SetText("");
    SendMessageW(memo.Handle(), WM_CHAR, L'x', 0);
    SendMessageW(memo.Handle(), WM_CHAR, L'\r', 0);  // Enter makes a new line
    SendMessageW(memo.Handle(), WM_CHAR, L'y', 0);
    EXPECT_EQ(memo.Text(), "x\ny");
    memo.Type("\n中");
    EXPECT_EQ(memo.Text(), "x\ny\n");  // the break fits, the character not
}

TEST_F(EditMemoTest, TheMouseOnAMemoArrivesAsTheOwnersTypedEvents) {
    std::vector<std::string> seen;
    auto record = [&](const char* what) {
        return [&seen, what](const MouseEvent& event) {
            seen.push_back(
                std::string(what) + " " + std::to_string(static_cast<int>(event.button)) + " " +
                std::to_string(event.position.x) + "," + std::to_string(event.position.y) +
                (event.shift.doubleClick ? " double" : ""));
        };
    };
    Point screen{};
    memo.OnMouseDown = [&, down = record("down")](const MouseEvent& event) {
        screen = event.screen;
        down(event);
    };
    memo.OnMouseUp = record("up");
    memo.OnMouseMove = record("move");
    // The right button's release then asks for the menu, the owner's.
    Point menuAt{-1, -1};
    memo.OnContextMenu = [&](Point at) { menuAt = at; };
    SendMessageW(memo.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(9, 4));
    SendMessageW(memo.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(12, 7));
    SendMessageW(memo.Handle(), WM_RBUTTONUP, 0, MAKELPARAM(12, 7));
    EXPECT_EQ(seen, (std::vector<std::string>{"move 0 9,4", "down 1 12,7", "up 1 12,7"}));
    POINT expected{12, 7};
    ClientToScreen(memo.Handle(), &expected);
    EXPECT_EQ(screen, (Point{expected.x, expected.y}));
    EXPECT_EQ(menuAt, screen);

    // Without an owner for it, a double click selects a word, as in any
    // edit; with one, the double click is the owner's alone.
    memo.SetText("alpha beta");
    auto selection = [&] {
        DWORD start = 0, end = 0;
        SendMessageW(memo.Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return end - start;
    };
    SendMessageW(memo.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(6, 6));
    SendMessageW(memo.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(6, 6));
    EXPECT_GT(selection(), 0u);
    SendMessageW(memo.Handle(), EM_SETSEL, 0, 0);
    int doubleClicks = 0;
    memo.OnDblClick = [&] { ++doubleClicks; };
    seen.clear();
    SendMessageW(memo.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(6, 6));
    SendMessageW(memo.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(6, 6));
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(selection(), 0u);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 0 6,6 double", "up 0 6,6"}));
}

TEST_F(EditMemoTest, AMemoShowsItsOwnersColoursCursorAndMenu) {
    memo.SetText("");
    memo.SetReadOnly(true);  // asks for its colours as a static box does
    memo.SetColors(clNavy, clYellow);
    EXPECT_EQ(memo.Color(), clNavy);
    EXPECT_EQ(memo.FontColor(), clYellow);
    POINT inside{100, 40};
    ClientToScreen(memo.Handle(), &inside);
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel({inside.x, inside.y}) == clNavy; }));

    auto cursorOver = [&] {
        SendMessageW(memo.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(memo.Handle()),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    EXPECT_EQ(cursorOver(), LoadCursorW(nullptr, IDC_IBEAM));  // the edit's own
    memo.SetCursor(Cursor::HandPoint);
    EXPECT_EQ(cursorOver(), CursorHandle(Cursor::HandPoint));

    Point menuAt{-1, -1};
    memo.OnContextMenu = [&](Point at) { menuAt = at; };
    SendMessageW(memo.Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(memo.Handle()),
                 MAKELPARAM(450, 150));
    EXPECT_EQ(menuAt, (Point{450, 150}));
}

TEST_F(EditMemoTest, TheWheelOverAMemoScrollsWhatHoldsItWhenAsked) {
    auto& box = form.Add<ScrollBox>(nullptr, "TScrollBox_Strips", {5, 30, 200, 100});
    auto& strip = box.Add<Memo>(nullptr, "TMemo_Strip", {0, 0, 150, 40});
    box.Add<Memo>(nullptr, "TMemo_Last", {0, 400, 150, 40});
    box.UpdateScrollRange();
    const WPARAM down = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));
    SendMessageW(strip.Handle(), WM_MOUSEWHEEL, down, 0);
    EXPECT_EQ(box.ScrollPos(), 0);  // the memo's own
    strip.SetWheelScrollsHost(true);
    SendMessageW(strip.Handle(), WM_MOUSEWHEEL, down, 0);
    EXPECT_EQ(box.ScrollPos(), ScrollBox::kWheelStep);
}

TEST_F(EditMemoTest, AHandlerMayDestroyTheMemoWhoseClickItHandles) {
    for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}) {
        Memo* doomed = &form.Add<Memo>(nullptr, "TMemo_Doomed", Rect{5, 30, 200, 80});
        doomed->OnMouseDown = [&form = form, &doomed](const MouseEvent&) {
            form.Remove(*doomed);
            doomed = nullptr;
        };
        doomed->OnDblClick = [] {};
        const HWND window = doomed->Handle();
        SendMessageW(window, message, MK_LBUTTON, MAKELPARAM(5, 5));
        EXPECT_EQ(doomed, nullptr);
        EXPECT_FALSE(IsWindow(window));
    }
}

}  // namespace
}  // namespace platform::ui
