// The search tab on a real form over a scratch note database: the criteria
// read from the controls, the listing and its count, the keyword on whole
// characters only, the rows as the list draws them, picking and the preview,
// the colour popup, opening and refreshing a row, and a long list that
// reads only the rows it shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "planner/mainwindow/DayPlanIcons.h"
#include "planner/mainwindow/SearchPage.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/notestore/Statements.h"
#include "platform/db/Database.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/GuiTest.h"
#include "platform/win/WideText.h"

namespace planner::mainwindow {
namespace {

namespace ui = platform::ui;
namespace sql = notestore::sql;
using notestore::NoteKey;
using notestore::NoteRecord;
using ui::testing::GuiTest;

// The tail that SelectSearch puts after "WHERE " when no criterion is set: live notes only
// (Delete_Flag = 0), newest day first, then by begin and end time. It is compared character for
// character, so its leading space must stay.
constexpr char kNewestFirst[] =
    " Delete_Flag = 0 ORDER BY Build_year DESC, Build_month DESC, Build_day DESC, BeginTime, "
    "EndTime";

// Each test gets a search page on a real form, over a database copied fresh from the template into
// a temporary folder, so inserts in one test never reach another.
class SearchPageTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        std::filesystem::copy_file(ORV_NOTE_TEMPLATE_FILE,
                                   platform::win::Widen(folder.File(notestore::kDatabaseFileName)));
        // The copy has to exist before it is opened, and the page below is built over the opened
        // database.
        notestore::OpenDatabase(db, folder.File(notestore::kDatabaseFileName));
        panel = &form.Add<ui::Panel>(nullptr, "TPanel_SearchPlan", {0, 54, 1012, 664});
        page = std::make_unique<SearchPage>(form, *panel, db, folder.Path());
        // A fixed clock makes anything taken from the current minute repeatable. It must be set
        // before EnterPage, because entering the tab reads it to fill the time span ("10:30" in
        // the criteria test).
        page->Now = [] { return ui::DateTime{2005, 3, 15, 10, 30, 0}; };
        form.Show();
        page->EnterPage();
        Pump();
    }
    void TearDown() override {
        // The page goes before the base teardown runs, so its controls are released while the form
        // and the GUI harness are still in place.
        page.reset();
        GuiTest::TearDown();
    }

    // The end time is always the begin hour with ":59" (for example "09:00" gives "09:59").
    // Form_Color "11337727" is the colour the row-drawing test expects in an unfinished row's text
    // column.
    static NoteRecord Note(int month, int day, std::string begin, std::string text = "記事") {
        NoteRecord note;
        note.Build_year = 2005;
        note.Build_month = month;
        note.Build_day = day;
        note.BeginTime = begin;
        note.EndTime = begin.substr(0, 2) + ":59";
        note.Content = std::move(text);
        note.Form_Color = "11337727";
        return note;
    }
    NoteKey Add(NoteRecord note) { return notestore::InsertNewNote(db, note); }

