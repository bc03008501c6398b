// Screenshot scenes of the main window (see scripts/screenshot): the window
// on today with a few notes, and its tray menu.
#include <windows.h>

#include <memory>

#include "planner/mainwindow/TTForm_Main.h"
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

// A program folder whose database holds three of today's notes.
class DemoInstall {
public:
    DemoInstall() {
        platform::db::Database db;
        db.Open(m_folder.File(notestore::kDatabaseFileName), platform::db::OpenMode::Create);
        db.RunScript(notestore::NoteSchemaSql());
        SYSTEMTIME today{};
        GetLocalTime(&today);
        const struct {
            const char* begin;
            const char* end;
            const char* text;
            const char* colour;
        } notes[] = {
            {"09:00", "09:30", "部門週會\r\n準備上週的銷售報表", "11337727"},
            {"12:30", "13:30", "午餐：與王經理討論新案子", "14811105"},
            {"19:00", "21:00", "陪家人看電影，記得先訂票", "16701395"},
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
            notestore::InsertNewNote(db, note);
        }
    }
    const std::string& Folder() const { return m_folder.Path(); }

private:
    platform::db::testing::TempFolder m_folder;
};

std::unique_ptr<planner::mainwindow::TTForm_Main> MakeMainWindow(const DemoInstall& install) {
    planner::mainwindow::MainWindowSetup setup;
    setup.programFolder = install.Folder();
    setup.programPath = install.Folder() + "\\Dorvel.exe";
    auto main = std::make_unique<planner::mainwindow::TTForm_Main>(std::move(setup));
    main->QuitMessageLoop = [] {};
    return main;
}

Stage* g_menuStage = nullptr;
planner::mainwindow::TTForm_Main* g_menuWindow = nullptr;

void CALLBACK CloseMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    EndMenu();
}

// Captures while the tray menu is open (the capture runs inside the menu's
// own message loop), then closes the menu once the capture is taken.
void CALLBACK CaptureOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    g_menuStage->Capture(*g_menuWindow);
    SetTimer(nullptr, 0, 3000, CloseMenu);
}

std::vector<Scene> Scenes() {
    return {
        {"main-window", "the main window on today with three notes",
         [](Stage& stage) {
             // The capture ends after the scene returns: the window stays.
             static DemoInstall install;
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
             ui::ProcessMessagesFor(std::chrono::milliseconds(300));
             g_menuStage = &stage;
             g_menuWindow = main.get();
             SetTimer(nullptr, 0, 800, CaptureOpenMenu);
             RECT r{};
             GetWindowRect(main->Handle(), &r);
             main->TrayMenu().Popup({r.right - 220, r.bottom - 300});
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    return platform::ui::gallery::RunGallery(argc, argv, Scenes());
}
