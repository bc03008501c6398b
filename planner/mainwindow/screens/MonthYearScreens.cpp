// Screenshot scenes of the month and year pages (see scripts/screenshot):
// a busy month in a form of the main window's size over a scratch note
// database (notes in many colours, finished ones, alarms, photos, sticky
// notes, a day with more notes than its cell shows, a picked note and the
// framed day), and the year page marking a day.
#include <windows.h>

#include <memory>
#include <string>

#include "planner/mainwindow/MonthPlanPage.h"
#include "planner/mainwindow/MonthToolBar.h"
#include "planner/mainwindow/YearPlanPage.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/text/DayPlanText.h"
#include "platform/db/Database.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/gallery/Gallery.h"

namespace {

namespace ui = platform::ui;
using notestore::NoteRecord;
using planner::calendar::Date;
using platform::ui::gallery::Scene;
using platform::ui::gallery::Stage;

// Every calendar's Today hook returns this fixed day, so each shot frames 8 March 2024 whatever
// day it is taken on.
constexpr Date kToday{2024, 3, 8};

// A form of 1012 by 718 that builds either the month page with its toolbar over a database of
// generated notes, or the year page alone; the title strip is 54 high and the plan panel takes the
// remaining 664.
class TTForm_MonthYearDemo : public ui::Form {
public:
    enum class View { Month, Year };

    explicit TTForm_MonthYearDemo(View view) : Form("TTForm_MonthYearDemo", {1012, 718}) {
        SetCaption("Dorvel");
        // The database lives in the temporary folder and gets its schema before AddMonth inserts
        // anything into it.
        m_db.Open(m_folder.File(notestore::kDatabaseFileName), platform::db::OpenMode::Create);
        m_db.RunScript(notestore::NoteSchemaSql());
        auto& title = Add<ui::Panel>(nullptr, "TImage_Title", {0, 0, 1012, 54});
        title.SetColor(ui::RGBColor(44, 72, 120));
        auto& panel = Add<ui::Panel>(nullptr, "TPanel_Plan", {0, 54, 1012, 664});
        if (view == View::Month) {
            // Notes go in before the month page is built, so the page has a full month to read
            // when ShowMonthView runs.
            AddMonth();
            m_month = std::make_unique<planner::mainwindow::MonthPlanPage>(*this, panel, m_db);
            // Today is pinned before the month is shown so the framed day is kToday.
            m_month->Calendar().Today = [] { return kToday; };
            m_tools = std::make_unique<planner::mainwindow::MonthToolBar>(*this, panel, *m_month);
            planner::mainwindow::MonthNoteCommands commands;
            // Both alarm commands are empty, so the toolbar has no real alarm actions to run
            // during the shot.
            commands.ShowTodayAlarms = [] {};
            commands.ShowOverdueAlarms = [] {};
            m_tools->SetCommands(commands);
            m_month->ShowMonthView(kToday.Year, kToday.Month, 15);
            // Day 15 gets 1 + 75 % 4 = 4 notes from AddMonth, so row 1, its second note, is there
            // to pick.
            planner::mainwindow::MonthCellList& cell = *m_month->CellOfDay(15);
            m_month->SelectMonthCell(cell);
            cell.SelectRow(1);
        } else {
            // The year page takes no database, so no notes are added in this view.
            m_year = std::make_unique<planner::mainwindow::YearPlanPage>(*this, panel);
            m_year->Today = [] { return kToday; };
            // The page and each of its twelve month calendars have their own Today hook, and all
            // of them are pinned to kToday.
            for (int i = 0; i < 12; ++i) m_year->MonthCalendar(i).Today = [] { return kToday; };
            m_year->ShowYearView(kToday.Year, kToday.Month, kToday.Day);
        }
    }
    // The toolbar, built over the month page, is reset before that page, and every page goes
    // before DestroyHandle removes the form's window.
    ~TTForm_MonthYearDemo() override {
        m_tools.reset();
        m_month.reset();
        m_year.reset();
        DestroyHandle();
    }

private:
    // Inserts one note of kToday's month on the given day, ending at 23:00; marks is a bit set: 1
    // sticky, 2 alarm (also armed through AlarmRun_Flag), 4 photo (which also names a photo file),
    // 8 finished. For example, marks 6 gives an armed alarm and a photo.
    void AddNote(int day, const char* begin, const char* text, const char* color, int marks = 0) {
        NoteRecord note;
        note.Build_year = kToday.Year;
        note.Build_month = kToday.Month;
        note.Build_day = day;
        note.BeginTime = begin;
        note.EndTime = "23:00";
        note.Content = text;
        note.Form_Color = color;
        note.Note_Flag = (marks & 1) != 0;
        note.Alarm_Flag = (marks & 2) != 0;
        note.AlarmRun_Flag = note.Alarm_Flag;
        note.Photo_Flag = (marks & 4) != 0;
        note.IsFinish_Flag = (marks & 8) != 0;
        if (note.Photo_Flag) note.Photo_Name = "photo.jpg";
        notestore::InsertNewNote(m_db, note);
    }

