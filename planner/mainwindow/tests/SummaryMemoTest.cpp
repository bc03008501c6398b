// The summary memos on the day page, on a real form over a scratch note
// database: each kind follows the day calendar (the week under its ISO
// week, also across New Year), Ctrl+S and "儲存記事" store one row per key,
// the others memo stays across dates, a memo the store cannot hold is
// refused and stays in the editor, and a link goes to the shell's hook.
#include <windows.h>

#include <richedit.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "planner/calendar/WeekNumbers.h"
#include "planner/mainwindow/DayPlanPage.h"
#include "planner/mainwindow/SummaryMemoArea.h"
#include "planner/notestore/HexText.h"
#include "planner/notestore/MemoStore.h"
#include "planner/notestore/NoteDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/testing/GuiTest.h"
#include "platform/win/WideText.h"

namespace planner::mainwindow {
namespace {

namespace ui = platform::ui;
using notestore::sql::MemoKind;
using ui::testing::GuiTest;

class SummaryMemoTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        std::filesystem::copy_file(ORV_NOTE_TEMPLATE_FILE,
                                   platform::win::Widen(folder.File(notestore::kDatabaseFileName)));
        notestore::OpenDatabase(db, folder.File(notestore::kDatabaseFileName));
        panel = &form.Add<ui::Panel>(nullptr, "TPanel_DayPlan", {0, 54, 1012, 664});
        page = std::make_unique<DayPlanPage>(form, *panel, db, folder.Path());
        // Wired as the main window wires them.
        memos = std::make_unique<SummaryMemoArea>(form, page->MemoArea(), db, [this] {
            const auto& c = page->Calendar();
            return calendar::Date{c.OutYear, c.OutMonth, c.OutDay};
        });
        memos->OnMessage = [this](const std::string& text) { messages.push_back(text); };
        memos->OnOpenLink = [this](const std::string& link) { links.push_back(link); };
        page->OnRefreshMemoArea = [this] { memos->RefreshMemoArea(); };
        form.Show();
        Pump();
    }
    void TearDown() override {
        memos.reset();
        page.reset();
        GuiTest::TearDown();
    }

    void ShowDay(int year, int month, int day) {
        page->MoveToDay(year, month, day);
        Pump();
    }
    ui::RichEdit& Editor() { return Get<ui::RichEdit>(form, "TRichEdit_Import_T"); }
    ui::Label& Title() { return Get<ui::Label>(form, "TLabel_MemoTitle"); }
    ui::Label& Save() { return Get<ui::Label>(form, "TRzLabel_SaveMemo"); }
    // Typing replaces the editor's text, as a key press does.
    void TypeText(const std::string& text) {
        Editor().SelectAll();
        Editor().Type(text);
        SendMessageW(Editor().Handle(), WM_KEYDOWN, VK_END, 0);
    }
    void CtrlS() {
        BYTE keys[256];
        GetKeyboardState(keys);
        const BYTE before = keys[VK_CONTROL];
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
        SendMessageW(Editor().Handle(), WM_KEYDOWN, 'S', 0);
        SendMessageW(Editor().Handle(), WM_CHAR, 'S' - 'A' + 1, 0);
        keys[VK_CONTROL] = before;
        SetKeyboardState(keys);
        Pump();
    }
    int64_t Rows(const std::string& sql) {
        db.RunQuery(sql);
        const int64_t count = db.RecordCount();
        db.CloseQuery();
        return count;
    }

    platform::db::testing::TempFolder folder;
    platform::db::Database db;
    ui::Form form{"TTForm_MemoDemo", {1012, 718}};
    ui::Panel* panel = nullptr;
    std::unique_ptr<DayPlanPage> page;
    std::unique_ptr<SummaryMemoArea> memos;
    std::vector<std::string> messages;
    std::vector<std::string> links;
};

