// Times LoadDayNotes (through RefreshDayPage) for days of 10, 200 and 2,048
// notes, a quarter of them with a photo, and notches of the wheel over the
// list; reports the process's USER and GDI objects with the day listed.
//   dayplan_bench [runs]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "planner/mainwindow/DayPlanPage.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/Statements.h"
#include "planner/text/DayPlanText.h"
#include "platform/db/Database.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Picture.h"
#include "platform/ui/testing/GuiObjects.h"
#include "platform/win/WideText.h"

namespace {

namespace ui = platform::ui;
using Clock = std::chrono::steady_clock;
constexpr int kNotches = 20;  // wheel notches timed after each listing

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Day `day` of January 2030 gets `count` notes; every fourth has a photo.
void FillDay(platform::db::Database& db, const std::string& programFolder, int day, int count) {
    const ui::Picture photo = ui::Picture::Create({160, 110}, ui::RGBColor(40, 120, 200));
    platform::db::Database::Transaction transaction(db);
    for (int i = 0; i < count; ++i) {
        notestore::NoteRecord note;
        note.Build_year = 2030;
        note.Build_month = 1;
        note.Build_day = day;
        note.BeginTime = planner::FormatTime(i / 60 % 24, i % 60);
        note.EndTime = "23:59";
        note.Content = "第 " + std::to_string(i + 1) + " 筆記事\r\n會議、電話、報告";
        note.Alarm_Flag = i % 3 == 0;
        note.AlarmRun_Flag = 1;
        note.Note_Flag = i % 5 == 0;
        if (i % 4 == 0) {
            note.Photo_Flag = 1;
            note.Photo_Name = "photo.jpg";
        }
        note.Build_ID = i + 1;
        db.RunCommand(notestore::sql::InsertNote(note));
        if (note.Photo_Flag) {
            const std::filesystem::path folder = platform::win::Widen(
                programFolder + "\\profile\\" + notestore::MakeNoteKey(note.Key()));
            std::filesystem::create_directories(folder);
            ui::SaveJpegFile(photo, platform::win::Narrow((folder / L"photo.jpg").wstring()), 85);
        }
    }
    transaction.Commit();
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    platform::db::testing::TempFolder folder;
    platform::db::Database db;
    db.Open(folder.File(notestore::kDatabaseFileName), platform::db::OpenMode::Create);
    db.RunScript(notestore::NoteSchemaSql());
    const int sizes[] = {10, 200, 2048};
    for (int i = 0; i < 3; ++i) FillDay(db, folder.Path(), i + 1, sizes[i]);

    ui::Form form("TTForm_DayPlanBench", {1012, 718});
    auto& panel = form.Add<ui::Panel>(nullptr, "TPanel_DayPlan", {0, 54, 1012, 664});
    planner::mainwindow::DayPlanPage page(form, panel, db, folder.Path());
    form.Show();
    ui::ProcessMessages();
    auto show = [&](int day) {
        page.SuppressCalendarEvents = true;
        page.Calendar().SetDate({2030, 1, day});
        page.RefreshDayPage();
    };
    show(10);  // an empty day: fonts, classes and caches made
    const auto empty = ui::testing::CountGuiObjects();

    std::printf(
        "| notes | listing (ms) | per note (ms) | wheel notch (ms) | USER objects | GDI objects "
        "|\n");
    std::printf("|---:|---:|---:|---:|---:|---:|\n");
    // The runs take the sizes in turn, so a busy spell of the machine falls
    // on every size alike rather than on one.
    std::vector<double> listing[3], wheel[3];
    ui::testing::GuiObjectCounts counts[3];
    for (int run = 0; run < runs; ++run) {
        for (int i = 0; i < 3; ++i) {
            show(10);
            const auto start = Clock::now();
            show(i + 1);
            listing[i].push_back(Milliseconds(Clock::now() - start));
            counts[i] = ui::testing::CountGuiObjects();
            // Every notch scrolls a whole step, down and back up in turn: a
            // day of 10 notes scrolls 75 pixels in all, so notches that only
            // went down would mostly find the list at its end. Each notch is
            // timed alone: the median leaves out the stalls of a busy machine.
            for (int notch = 0; notch < kNotches; ++notch) {
                const int before = page.NoteList().ScrollPos();
                const int delta = notch % 2 == 0 ? -WHEEL_DELTA : WHEEL_DELTA;
                const auto turn = Clock::now();
                SendMessageW(page.NoteList().Handle(), WM_MOUSEWHEEL,
                             MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))), 0);
                UpdateWindow(page.NoteList().Handle());
                wheel[i].push_back(Milliseconds(Clock::now() - turn));
                if (page.NoteList().ScrollPos() == before) {
                    std::fprintf(stderr, "a notch did not scroll\n");
                }
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        const double ms = Median(listing[i]);
        std::printf("| %d | %.0f | %.2f | %.1f | %u | %u |\n", sizes[i], ms, ms / sizes[i],
                    Median(wheel[i]), counts[i].user, counts[i].gdi);
    }
    std::printf("\nEmpty page: %u USER, %u GDI objects.\n", empty.user, empty.gdi);
    return 0;
}
