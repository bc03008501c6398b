// The rich edit, the date-time picker and the check box on a real form:
// plain text with line breaks and Chinese whole, word wrap, links and their
// click, keys and the context menu handed to the owner; picker formats and
// values; the check box's click.
#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/CheckBox.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/Form.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/testing/GuiTest.h"

namespace platform::ui {
namespace {

using testing::GuiTest;

class RichEditPickerTest : public GuiTest {
protected:
    RichEditPickerTest() {
        edit.SetFont({"新細明體", 12, 0, clBlack, kBig5Charset});
        edit.OnChange = [this] { ++changes; };
        form.SetPosition({400, 100});
        form.ShowNoActivate();
        Pump();
    }

    Form form{"TTForm_Editor", {300, 260}, {.stayOnTop = true}};
    RichEdit& edit = form.Add<RichEdit>(nullptr, "TRichEdit_Note", Rect{5, 5, 200, 120});
    DateTimePicker& time = form.Add<DateTimePicker>(nullptr, "TDateTimePicker_Time",
                                                    Rect{5, 130, 60, 20}, PickerKind::Time);
    DateTimePicker& date = form.Add<DateTimePicker>(nullptr, "TDateTimePicker_Date",
                                                    Rect{70, 130, 110, 20}, PickerKind::Date);
    CheckBox& check =
        form.Add<CheckBox>(nullptr, "TCheckBox_Photo", Rect{5, 160, 100, 20}, "貼上照片");
    int changes = 0;
};

TEST_F(RichEditPickerTest, TextKeepsLinesQuotesAndChineseAndNoSoftBreaks) {
    const std::string text = "第一行 it's\r\n第二行\r\n\r\n" + std::string(300, 'w') + " 末";
    edit.SetWordWrap(true);
    edit.SetText(text);
    EXPECT_EQ(edit.Text(), text);  // wrapped lines add no break
    edit.SetWordWrap(false);
    EXPECT_EQ(edit.Text(), text);
    // "\n" alone is taken as a line break too.
    edit.SetText("a\nb");
    EXPECT_EQ(edit.Text(), "a\r\nb");
    EXPECT_EQ(edit.TextLength(), 3u);
    EXPECT_GE(changes, 2);
}

TEST_F(RichEditPickerTest, IsPlainTextWithTheGivenFontAndNoBorder) {
    EXPECT_EQ(SendMessageW(edit.Handle(), EM_GETTEXTMODE, 0, 0) & TM_PLAINTEXT, TM_PLAINTEXT);
    EXPECT_EQ(GetWindowLongW(edit.Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    edit.SetText("字");
    edit.SetFontColor(RGBColor(0, 0, 255));
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    SendMessageW(edit.Handle(), EM_GETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
    EXPECT_STREQ(format.szFaceName, L"新細明體");
    EXPECT_EQ(format.yHeight, 240);
    EXPECT_EQ(format.bCharSet, CHINESEBIG5_CHARSET);
    EXPECT_EQ(format.crTextColor, RGB(0, 0, 255));
}

TEST_F(RichEditPickerTest, HoldsMoreThanTheDefaultLimitWithoutCutting) {
    // The default limit of a rich edit is 32,767 characters. (Lines of
    // their own: one line this long takes Wine's editor minutes to lay out.)
    std::string text;
    for (int i = 0; i < 700; ++i) text += std::string(98, 'x') + "\r\n";
    edit.SetText(text);
    edit.Type("yz");
    EXPECT_EQ(edit.Text().size(), 70'002u);
}

TEST_F(RichEditPickerTest, UndoCutAndPasteWorkOnTheText) {
    edit.SetText("abc");
    edit.Select(3, 3);
    edit.Type("def");
    EXPECT_TRUE(edit.CanUndo());
    edit.Undo();
    EXPECT_EQ(edit.Text(), "abc");
    edit.Select(0, 1);
    EXPECT_EQ(edit.SelectedText(), "a");
    edit.Cut();
    EXPECT_EQ(edit.Text(), "bc");
    edit.Select(2, 2);
    ASSERT_TRUE(edit.CanPaste());
    edit.Paste();
    EXPECT_EQ(edit.Text(), "bca");
    // Ctrl+V in the box pastes at the caret too, never over the whole text.
    edit.Select(0, 0);
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(edit.Handle(), WM_KEYDOWN, 'V', 0);
    SendMessageW(edit.Handle(), WM_CHAR, 0x16, 0);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(edit.Text(), "abca");
}

TEST_F(RichEditPickerTest, LinkClickReportsTheAddress) {
    std::string clicked;
    edit.OnLink = [&](const std::string& link) { clicked = link; };
    edit.SetDetectLinks(true);
    edit.SetText("請看 http://example.com/a 謝謝");
    Pump();
    // What the control sends its parent for a click on the link.
    ENLINK link{};
    link.nmhdr.hwndFrom = edit.Handle();
    link.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(edit.Handle()));
    link.nmhdr.code = EN_LINK;
    link.msg = WM_LBUTTONUP;
    link.chrg = {3, 23};
    SendMessageW(form.Handle(), WM_NOTIFY, link.nmhdr.idFrom, reinterpret_cast<LPARAM>(&link));
    EXPECT_EQ(clicked, "http://example.com/a");
    // The control marks the address as a link itself.
    edit.Select(5, 5);
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    SendMessageW(edit.Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    EXPECT_TRUE(format.dwEffects & CFE_LINK);
}

TEST_F(RichEditPickerTest, AReadOnlyTextInItsOwnColourOpensItsLinksByARealClick) {
    std::vector<std::string> clicked;
    edit.OnLink = [&](const std::string& link) { clicked.push_back(link); };
    edit.SetReadOnly(true);
    edit.SetDetectLinks(true);
    edit.SetColor(16117501);
    edit.SetText("頻道說明\n詳見 http://msg.velkor.com.tw/ch?id=3 網頁");
    edit.Type("不能改");
    EXPECT_EQ(edit.Text(), "頻道說明\r\n詳見 http://msg.velkor.com.tw/ch?id=3 網頁");
    POINT below{100, 100};  // under the text: the background
    ClientToScreen(edit.Handle(), &below);
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel({below.x, below.y}) == 16117501; }));

    // Where the address's tenth character is drawn.
    POINTL at{};
    SendMessageW(edit.Handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), 5 + 3 + 10);
    const LPARAM point = MAKELPARAM(at.x + 2, at.y + 4);
    SendMessageW(edit.Handle(), WM_MOUSEMOVE, 0, point);
    SendMessageW(edit.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(edit.Handle(), WM_LBUTTONUP, 0, point);
    EXPECT_EQ(clicked, (std::vector<std::string>{"http://msg.velkor.com.tw/ch?id=3"}));
    // Beside the address, a click opens nothing.
    SendMessageW(edit.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    SendMessageW(edit.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(RichEditPickerTest, OwnerTakesKeysAndTheirCharactersAndTheContextMenu) {
    edit.SetText("");
    edit.OnKeyDown = [](KeyEvent& key) { key.handled = key.key == VK_RETURN; };
    Point menuAt{-1, -1};
    edit.OnContextMenu = [&](Point at) { menuAt = at; };
    edit.Focus();
    SendMessageW(edit.Handle(), WM_KEYDOWN, VK_RETURN, 0);
    SendMessageW(edit.Handle(), WM_CHAR, L'\r', 0);
    EXPECT_EQ(edit.Text(), "");  // the handled key made no line
    SendMessageW(edit.Handle(), WM_KEYDOWN, 'A', 0);
    SendMessageW(edit.Handle(), WM_CHAR, L'a', 0);
    EXPECT_EQ(edit.Text(), "a");
    SendMessageW(edit.Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit.Handle()),
                 MAKELPARAM(450, 150));
    EXPECT_EQ(menuAt, (Point{450, 150}));
}

TEST_F(RichEditPickerTest, PickersShowTheirFormatsAndValues) {
    EXPECT_EQ(time.Format(), "HH:mm");
    ASSERT_TRUE(time.SetValue({2024, 2, 29, 7, 5, 0}));
    EXPECT_EQ(time.TimeText(), "07:05");
    wchar_t shown[32]{};
    GetWindowTextW(time.Handle(), shown, 32);
    EXPECT_STREQ(shown, L"07:05");
    ASSERT_TRUE(date.SetValue({2024, 2, 29, 0, 0, 0}));
    EXPECT_EQ(date.DateText(), "2024/2/29");
    GetWindowTextW(date.Handle(), shown, 32);
    EXPECT_STREQ(shown, L"2024/02/29");
    EXPECT_FALSE(date.SetValue({2023, 2, 29, 0, 0, 0}));  // no such day
    EXPECT_EQ(date.DateText(), "2024/2/29");
}

TEST_F(RichEditPickerTest, PickerChangeEventComesFromTheUserOnly) {
    int changed = 0;
    time.OnChange = [&] { ++changed; };
    time.SetValue({2024, 1, 1, 9, 0, 0});
    EXPECT_EQ(changed, 0);
    // What the control tells its form when the user changes the value.
    NMDATETIMECHANGE change{};
    change.nmhdr.hwndFrom = time.Handle();
    change.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(time.Handle()));
    change.nmhdr.code = DTN_DATETIMECHANGE;
    change.dwFlags = GDT_VALID;
    SendMessageW(form.Handle(), WM_NOTIFY, change.nmhdr.idFrom, reinterpret_cast<LPARAM>(&change));
    EXPECT_EQ(changed, 1);
    time.ChangeByUser({2024, 1, 1, 9, 30, 0});
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(time.TimeText(), "09:30");
}

TEST_F(RichEditPickerTest, CheckBoxClickTogglesThenReports) {
    std::vector<bool> seen;
    check.OnClick = [&] { seen.push_back(check.Checked()); };
    Click(check);
    Click(check);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    check.SetChecked(true);  // from the program: no event
    EXPECT_EQ(seen.size(), 2u);
    check.SetEnabled(false);
    Click(check);
    EXPECT_TRUE(check.Checked());
}

}  // namespace
}  // namespace platform::ui