    void AddMonth() {
        // The names match the bits AddNote tests.
        enum { Sticky = 1, Alarm = 2, Photo = 4, Done = 8 };
        // Six colour values, cycled by note number.
        const char* colours[] = {"11337727", "14811105", "16701395",
                                 "16765159", "12635902", "14013951"};
        const char* texts[] = {"晨會：確認本週進度", "和小芳午餐", "繳電話費、水費",
                               "季度報告會議",       "健身房",     "整理報帳單據",
                               "回覆客戶的估價單",   "讀書會",     "採買週末食材"};
        // n counts notes over the whole month, so texts, colours and marks keep rotating across
        // days instead of restarting each day.
        int n = 0;
        for (int day = 1; day <= 31; ++day) {
            // Days 3, 10, 17, 24 and 31 get no generated notes.
            if (day % 7 == 3 || day == 24) continue;  // some quiet days
            // Since 5 % 4 is 1, this is 1 + day % 4, from 1 to 4 notes: day 4 gets 1 and day 15
            // gets 4.
            const int count = 1 + (day * 5) % 4;
            for (int i = 0; i < count; ++i, ++n) {
                // Every third note has an alarm, notes with n % 5 == 1 are sticky, those with n %
                // 4 == 2 have a photo, and the first note of days 1 to 7 is finished; note 10, for
                // one, gets only the photo bit, 4.
                const int marks = (n % 3 == 0 ? Alarm : 0) | (n % 5 == 1 ? Sticky : 0) |
                                  (n % 4 == 2 ? Photo : 0) | (day < 8 && i == 0 ? Done : 0);
                // Hours step by two per note from 8 plus day % 3, and minutes run in quarters: day
                // 2's second note, n = 3, starts at 12:45. The formatted string lives until
                // AddNote returns.
                AddNote(day, planner::FormatTime(8 + i * 2 + day % 3, (n * 15) % 60).c_str(),
                        texts[n % 9], colours[n % 6], marks);
            }
        }
        // A day with more notes than its cell shows: the thumb at its edge.
        for (int i = 0; i < 9; ++i) {
            // Day 20 already has 1 + 20 % 4 = 1 note, so these nine hourly ones from 09:00 to
            // 17:00 bring it to ten, every other one with an alarm.
            AddNote(20, planner::FormatTime(9 + i, 0).c_str(), texts[(i + 4) % 9], colours[i % 6],
                    i % 2 == 0 ? Alarm : 0);
        }
    }

    // Declared before the database, so the folder exists first and is removed only after the
    // database is destroyed.
    platform::db::testing::TempFolder m_folder;
    platform::db::Database m_db;
    // Only the pointers of the chosen view are set; the others stay empty.
    std::unique_ptr<planner::mainwindow::MonthPlanPage> m_month;
    std::unique_ptr<planner::mainwindow::MonthToolBar> m_tools;
    std::unique_ptr<planner::mainwindow::YearPlanPage> m_year;
};

std::vector<Scene> Scenes() {
    using View = TTForm_MonthYearDemo::View;
    // Turns a view into a scene callback that builds a fresh form and scratch database on each
    // run.
    auto show = [](View view) {
        return [view](Stage& stage) {
            TTForm_MonthYearDemo demo(view);
            demo.CentreOn(nullptr);
            stage.Capture(demo);
            // ShowModal keeps the callback until the form closes; the form and its database go
            // when the callback returns.
            demo.ShowModal();
        };
    };
    return {
        {"month-page", "a busy month: colours, finished notes, alarm, photo and sticky marks",
         show(View::Month)},
        {"year-page", "the year page with its twelve months and the marked day", show(View::Year)},
    };
}

}  // namespace

int main(int argc, char** argv) {
    // Hands the arguments and scenes to the gallery and returns its result as the exit code.
    return platform::ui::gallery::RunGallery(argc, argv, Scenes());
}