    template <typename T>
    T& Control(std::string_view name) {
        return Get<T>(form, name);
    }
    std::string Count() { return Control<ui::Label>("TLabel_SearchCount").Caption(); }
    // The keys in listing order, read from the results model rather than the list window.
    std::vector<NoteKey> Listed() {
        std::vector<NoteKey> keys;
        for (int i = 0; i < page->Results().Count(); ++i) keys.push_back(page->Results().Key(i));
        return keys;
    }
    void Search(const std::string& keyword) {
        Control<ui::Edit>("TEdit_SeekKey").SetText(keyword);
        // Enter in the keyword box searches.
        SendMessageW(Control<ui::Edit>("TEdit_SeekKey").Handle(), WM_KEYDOWN, VK_RETURN, 1);
        SendMessageW(Control<ui::Edit>("TEdit_SeekKey").Handle(), WM_CHAR, VK_RETURN, 1);
        Pump();
    }
    void ShowAll() {
        Click(Control<ui::SpeedButton>("TSpeedButton_ShowAllNote"));
        Pump();
    }
    // The pixel the list window shows at a point of its client area.
    ui::TColor ListPixel(ui::Point at) {
        ui::ListView& list = page->Results().View();
        // Forces a synchronous repaint so the sampled pixel reflects the current picks.
        // ScreenPixel takes screen coordinates, hence the client-to-screen conversion.
        RedrawWindow(list.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        POINT p{at.x, at.y};
        ClientToScreen(list.Handle(), &p);
        return ScreenPixel({p.x, p.y});
    }

    // The members are destroyed in reverse order: the page first, then the form, then the
    // database, which closes before the temporary folder is removed.
    platform::db::testing::TempFolder folder;
    platform::db::Database db;
    ui::Form form{"TTForm_SearchDemo", {1012, 718}};
    ui::Panel* panel = nullptr;
    std::unique_ptr<SearchPage> page;
};

// The criteria panel as the user sets it, turned into the statement.
TEST_F(SearchPageTest, TheCriteriaAreReadFromTheControls) {
    // Everything on "不限" and no keyword: nothing between WHERE and the rest.
    EXPECT_EQ(sql::SelectSearch(page->Criteria()),
              std::string("SELECT * FROM notes WHERE ") + kNewestFirst);
    // The default criteria leave the date pickers disabled.
    EXPECT_FALSE(Control<ui::DateTimePicker>("TDateTimePicker_BeginDate").Enabled());

    Click(Control<ui::RadioButton>("TRadioButton_DateS"));
    EXPECT_TRUE(Control<ui::DateTimePicker>("TDateTimePicker_BeginDate").Enabled());
    EXPECT_TRUE(Control<ui::DateTimePicker>("TDateTimePicker_EndDate").Enabled());
    Control<ui::DateTimePicker>("TDateTimePicker_BeginDate").ChangeByUser({2005, 3, 1});
    Control<ui::DateTimePicker>("TDateTimePicker_EndDate").ChangeByUser({2005, 3, 31});
    Click(Control<ui::RadioButton>("TRadioButton_TimeS"));
    Click(Control<ui::RadioButton>("TRadioButton_FinishN"));
    Click(Control<ui::RadioButton>("TRadioButton_NoteY"));
    Click(Control<ui::RadioButton>("TRadioButton_AlarmN"));
    Click(Control<ui::RadioButton>("TRadioButton_PhotoY"));
    const sql::SearchCriteria c = page->Criteria();
    ASSERT_TRUE(c.DayRange);
    // The two day numbers are 30 apart, matching 1 to 31 March taken inclusively.
    EXPECT_EQ(c.DayRange->first, 47121);
    EXPECT_EQ(c.DayRange->second, 47151);
    ASSERT_TRUE(c.TimeSpan);  // the current minute, set on entering the tab
    EXPECT_EQ(c.TimeSpan->first, "10:30");
    EXPECT_EQ(c.TimeSpan->second, "10:30");
    EXPECT_EQ(c.Finished, sql::Choice::No);
    EXPECT_EQ(c.Sticky, sql::Choice::Yes);
    EXPECT_EQ(c.Alarm, sql::Choice::No);
    EXPECT_EQ(c.Photo, sql::Choice::Yes);
    EXPECT_EQ(c.Color, sql::ColorChoice::Any);

    // Going back to "any date" disables both pickers again and drops the day range from the
    // criteria.
    Click(Control<ui::RadioButton>("TRadioButton_DateA"));
    EXPECT_FALSE(Control<ui::DateTimePicker>("TDateTimePicker_BeginDate").Enabled());
    EXPECT_FALSE(Control<ui::DateTimePicker>("TDateTimePicker_EndDate").Enabled());
    EXPECT_FALSE(page->Criteria().DayRange);
}

// The range includes both ends: 1 and 31 March are found, while 28 February and 1 April fall
// outside. Newest day first puts the 31st ahead of the 1st.
TEST_F(SearchPageTest, ADateRangeFindsTheDaysInsideIt) {
    Add(Note(2, 28, "09:00"));
    const NoteKey first = Add(Note(3, 1, "09:00"));
    const NoteKey last = Add(Note(3, 31, "09:00"));
    Add(Note(4, 1, "09:00"));
    Click(Control<ui::RadioButton>("TRadioButton_DateS"));
    Control<ui::DateTimePicker>("TDateTimePicker_BeginDate").ChangeByUser({2005, 3, 1});
    Control<ui::DateTimePicker>("TDateTimePicker_EndDate").ChangeByUser({2005, 3, 31});
    Click(Control<ui::SpeedButton>("TSpeedButton_StartSearch"));
    EXPECT_EQ(Count(), "共 2 筆");
    EXPECT_EQ(Listed(), (std::vector<NoteKey>{last, first}));
}

// The note moved to the bin is left out. The 16 March note leads, then the two 15 March notes in
// begin-time order (08:00 before 13:00).
TEST_F(SearchPageTest, ShowAllListsTheLiveNotesNewestDayFirstWithTheirColumns) {
    NoteRecord rich = Note(3, 16, "09:00", "第一行\r\n會議");
    rich.Note_Flag = 1;
    rich.Alarm_Flag = 1;
    rich.Alarm_Type = "1song.mp3";
    rich.Photo_Flag = 1;
    rich.Photo_Name = "a.jpg";
    const NoteKey richKey = Add(rich);
    const NoteKey early = Add(Note(3, 15, "08:00"));
    const NoteKey late = Add(Note(3, 15, "13:00"));
    const NoteKey binned = Add(Note(3, 17, "09:00"));
    db.RunCommand(sql::MoveToBin(binned));

    ShowAll();
    EXPECT_EQ(Count(), "共 3 筆");
    EXPECT_EQ(Listed(), (std::vector<NoteKey>{richKey, early, late}));
    // The cells as the list asks for them.
    ui::ListView& list = page->Results().View();
    ASSERT_EQ(list.Count(), 3);
    // Row 0 in column order: key text, date, time span, the "。" mark in both flag columns, the
    // alarm type as stored, and the content with its line break kept.
    const std::vector<std::string> cells = {"2005_3_16_1", "2005.3.16", "09:00 - 09:59", "。",
                                            "1song.mp3",   "。",        "第一行\r\n會議"};
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(list.Text(0, column), cells[static_cast<size_t>(column)]) << column;
    // An unset flag or alarm type leaves its cell empty.
    EXPECT_EQ(list.Text(1, 3), "");
    EXPECT_EQ(list.Text(1, 4), "");
    EXPECT_EQ(list.Text(1, 5), "");
}

// The keyword is looked for in the stored hexadecimal, from a character of
// the text on.
TEST_F(SearchPageTest, KeywordsMatchTheTextsOwnBytes) {
    const NoteKey meeting = Add(Note(3, 15, "09:00", "週一會議"));
    // A plain search over the hex text would match "Ea" here; the expected empty result shows
    // matching starts only on a character boundary.
    Add(Note(3, 15, "10:00", "Ea"));  // 4561: holds "56" ("V") only across its bytes
    const NoteKey latin = Add(Note(3, 15, "11:00", "Meeting"));
    const struct {
        const char* keyword;
        std::vector<NoteKey> found;
        const char* count;
    } cases[] = {
        {"會議", {meeting}, "共 1 筆"},
        {"V", {}, "共 0 筆"},
        {"|", {}, "共 0 筆"},        // 7C, the second byte of 會 (B7 7C)
        {"meeting", {}, "共 0 筆"},  // another case: other bytes
        {"Meeting", {latin}, "共 1 筆"},
        {"沒有這個", {}, "共 0 筆"},
        {"😀", {}, "共 0 筆"},  // not in code page 950: in no stored text
    };
    // Each case goes through the Enter key, and each search replaces the previous listing and
    // count. The "meeting" case shows matching is case-sensitive.
    for (const auto& c : cases) {
        Search(c.keyword);
        EXPECT_EQ(Listed(), c.found) << c.keyword;
        EXPECT_EQ(Count(), c.count) << c.keyword;
    }
}

TEST_F(SearchPageTest, APickedRowShowsInThePreviewAndNoRowEmptiesIt) {
    NoteRecord alarm = Note(3, 16, "09:00", "帶鬧鈴");
    alarm.Alarm_Flag = 1;
    alarm.AlarmRun_Flag = 0;
    alarm.Alarm_Type = "2";
    alarm.Alarm_Date = "2005/3/16";
    alarm.Alarm_Time = "09:00";
    alarm.Note_Flag = 1;
    alarm.Form_Color = "5592575";
    alarm.Font_Color = "255";
    Add(alarm);
    NoteRecord wide = Note(3, 15, "10:00", "寬照片");
    wide.Photo_Flag = 1;
    wide.Photo_Name = "wide.jpg";
    const NoteKey wideKey = Add(wide);
    NoteRecord tall = Note(3, 15, "11:00", "高照片");
    tall.Photo_Flag = 1;
    tall.Photo_Name = "tall.jpg";
    const NoteKey tallKey = Add(tall);
    NoteRecord lost = Note(3, 15, "12:00", "照片不見了");
    lost.Photo_Flag = 1;
    // This name climbs into another note's photo folder, where wide.jpg really exists, yet the
    // preview still shows it as missing.
    lost.Photo_Name = "..\\" + notestore::MakeNoteKey(wideKey) + "\\wide.jpg";  // not followed
    Add(lost);
    // Marking the tall note finished is what makes its preview background opaque grey further
    // down.
    db.RunCommand(sql::MarkFinished(tallKey));
    // Writes a landscape (120×80) and a portrait (60×100) JPEG under profile\<note key> in the
    // data folder, where the preview looks for a note's photo.
    for (const auto& [key, name, size] : {std::tuple{wideKey, L"wide.jpg", ui::Size{120, 80}},
                                          std::tuple{tallKey, L"tall.jpg", ui::Size{60, 100}}}) {
        const std::filesystem::path photoFolder =
            platform::win::Widen(folder.Path() + "\\profile\\" + notestore::MakeNoteKey(key));
        std::filesystem::create_directories(photoFolder);
        ASSERT_TRUE(ui::SaveJpegFile(ui::Picture::Create(size, ui::clBlue),
                                     platform::win::Narrow((photoFolder / name).wstring()), 90));
    }
    ShowAll();
    // Listing order: the 16 March alarm note, then the 15 March notes at 10:00 (wide), 11:00
    // (tall) and 12:00 (lost).
    ASSERT_EQ(page->Results().Count(), 4);
    ui::ListView& list = page->Results().View();
    auto& photo = Control<ui::Image>("TImage_RreviewPicS");
    auto& missing = Control<NoteIcon>("TImage_UnFoundPhotoS");
    auto& memo = Control<ui::Memo>("TRzMemo_PreviewContentS");
    auto& back = Control<ui::Label>("TRzLabel_RreviewS");
    auto& alarmLabel = Control<ui::Label>("TRzLabel_AlarmDateTimeS");
    auto& alarmMark = Control<NoteIcon>("TImage_PreviewIsAlarmS");

    // For this alarm note (type "2", not yet run), the caption is bold with a strike-out and the
    // mark is the silent-alarm icon. A note without a photo hides both the picture and the
    // missing-photo icon.
    ClickListItem(list, 0);
    EXPECT_EQ(page->Results().PickedItems(), std::vector<int>{0});
    EXPECT_EQ(Control<ui::Label>("TRzLabel_DateS").Caption(), "2005.3.16");
    EXPECT_EQ(Control<ui::Label>("TRzLabel_TimeS").Caption(), "09:00 - 09:59");
    EXPECT_EQ(alarmLabel.Caption(), ": 2005/3/16 09:00");
    EXPECT_EQ(alarmLabel.GetFont().style, unsigned(ui::fsBold | ui::fsStrikeOut));
    EXPECT_TRUE(alarmMark.Visible());
    EXPECT_EQ(alarmMark.Kind(), NoteIconKind::AlarmSilent);
    EXPECT_EQ(alarmMark.Hint(), "靜音模式鬧鈴");
    EXPECT_TRUE(Control<NoteIcon>("TImage_PreviewIsNoteS").Visible());
    EXPECT_EQ(memo.Text(), "帶鬧鈴");
    EXPECT_EQ(memo.Color(), 5592575);
    EXPECT_EQ(memo.FontColor(), 255);
    EXPECT_FALSE(photo.Visible());
    EXPECT_FALSE(missing.Visible());
    EXPECT_TRUE(back.Transparent());

    ClickListItem(list, 1);  // wide photo
    EXPECT_EQ(page->Results().PickedItems(), std::vector<int>{1});
    EXPECT_TRUE(photo.Visible());
    // Landscape 120×80 shows 103 wide, portrait 60×100 shows 58 wide. The lefts differ by 23,
    // about half of 103 − 58 = 45, so the picture stays centred as its width changes.
    EXPECT_EQ(photo.Bounds().left, 340 + 220);
    EXPECT_EQ(photo.Bounds().width, 103);
    EXPECT_EQ(alarmLabel.Caption(), "");
    EXPECT_FALSE(alarmMark.Visible());

    ClickListItem(list, 2);  // tall photo, finished
    EXPECT_TRUE(photo.Visible());
    EXPECT_EQ(photo.Bounds().left, 340 + 243);
    EXPECT_EQ(photo.Bounds().width, 58);
    // A finished note's preview background turns opaque, in the same grey the finished rows use.
    EXPECT_FALSE(back.Transparent());
    EXPECT_EQ(back.Color(), 13750737);

    ClickListItem(list, 3);  // a name that leads elsewhere is a lost photo
    EXPECT_FALSE(photo.Visible());
    EXPECT_TRUE(missing.Visible());

    // A press below the last row: nothing picked, nothing previewed.
    const ui::Rect lastRow = list.ItemRect(3);
    // The press lands 40 pixels below the last row. The release is posted before the press is sent
    // because the list's press handling waits for a release before it returns.
    const LPARAM below = MAKELPARAM(lastRow.left + 100, lastRow.top + lastRow.height + 40);
    PostMessageW(list.Handle(), WM_LBUTTONUP, 0, below);
    SendMessageW(list.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, below);
    Pump();
    // An empty pick clears the preview: the date caption is blank and both the missing-photo icon
    // and the memo are hidden.
    EXPECT_EQ(page->Results().PickedCount(), 0);
    EXPECT_EQ(Control<ui::Label>("TRzLabel_DateS").Caption(), "");
    EXPECT_FALSE(missing.Visible());
    EXPECT_FALSE(memo.Visible());
}

// Shift and Ctrl pick several rows; the right button keeps the picks it
// falls on and the menu offers the listing.
TEST_F(SearchPageTest, PickingFollowsShiftCtrlAndTheRightButton) {
    // Five notes on one day at 01:00 to 05:00, so rows 0–4 follow begin time.
    for (int i = 0; i < 5; ++i) Add(Note(3, 15, "0" + std::to_string(i + 1) + ":00"));
    ShowAll();
    ui::ListView& list = page->Results().View();
    ClickListItem(list, 1);
    list.SetSelected(3, true);  // as Ctrl and a click leave it
    EXPECT_EQ(page->Results().PickedItems(), (std::vector<int>{1, 3}));

    std::vector<std::string> menuItems;
    const auto rightClick = [&](int row) {
        const ui::Rect r = list.ItemRect(row);
        const LPARAM at = MAKELPARAM(r.left + 100, r.top + r.height / 2);
        // The list's own loop (it waits for the release) runs before the
        // menu's: act once the menu is open.
        std::function<void()> onceOpen = [&] {
            ui::PopupMenu& menu = page->ToolsMenu();
            // The first idle moment can come inside the list's own loop, before the menu opens, so
            // the callback re-queues itself until it does. EndMenu then closes the menu so the
            // blocked send returns.
            if (!menu.IsOpen()) return WhenIdle(onceOpen);
            for (const auto& item : menu.Items()) menuItems.push_back(item->Caption);
            EndMenu();
        };
        WhenIdle(onceOpen);
        PostMessageW(list.Handle(), WM_RBUTTONUP, 0, at);
        SendMessageW(list.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, at);
        Pump();
    };
    rightClick(3);  // on a picked row: both picks stay
    EXPECT_EQ(page->Results().PickedItems(), (std::vector<int>{1, 3}));
    // The tools menu offers only "show all notes".
    EXPECT_EQ(menuItems, std::vector<std::string>{"顯示所有的記事"});
    rightClick(4);  // elsewhere: that row alone
    EXPECT_EQ(page->Results().PickedItems(), std::vector<int>{4});
}

TEST_F(SearchPageTest, RowsAreDrawnByTheirNotesState) {
    NoteRecord finished = Note(3, 15, "09:00", "完成了");
    finished.Form_Color = "5592575";
    const NoteKey done = Add(finished);
    db.RunCommand(sql::MarkFinished(done));
    Add(Note(3, 15, "10:00", "還沒"));
    ShowAll();
    ui::ListView& list = page->Results().View();
    const auto cellPixel = [&](int row, int column) {
        const ui::Rect r = list.ItemRect(row);
        // Samples 3 pixels in from a cell's right edge and 1 below the row top, to hit the cell
        // background rather than its text.
        return ListPixel({list.ColumnStart(column) + list.ColumnWidth(column) - 3, r.top + 1});
    };
    EXPECT_EQ(cellPixel(0, 1), 13750737);  // finished: grey date
    EXPECT_EQ(cellPixel(0, 2), 13750737);
    EXPECT_EQ(cellPixel(0, 6), 5592575);  // its category colour in the text column
    EXPECT_EQ(cellPixel(1, 1), ui::clWhite);
    EXPECT_EQ(cellPixel(1, 6), 11337727);
    ClickListItem(list, 1);
    // Picking the row paints both the date cell and the text cell in the picked colour, replacing
    // the white and the category colour.
    EXPECT_EQ(cellPixel(1, 1), 16706010);  // picked
    EXPECT_EQ(cellPixel(1, 6), 16706010);
}

TEST_F(SearchPageTest, TheColourPopupChoosesACategoryOrTheOthers) {
    ui::PopupMenu& menu = page->ColorMenu();
    // Twelve standard colours plus one last item; the later ChooseColor(13) shows item 13 is
    // "其他顏色" (other colours). Item names are numbered from 1.
    ASSERT_EQ(menu.Items().size(), 13u);
    for (int i = 0; i < 13; ++i) {
        ui::MenuItem& item = *menu.Items()[static_cast<size_t>(i)];
        EXPECT_EQ(item.Name(), "TPopupMenu_Color" + std::to_string(i + 1));
        EXPECT_TRUE(item.OwnerDraw);
        // Each swatch, drawn as the menu draws it, is the item's colour.
        const ui::Picture drawn = ui::PaintPicture({56, 16}, ui::clMenu, [&](ui::Canvas& canvas) {
            item.OnDrawItem(canvas, {0, 0, 56, 16}, {});
        });
        if (i < 12) {
            EXPECT_EQ(drawn.PixelAt({20, 8}), sql::kStandardNoteColors[i]) << i;
        }
    }
    // Clicking the colour panel pops the menu up under it; choosing the
    // fourth colour sets it and the colour choice is checked.
    WhenIdle([&] {
        EXPECT_TRUE(menu.IsOpen());
        menu.Items()[3]->Click();
        EndMenu();
    });
    Click(Control<ui::Panel>("TPanel_FormColorS"));
    Pump();
    EXPECT_TRUE(Control<ui::RadioButton>("TRadioButton_FormColorS").Checked());
    EXPECT_EQ(page->Criteria().Color, sql::ColorChoice::One);
    EXPECT_EQ(page->Criteria().ColorValue, 16701395);

    NoteRecord odd = Note(3, 15, "09:00");
    odd.Form_Color = "123456";
    const NoteKey oddKey = Add(odd);
    Add(Note(3, 15, "10:00"));
    // The "other colours" choice lists only the note whose colour is outside the standard set. The
    // note with the default 11337727 is not listed.
    page->ChooseColor(13);
    EXPECT_EQ(Control<ui::Panel>("TPanel_FormColorS").Caption(), "其他顏色");
    EXPECT_EQ(Control<ui::Panel>("TPanel_FormColorS").Color(), ui::clWhite);
    EXPECT_EQ(page->Criteria().Color, sql::ColorChoice::Other);
    Click(Control<ui::SpeedButton>("TSpeedButton_StartSearch"));
    EXPECT_EQ(Listed(), std::vector<NoteKey>{oddKey});
}

TEST_F(SearchPageTest, ADoubleClickOpensAndASaveRefreshesTheRow) {
    const NoteKey key = Add(Note(3, 15, "09:00", "舊的"));
    ShowAll();
    std::vector<std::string> opened;
    page->OnOpenNote = [&](const std::string& noteKey) { opened.push_back(noteKey); };
    ui::ListView& list = page->Results().View();
    ClickListItem(list, 0);
    const ui::Rect r = list.ItemRect(0);
    const LPARAM at = MAKELPARAM(r.left + 100, r.top + r.height / 2);
    // The double-click is followed by a release, as a real mouse sends. OnOpenNote receives the
    // row's key text.
    SendMessageW(list.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(list.Handle(), WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_EQ(opened, std::vector<std::string>{"2005_3_15_1"});

    // The note is saved straight through the store, so the list keeps its old text until the page
    // is told.
    NoteRecord changed = *notestore::ReadLiveNote(db, key);
    changed.Content = "新的";
    changed.Alarm_Flag = 1;
    changed.Alarm_Type = "3";
    notestore::SaveStoredNote(db, changed);
    EXPECT_EQ(list.Text(0, 6), "舊的");  // until told
    // The arguments are year, month, id, day; the row whose key matches is read again. An id that
    // no row carries leaves the list unchanged.
    page->RefreshSearchItem(2005, 3, key.Id, 15);
    EXPECT_EQ(list.Text(0, 6), "新的");
    EXPECT_EQ(list.Text(0, 4), "3");
    page->RefreshSearchItem(2005, 3, 99, 15);  // not listed: nothing happens
    EXPECT_EQ(list.Count(), 1);
}

// Thousands of rows: the list holds their keys and reads only the rows it
// draws.
TEST_F(SearchPageTest, ALongListReadsOnlyTheRowsItShows) {
    {
        // One transaction around the 3000 inserts, committed once at the end.
        platform::db::Database::Transaction batch(db);
        for (int i = 0; i < 3000; ++i) {
            NoteRecord note = Note(1 + i % 12, 1 + i % 28, "09:00", "第 " + std::to_string(i));
            // Month cycles through 12 values and day through 28, so a (month, day) pair repeats
            // every 84 notes. Raising Build_ID every 84 notes keeps each key distinct: i = 0 and i
            // = 84 are both 1 January, with ids 1 and 2.
            note.Build_ID = 1 + i / 84;  // (month, day) repeats every 84 notes
            db.RunCommand(sql::InsertNote(note));
        }
        batch.Commit();
    }
    ShowAll();
    EXPECT_EQ(Count(), "共 3000 筆");
    // The view holds all 3000 rows, yet after the first paint fewer than 100 notes have been read.
    EXPECT_EQ(page->Results().View().Count(), 3000);
    Pump();
    const int read = page->Results().RowsRead();
    EXPECT_GT(read, 0);
    EXPECT_LT(read, 100);
    // Scrolling to the last row reads that row's key text correctly, and the read count stays
    // under 200, so only the newly shown rows are fetched.
    page->Results().View().EnsureVisible(2999);
    Pump();
    EXPECT_EQ(page->Results().View().Text(2999, 0),
              notestore::MakeNoteKey(page->Results().Key(2999)));
    EXPECT_LT(page->Results().RowsRead(), 200);
}

}  // namespace
}  // namespace planner::mainwindow
