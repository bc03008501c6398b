// The memo lookup of the search tab on a form of its own: choosing a kind
// (title, pickers, colours, box cleared), looking up each kind (the week
// under the picked day's own year and ISO week), a year without a memo
// leaving the box empty, and the pickers reset on entering the tab.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "planner/mainwindow/SummaryMemoLookup.h"
#include "planner/notestore/MemoStore.h"
#include "planner/notestore/NoteDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/GuiTest.h"
#include "platform/win/WideText.h"

namespace planner::mainwindow {
namespace {

namespace ui = platform::ui;
using notestore::sql::MemoKind;
using ui::testing::GuiTest;

// The memo lookup runs alone on its own form, with a fresh database copied from the template into
// a temporary folder.
class SummaryMemoLookupTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        std::filesystem::copy_file(ORV_NOTE_TEMPLATE_FILE,
                                   platform::win::Widen(folder.File(notestore::kDatabaseFileName)));
        notestore::OpenDatabase(db, folder.File(notestore::kDatabaseFileName));
        panel = &form.Add<ui::Panel>(nullptr, "TPanel_SearchPlan", {0, 54, 1012, 664});
        lookup = std::make_unique<SummaryMemoLookup>(form, *panel, db);
        // Counts each request to focus the keyword box; the kinds test expects one request per
        // search.
        lookup->FocusKeywordBox = [this] { ++keywordFocus; };
        form.Show();
        Pump();
    }
    void TearDown() override {
        lookup.reset();
        GuiTest::TearDown();
    }
    ui::RichEdit& Result() { return Get<ui::RichEdit>(form, "TRichEdit_Import_S"); }
    ui::Label& Title() { return Get<ui::Label>(form, "TRzLabel_SearchImportTitle"); }
    ui::DateTimePicker& Picker(const char* name) { return Get<ui::DateTimePicker>(form, name); }
    void Search() {
        Click(Get<ui::SpeedButton>(form, "TSpeedButton_StartSearchImport"));
        Pump();
    }

    platform::db::testing::TempFolder folder;
    platform::db::Database db;
    ui::Form form{"TTForm_LookupDemo", {1012, 718}};
    ui::Panel* panel = nullptr;
    std::unique_ptr<SummaryMemoLookup> lookup;
    int keywordFocus = 0;
};

TEST_F(SummaryMemoLookupTest, EachKindLooksUpItsMemoInItsColour) {
    notestore::WriteMemo(db, {MemoKind::Year, 2024, 0}, "年");
    notestore::WriteMemo(db, {MemoKind::Month, 2024, 3}, "月");
    // 1 January 2021 lies in ISO week 53; the lookup keeps the picked
    // day's own year, so it finds the memo filed as 2021/53.
    notestore::WriteMemo(db, {MemoKind::Week, 2021, 53}, "週 2021");
    notestore::WriteMemo(db, {MemoKind::Week, 2020, 53}, "週 2020");
    notestore::WriteMemo(db, {MemoKind::Others, 0, 0}, "其他 http://example.com/x");
    // The first date sets the year and month pickers to the first of their year and month
    // (2024-01-01, 2024-03-01). The second date sets the week picker (2021-01-01).
    lookup->ResetPickers({2024, 3, 8}, {2021, 1, 1});
    EXPECT_EQ(Picker("TDateTimePicker_YearImport").Value(), (ui::DateTime{2024, 1, 1}));
    EXPECT_EQ(Picker("TDateTimePicker_MonthImport").Value(), (ui::DateTime{2024, 3, 1}));
    // Any day in March still finds the 2024/3 memo.
    Picker("TDateTimePicker_MonthImport").SetValue({2024, 3, 20});

    struct Case {
        const char* radio;
        const char* chosenTitle;
        const char* foundTitle;
        const char* memo;
        ui::TColor color;
        const char* enabledPicker;  // null: none
    };
    const Case cases[] = {
        {"TRadioButton_YearImport", "年 摘 要 記 事 搜 尋", "2024 年 摘 要 記 事 搜 尋", "年",
         16744448, "TDateTimePicker_YearImport"},
        {"TRadioButton_MonthImport", "月 摘 要 記 事 搜 尋", "2024 年 3 月 摘 要 記 事 搜 尋", "月",
         ui::clTeal, "TDateTimePicker_MonthImport"},
        {"TRadioButton_WeekImport", "週 摘 要 記 事 搜 尋",
         "2021 年 1 月 第 1 週 摘 要 記 事 搜 尋", "週 2021", 28123, "TDateTimePicker_WeekImport"},
        {"TRadioButton_OthersImport", "其 他 摘 要 記 事 搜 尋", "其 他 摘 要 記 事 搜 尋",
         "其他 http://example.com/x", 7237230, nullptr},
    };
    int searches = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        // Fills the box first, so the check that choosing a kind clears it means something.
        Search();  // something in the box, to be cleared by the choice
        ++searches;
        Click(Get<ui::RadioButton>(form, c.radio));
        Pump();
        EXPECT_TRUE(Get<ui::RadioButton>(form, c.radio).Checked());
        EXPECT_EQ(Result().Text(), "");
        EXPECT_EQ(Title().Caption(), c.chosenTitle);
        // Only the picker for the chosen kind is enabled; "others" enables none.
        for (const char* picker : {"TDateTimePicker_YearImport", "TDateTimePicker_MonthImport",
                                   "TDateTimePicker_WeekImport"})
            EXPECT_EQ(Picker(picker).Enabled(),
                      c.enabledPicker && std::string(picker) == c.enabledPicker)
                << picker;
        // The checked kind's radio font turns yellow; every other radio's is white.
        for (const Case& other : cases)
            EXPECT_EQ(Get<ui::RadioButton>(form, other.radio).GetFont().color,
                      other.radio == c.radio ? ui::clYellow : ui::clWhite);
        Search();
        ++searches;
        EXPECT_EQ(Title().Caption(), c.foundTitle);
        EXPECT_EQ(Result().Text(), c.memo);
        EXPECT_EQ(Result().GetFont().color, c.color);
    }
    // Every search, including the ones that only fill the box, hands focus back to the keyword
    // box.
    EXPECT_EQ(keywordFocus, searches);
    EXPECT_TRUE(Result().ReadOnly());
}

TEST_F(SummaryMemoLookupTest, AYearWithoutAMemoOnlyChangesTheTitle) {
    notestore::WriteMemo(db, {MemoKind::Year, 2024, 0}, "有");
    lookup->ResetPickers({2024, 3, 8}, {2024, 3, 8});
    Search();
    EXPECT_EQ(Result().Text(), "有");
    // A year with no stored memo updates the title to that year and leaves the box empty.
    Picker("TDateTimePicker_YearImport").SetValue({2023, 1, 1});
    Search();
    EXPECT_EQ(Title().Caption(), "2023 年 摘 要 記 事 搜 尋");
    EXPECT_EQ(Result().Text(), "");
}

}  // namespace
}  // namespace planner::mainwindow
