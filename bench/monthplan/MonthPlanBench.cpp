// Times LoadMonthPage for months of 0, 300 and 3,000 notes (the largest
// with 2,048 on one day), ShowYearView and ChangeYearPageYear; reports the
// process's USER and GDI objects after each.
//   monthplan_bench [runs]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "planner/mainwindow/MonthPlanPage.h"
#include "planner/mainwindow/YearPlanPage.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/Statements.h"
#include "planner/text/DayPlanText.h"
#include "platform/db/Database.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/testing/GuiObjects.h"

namespace {

namespace ui = platform::ui;
using Clock = std::chrono::steady_clock;

// Converts a steady-clock duration to fractional milliseconds, so sub-millisecond listings still
// show in the medians.
double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Sorts its own copy and takes the element at size / 2, so with an even count it returns the upper
// of the two middle values (four runs give the third smallest). An empty vector would index past
// the end, which is why main keeps runs at least 1.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Month `month` of 2030 gets `count` notes spread over its days; with 3,000,
// 2,048 of them fall on the 15th. Every third has an alarm, every fifth is
// sticky, every seventh finished.
void FillMonth(platform::db::Database& db, int month, int count) {
    platform::db::Database::Transaction transaction(db);
    // Only the 3,000-note month stacks its first 2,048 notes on the 15th; its other 952 notes, and
    // every note of smaller months, spread over days 1 to 28.
    const int onFifteenth = count >= 3000 ? 2048 : 0;
    for (int i = 0; i < count; ++i) {
        notestore::NoteRecord note;
        note.Build_year = 2030;
        note.Build_month = month;
        // Days stay within 1 to 28 through i % 28, so every note is a valid date even in February
        // 2030.
        note.Build_day = i < onFifteenth ? 15 : 1 + i % 28;
        // Hour is i / 60 % 24 and minute i % 60: note 2048 gets 10:08 (2048 / 60 = 34, 34 % 24 =
        // 10, 2048 % 60 = 8).
        note.BeginTime = planner::FormatTime(i / 60 % 24, i % 60);
        note.EndTime = "23:59";
        note.Content = "第 " + std::to_string(i + 1) + " 筆記事 會議、電話、報告";
        note.Alarm_Flag = i % 3 == 0;
        note.Note_Flag = i % 5 == 0;
        note.IsFinish_Flag = i % 7 == 0;
        // i + 1 is unique over the whole month, so no two notes on the same day share a Build_ID.
        note.Build_ID = i + 1;
        db.RunCommand(notestore::sql::InsertNote(note));
    }
    transaction.Commit();
}

}  // namespace

int main(int argc, char** argv) {
    // A missing argument gives 3 runs; zero or negative text is raised to 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    platform::db::testing::TempFolder folder;
    platform::db::Database db;
    db.Open(folder.File(notestore::kDatabaseFileName), platform::db::OpenMode::Create);
    db.RunScript(notestore::NoteSchemaSql());
    const int sizes[] = {0, 300, 3000};
    // January is left empty and serves as the warm-up month below.
    const int months[] = {2, 3, 4};  // 2030: 28, 31 and 30 days
    for (int i = 0; i < 3; ++i) FillMonth(db, months[i], sizes[i]);

    ui::Form form("TTForm_MonthPlanBench", {1012, 718});
    auto& monthPanel = form.Add<ui::Panel>(nullptr, "TPanel_MonthPlan", {0, 54, 1012, 664});
    auto& yearPanel = form.Add<ui::Panel>(nullptr, "TPanel_YearPlan", {0, 54, 1012, 664});
    // Both panels cover the same rectangle; the loop shows one at a time.
    yearPanel.SetVisible(false);
    planner::mainwindow::MonthPlanPage month(form, monthPanel, db);
    planner::mainwindow::YearPlanPage year(form, yearPanel);
    form.Show();
    ui::ProcessMessages();
    // Showing the empty January first keeps one-time setup out of the timings, and the object
    // counts taken next are the baseline printed at the end.
    month.ShowMonthView(2030, 1, 1);  // fonts, classes and caches made
    ui::ProcessMessages();
    const auto empty = ui::testing::CountGuiObjects();

    std::vector<double> loads[3];
    ui::testing::GuiObjectCounts counts[3];
    std::vector<double> yearShow, yearChange;
    ui::testing::GuiObjectCounts yearCounts;
    for (int run = 0; run < runs; ++run) {
        // The sizes in turn, so a busy spell of the machine falls on each alike.
        for (int i = 0; i < 3; ++i) {
            const auto start = Clock::now();
            month.LoadMonthPage(2030, months[i], 1);
            // Forces the grid's pending paint now, so the timing includes drawing and not only
            // loading.
            UpdateWindow(month.Grid().Handle());
            loads[i].push_back(Milliseconds(Clock::now() - start));
            // Overwritten each run, so the table prints the counts after the last run of each
            // size.
            counts[i] = ui::testing::CountGuiObjects();
        }
        monthPanel.SetVisible(false);
        yearPanel.SetVisible(true);
        // The year view is timed once per run, then four year changes (2031 to 2034) are timed one
        // by one, giving 4 × runs values to take the median of.
        auto start = Clock::now();
        year.ShowYearView(2030, 3, 15);
        UpdateWindow(form.Handle());
        yearShow.push_back(Milliseconds(Clock::now() - start));
        for (int step = 0; step < 4; ++step) {
            start = Clock::now();
            year.ChangeYearPageYear(2031 + step);
            UpdateWindow(form.Handle());
            yearChange.push_back(Milliseconds(Clock::now() - start));
        }
        yearCounts = ui::testing::CountGuiObjects();
        // Restores the month panel so the next run's LoadMonthPage calls draw on a visible grid.
        yearPanel.SetVisible(false);
        monthPanel.SetVisible(true);
    }
    std::printf(
        "| month's notes | LoadMonthPage (ms) | per note (ms) | USER objects | GDI objects |\n");
    std::printf("|---:|---:|---:|---:|---:|\n");
    for (int i = 0; i < 3; ++i) {
        const double ms = Median(loads[i]);
        // The empty month prints a dash instead of dividing by zero; otherwise std::to_string
        // gives six decimals, cut to four characters, so 0.123456 prints as 0.12.
        std::printf("| %d | %.0f | %s | %u | %u |\n", sizes[i], ms,
                    sizes[i] ? std::to_string(ms / sizes[i]).substr(0, 4).c_str() : "–",
                    counts[i].user, counts[i].gdi);
    }
    std::printf(
        "\n| year page | median (ms) | USER objects | GDI objects |\n|---|---:|---:|---:|\n");
    std::printf("| ShowYearView | %.0f | %u | %u |\n", Median(yearShow), yearCounts.user,
                yearCounts.gdi);
    std::printf("| ChangeYearPageYear | %.0f | %u | %u |\n", Median(yearChange), yearCounts.user,
                yearCounts.gdi);
    std::printf("\nBoth pages built, month of none shown: %u USER, %u GDI objects.\n", empty.user,
                empty.gdi);
    return 0;
}
