// The one-line edit and the memo on a real form: the byte limit against
// typing, pasting and the program, the change and click events, line breaks.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"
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

}  // namespace
}  // namespace platform::ui