TEST_F(SummaryMemoTest, TheWeekMemoAtNewYearIsFiledUnderItsIsoWeek) {
    ASSERT_EQ(memos->MemoMode(), MemoKindChoice::Week);  // the program starts with it
    struct Case {
        calendar::Date saveOn, showOn;
        int year, week;
        const char* title;
    };
    const Case cases[] = {
        {{2021, 1, 1}, {2020, 12, 28}, 2020, 53, "2021 年 1 月 第 1 週 摘要記事"},
        {{2024, 12, 30}, {2025, 1, 5}, 2025, 1, "2024 年 12 月 第 6 週 摘要記事"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ShowDay(c.saveOn.Year, c.saveOn.Month, c.saveOn.Day);
        EXPECT_EQ(Title().Caption(), c.title);
        EXPECT_EQ(Editor().Text(), "");
        TypeText("本週 " + std::to_string(c.week));
        EXPECT_TRUE(Save().Visible());
        CtrlS();
        EXPECT_FALSE(Save().Visible());
        EXPECT_EQ(notestore::ReadMemo(db, {MemoKind::Week, c.year, c.week}),
                  "本週 " + std::to_string(c.week));
        // The other end of the same week shows the same memo.
        ShowDay(c.showOn.Year, c.showOn.Month, c.showOn.Day);
        EXPECT_EQ(Editor().Text(), "本週 " + std::to_string(c.week));
    }
    EXPECT_EQ(Rows("SELECT * FROM WeekMemo"), 2);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SummaryMemoTest, TheYearMemoSavedTwiceIsOneRowAndTheChooserMarksTheKind) {
    ShowDay(2024, 5, 20);
    Click(Get<ui::Label>(form, "TLabel_YearImport"));
    Pump();
    EXPECT_EQ(memos->MemoMode(), MemoKindChoice::Year);
    EXPECT_EQ(Title().Caption(), "2024 年 摘要記事");
    EXPECT_EQ(Title().GetFont().color, ui::TColor(16744448));
    EXPECT_EQ(Editor().GetFont().color, ui::TColor(16744448));
    EXPECT_EQ(Get<ui::Label>(form, "TLabel_YearImport").GetFont().color, ui::clYellow);
    EXPECT_TRUE(Get<ui::Label>(form, "TLabel_YearImport").GetFont().style & ui::fsBold);
    for (const char* other : {"TLabel_MonthImport", "TLabel_WeekImport", "TLabel_OthersImport"}) {
        EXPECT_EQ(Get<ui::Label>(form, other).GetFont().color, ui::clWhite) << other;
        EXPECT_FALSE(Get<ui::Label>(form, other).GetFont().style & ui::fsBold) << other;
    }

    for (const char* text : {"第一次", "第二次\r\n兩行"}) {
        TypeText(text);
        ASSERT_TRUE(Save().Visible());
        Click(Save());
        Pump();
        EXPECT_FALSE(Save().Visible());
    }
    EXPECT_EQ(Rows("SELECT * FROM YearMemo WHERE Y_Year = 2024"), 1);
    EXPECT_EQ(notestore::ReadMemo(db, {MemoKind::Year, 2024, 0}), "第二次\r\n兩行");
    // Another day of the year shows it; another year has none.
    ShowDay(2024, 11, 2);
    EXPECT_EQ(Editor().Text(), "第二次\r\n兩行");
    ShowDay(2025, 1, 1);
    EXPECT_EQ(Editor().Text(), "");
    EXPECT_EQ(Title().Caption(), "2025 年 摘要記事");
}

TEST_F(SummaryMemoTest, TheOthersMemoStaysAcrossDatesWhileTheMonthMemoFollowsThem) {
    ShowDay(2024, 3, 10);
    Click(Get<ui::Image>(form, "TImage_MonthImport"));
    Pump();
    EXPECT_EQ(Title().Caption(), "2024 年 3 月 摘要記事");
    TypeText("三月");
    CtrlS();
    ShowDay(2024, 4, 1);
    EXPECT_EQ(Editor().Text(), "");
    TypeText("四月的草稿, 未儲存");
    ShowDay(2024, 3, 31);  // the unsaved text is dropped
    EXPECT_EQ(Editor().Text(), "三月");
    EXPECT_FALSE(Save().Visible());
    ShowDay(2024, 4, 1);
    EXPECT_EQ(Editor().Text(), "");

    Click(Get<ui::Image>(form, "TImage_OthersImport"));
    Pump();
    EXPECT_EQ(Title().Caption(), "其他 摘要記事");
    TypeText("其他");
    CtrlS();
    TypeText("其他, 還在編輯");
    ShowDay(2030, 7, 7);
    EXPECT_EQ(Editor().Text(), "其他, 還在編輯");
    EXPECT_EQ(Title().Caption(), "其他 摘要記事");
    EXPECT_EQ(notestore::ReadMemo(db, {MemoKind::Others, 0, 0}), "其他");
}

// The store refuses a memo over its byte limit or with characters Big5
// lacks in the same way (MemoStoreTest); the character is the quick case
// here, a rich edit of 120,000 characters taking minutes under Wine.
TEST_F(SummaryMemoTest, AMemoTheStoreCannotHoldIsRefusedAndStaysInTheEditor) {
    ShowDay(2024, 6, 3);
    TypeText("舊的");
    CtrlS();
    const std::string refused = "新的 \xF0\x9F\x98\x80";  // an emoji Big5 lacks
    TypeText(refused);
    CtrlS();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], notestore::NoteTextError(notestore::CheckNoteText(refused)).what());
    EXPECT_EQ(Editor().Text(), refused);
    EXPECT_TRUE(Save().Visible());
    const auto week = calendar::WeekMemoKey({2024, 6, 3});
    EXPECT_EQ(notestore::ReadMemo(db, {MemoKind::Week, week.Year, week.Week}), "舊的");
}

TEST_F(SummaryMemoTest, ALinkInTheMemoGoesToTheShell) {
    ShowDay(2024, 6, 3);
    Editor().SetText("請看 http://example.com/a 謝謝");
    Pump();
    ENLINK link{};
    link.nmhdr.hwndFrom = Editor().Handle();
    link.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(Editor().Handle()));
    link.nmhdr.code = EN_LINK;
    link.msg = WM_LBUTTONUP;
    link.chrg = {3, 23};
    SendMessageW(form.Handle(), WM_NOTIFY, link.nmhdr.idFrom, reinterpret_cast<LPARAM>(&link));
    EXPECT_EQ(links, std::vector<std::string>{"http://example.com/a"});
}

}  // namespace
}  // namespace planner::mainwindow
