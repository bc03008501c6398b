// Screenshot scenes of the main window (see scripts/screenshot): the window
// on today with a few notes, its tray menu, the today-alarm panel, the
// overdue alarm list and the last-screen window.
#include <windows.h>

#include <memory>
#include <string>

#include "planner/mainwindow/ScreenCaptureFiles.h"
#include "planner/mainwindow/TTForm_LastScreen.h"
#include "planner/mainwindow/TTForm_Main.h"
#include "planner/mainwindow/TTForm_OverdueAlarm.h"
#include "planner/notestore/NoteDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/gallery/Gallery.h"

namespace {

namespace ui = platform::ui;
using platform::ui::gallery::Scene;
using platform::ui::gallery::Stage;

// A program folder whose database holds three of today's notes, with
// alarms when asked.
class DemoInstall {
public:
    // The database object is local, so only the file stays in the folder for the main window to
    // open.
    explicit DemoInstall(bool withAlarms = false) {
        platform::db::Database db;
        db.Open(m_folder.File(notestore::kDatabaseFileName), platform::db::OpenMode::Create);
        db.RunScript(notestore::NoteSchemaSql());
        // The notes are dated on the local today, so a main window opening on today lists them.
        SYSTEMTIME today{};
        GetLocalTime(&today);
        const struct {
            const char* begin;
            const char* end;
            const char* text;
            const char* colour;
            const char* alarm;
            const char* kind;
        } notes[] = {
            {"09:00", "09:30", "部門週會\r\n準備上週的銷售報表", "11337727", "08:50", "0"},
            {"12:30", "13:30", "午餐：與王經理討論新案子", "14811105", "12:15", "1ring.wav"},
            {"19:00", "21:00", "陪家人看電影，記得先訂票", "16701395", "18:00", "2"},
        };
        for (const auto& n : notes) {
            notestore::NoteRecord note;
            note.Build_year = today.wYear;
            note.Build_month = today.wMonth;
            note.Build_day = today.wDay;
            note.BeginTime = n.begin;
            note.EndTime = n.end;
            note.Content = n.text;
            note.Form_Color = n.colour;
            // Only when alarms are asked for: both flags are set, and the alarm falls on today at
            // the row's alarm time with its kind string. The date uses the unpadded year/month/day
            // form, such as 2024/3/8.
            if (withAlarms) {
                note.Alarm_Flag = note.AlarmRun_Flag = 1;
                note.Alarm_Date = std::to_string(today.wYear) + "/" + std::to_string(today.wMonth) +
                                  "/" + std::to_string(today.wDay);
                note.Alarm_Time = n.alarm;
                note.Alarm_Type = n.kind;
            }
            notestore::InsertNewNote(db, note);
        }
    }
    // In each scene the install is declared before its window, so the folder outlives the window
    // built on it.
    const std::string& Folder() const { return m_folder.Path(); }

private:
    platform::db::testing::TempFolder m_folder;
};

std::unique_ptr<planner::mainwindow::TTForm_Main> MakeMainWindow(const DemoInstall& install) {
    planner::mainwindow::MainWindowSetup setup;
    setup.programFolder = install.Folder();
    setup.programPath = install.Folder() + "\\Dorvel.exe";
    // The setup is moved into the window, with the program path pointing inside the demo folder.
    auto main = std::make_unique<planner::mainwindow::TTForm_Main>(std::move(setup));
    // A no-op quit keeps anything in the window that would end the message loop from ending the
    // gallery's own loop.
    main->QuitMessageLoop = [] {};
    return main;
}

// A database in which alarms of yesterday evening and of this morning
// were never dismissed, the program last started yesterday at 09:00.
class OverdueInstall {
public:
    // Unlike DemoInstall, the database stays open in m_db because the overdue window reads it
    // through Db().
    OverdueInstall() {
        m_db.Open(m_folder.File(notestore::kDatabaseFileName), platform::db::OpenMode::Create);
        m_db.RunScript(notestore::NoteSchemaSql());
        const struct {
            int daysBack;
            const char* time;
            const char* text;
            const char* kind;
        } alarms[] = {
            {1, "18:30", "到藥局領慢性病處方箋的藥", "0"},
            {1, "20:00", "打電話給房東討論續約的事情，順便問修繕費用", "1ring.wav"},
            {1, "22:45", "備份手機照片", "2"},
            {0, "06:30", "晨跑", "0"},
            {0, "07:40", "帶便當與雨傘出門", "0"},
        };
        // Each alarm starts, ends and rings at one time on its day: three yesterday evening and
        // two this morning.
        for (const auto& a : alarms) {
            const Day day = DayBefore(a.daysBack);
            notestore::NoteRecord note;
            note.Build_year = day.year;
            note.Build_month = day.month;
            note.Build_day = day.day;
            note.BeginTime = a.time;
            note.EndTime = a.time;
            note.Content = a.text;
            note.Form_Color = "11337727";
            note.Alarm_Flag = note.AlarmRun_Flag = 1;
            note.Alarm_Date = day.Text();
            note.Alarm_Time = a.time;
            note.Alarm_Type = a.kind;
            notestore::InsertNewNote(m_db, note);
        }
        // The previous start, yesterday at 09:00, comes before all five alarms, so each one lies
        // between that start and Now().
        notestore::WritePreviousStart(m_db, DayBefore(1).Text(), "09:00");
    }
    platform::db::Database& Db() { return m_db; }
    // Today at 08:00.
    planner::alarms::WallClock Now() const {
        // At 08:00 both of this morning's alarms, at 06:30 and 07:40, have passed.
        const Day today = DayBefore(0);
        return {today.year, today.month, today.day, 8, 0, 0};
    }

private:
    struct Day {
        int year, month, day;
        // The same unpadded year/month/day text as the alarm dates, such as 2024/3/8.
        std::string Text() const {
            return std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day);
        }
    };
    static Day DayBefore(int days) {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        FILETIME file{};
        SystemTimeToFileTime(&now, &file);
        ULARGE_INTEGER ticks{};
        ticks.LowPart = file.dwLowDateTime;
        ticks.HighPart = file.dwHighDateTime;
        // FILETIME counts 100-nanosecond ticks, so a day is 24 × 3600 × 10,000,000 =
        // 864,000,000,000 ticks. Subtracting whole days and converting back carries across month
        // and year ends: 1 March less one day gives the last day of February.
        ticks.QuadPart -= static_cast<ULONGLONG>(days) * 24 * 3600 * 10'000'000ULL;
        file.dwLowDateTime = ticks.LowPart;
        file.dwHighDateTime = ticks.HighPart;
        SYSTEMTIME day{};
        FileTimeToSystemTime(&file, &day);
        return {day.wYear, day.wMonth, day.wDay};
    }

    platform::db::testing::TempFolder m_folder;
    platform::db::Database m_db;
};

// Timer callbacks set without a window carry no context, so these globals hand the stage and the
// window to CaptureOpenMenu.
Stage* g_menuStage = nullptr;
planner::mainwindow::TTForm_Main* g_menuWindow = nullptr;

void CALLBACK CloseMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    // The timer is killed first so that it fires only once. EndMenu then closes the menu that is
    // open.
    KillTimer(nullptr, timer);
    EndMenu();
}

// Captures while the tray menu is open (the capture runs inside the menu's
// own message loop), then closes the menu once the capture is taken.
void CALLBACK CaptureOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    g_menuStage->Capture(*g_menuWindow);
    // Three seconds after the capture is requested, CloseMenu ends the menu and lets Popup return.
    SetTimer(nullptr, 0, 3000, CloseMenu);
}

std::vector<Scene> Scenes() {
    return {
        {"main-window", "the main window on today with three notes",
         [](Stage& stage) {
             // The capture ends after the scene returns: the window stays.
             static DemoInstall install;
             // Each scene keeps its own static install and window, built on the scene's first run
             // and kept until the program ends.
             static auto main = MakeMainWindow(install);
             // The window has a task-bar button.
             platform::ui::gallery::HideGalleryDesktop();
             main->Show();
             stage.Capture(*main);
         }},
        {"tray-menu", "the tray icon's menu over the main window",
         [](Stage& stage) {
             static DemoInstall install;
             static auto main = MakeMainWindow(install);
             platform::ui::gallery::HideGalleryDesktop();
             main->Show();
             main->SetPosition({40, 40});
             // 300 ms of messages let the moved window paint before the menu opens.
             ui::ProcessMessagesFor(std::chrono::milliseconds(300));
             g_menuStage = &stage;
             g_menuWindow = main.get();
             // The timer is set before Popup, which returns only once the menu has closed. The 800
             // ms timer fires while the menu is up.
             SetTimer(nullptr, 0, 800, CaptureOpenMenu);
             RECT r{};
             GetWindowRect(main->Handle(), &r);
             // GetWindowRect gives screen coordinates, so the menu opens 220 pixels left of and
             // 300 above the window's bottom-right corner.
             main->TrayMenu().Popup({r.right - 220, r.bottom - 300});
         }},
        {"show-note-menu", "the sticky-note menu 管理便利貼 over the main window",
         [](Stage& stage) {
             static DemoInstall install;
             static auto main = MakeMainWindow(install);
             platform::ui::gallery::HideGalleryDesktop();
             main->Show();
             main->SetPosition({40, 40});
             ui::ProcessMessagesFor(std::chrono::milliseconds(300));
             g_menuStage = &stage;
             g_menuWindow = main.get();
             SetTimer(nullptr, 0, 800, CaptureOpenMenu);
             RECT r{};
             GetWindowRect(main->Handle(), &r);
             // The same timing as the tray menu, opened 260 pixels above the bottom-right corner.
             main->ShowNoteMenu().Popup({r.right - 220, r.bottom - 260});
         }},
        {"today-alarms", "the today-alarm panel over the day page",
         [](Stage& stage) {
             // Built with alarms, so today's three notes have alarms to list.
             static DemoInstall install(true);
             static auto main = MakeMainWindow(install);
             platform::ui::gallery::HideGalleryDesktop();
             main->Show();
             // The overdue list is hidden before the today list opens, which keeps it out of the
             // capture.
             main->OverdueAlarm().Hide();
             main->ShowTodayAlarmList();
             ui::ProcessMessagesFor(std::chrono::milliseconds(300));
             stage.Capture(*main);
         }},
        {"overdue-alarms", "the overdue alarm list at the bottom right of the screen",
         [](Stage& stage) {
             static OverdueInstall install;
             static planner::mainwindow::TTForm_OverdueAlarm window(install.Db());
             // The lambda needs no capture list because install is a static local.
             window.Now = [] { return install.Now(); };
             // The search runs after Now is set, so it works from today at 08:00.
             window.FindOverdueAlarms();
             ui::ProcessMessagesFor(std::chrono::milliseconds(300));
             stage.Capture(window);
         }},
        {"last-screen", "the desktop picture taken before the last scheduled shutdown",
         [](Stage& stage) {
             static DemoInstall install;
             static auto main = MakeMainWindow(install);
             platform::ui::gallery::HideGalleryDesktop();
             main->Show();
             main->SetPosition({40, 40});
             // 500 ms of messages let the window paint before the desktop picture is taken.
             ui::ProcessMessagesFor(std::chrono::milliseconds(500));
             // What shows now is the picture: the main window on the desktop.
             planner::mainwindow::CaptureScreen(install.Folder(),
                                                "2024/5/20 - 18:0  關機前的桌面影像");
             // ShowLastScreen is called only after CaptureScreen has run on the install folder
             // with the caption text.
             main->ShowLastScreen();
             stage.Capture(main->LastScreen());
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    // The gallery receives the command line and the six scenes.
    return platform::ui::gallery::RunGallery(argc, argv, Scenes());
}
