// Screenshot scenes of the search and recycle tabs (see scripts/screenshot):
// the search tab with its results and the preview of a picked note with a
// photo, its colour popup open, and the recycle tab with two notes in the
// bin; each in a form of the main window's size over a scratch database.
#include <windows.h>

#include <filesystem>
#include <memory>

#include "planner/mainwindow/NoteCommands.h"
#include "planner/mainwindow/RecyclePage.h"
#include "planner/mainwindow/SearchPage.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/Statements.h"
#include "platform/db/Database.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/gallery/Gallery.h"
#include "platform/win/WideText.h"

namespace {

namespace ui = platform::ui;
namespace mw = planner::mainwindow;
using notestore::NoteRecord;
using platform::ui::gallery::Scene;
using platform::ui::gallery::Stage;

// A form of the main window's size with the search and recycle pages on two panels of the same
// bounds, sharing one NoteCommands; the constructor's flag decides which panel is visible.
class TTForm_SearchDemo : public ui::Form {
public:
    explicit TTForm_SearchDemo(bool recycle) : Form("TTForm_SearchDemo", {1012, 718}) {
        SetCaption("Dorvel");
        m_db.Open(m_folder.File(notestore::kDatabaseFileName), platform::db::OpenMode::Create);
        m_db.RunScript(notestore::NoteSchemaSql());
        // Notes are stored before either page is built over the database.
        AddNotes();
        auto& title = Add<ui::Panel>(nullptr, "TImage_Title", {0, 0, 1012, 54});
        title.SetColor(ui::RGBColor(44, 72, 120));
        // Built with default hooks and the temporary folder as its path; both pages are given this
        // object, so it is created before them and reset after them.
        m_commands = std::make_unique<mw::NoteCommands>(m_db, m_folder.Path(), *this,
                                                        mw::NoteCommandHooks{});
        auto& searchPanel = Add<ui::Panel>(nullptr, "TPanel_SearchPlan", {0, 54, 1012, 664});
        searchPanel.SetColor(ui::RGBColor(246, 250, 255));
        m_search = std::make_unique<mw::SearchPage>(*this, searchPanel, m_db, m_folder.Path(),
                                                    m_commands.get());
        auto& recyclePanel = Add<ui::Panel>(nullptr, "TPanel_RecyclePlan", {0, 54, 1012, 664});
        recyclePanel.SetColor(ui::RGBColor(246, 250, 255));
        m_recycle = std::make_unique<mw::RecyclePage>(*this, recyclePanel, m_db, m_folder.Path(),
                                                      *m_commands);
        // The search page's clock is pinned to 8 March 2024, 09:30, the day of the newest notes.
        m_search->Now = [] { return ui::DateTime{2024, 3, 8, 9, 30, 0}; };
        searchPanel.SetVisible(!recycle);
        recyclePanel.SetVisible(recycle);
    }
    // The pages are reset before the NoteCommands they were given, and then the window is
    // destroyed.
    ~TTForm_SearchDemo() override {
        m_recycle.reset();
        m_search.reset();
        m_commands.reset();
        DestroyHandle();
    }

    // Once the form shows: the lists filled and a row picked.
    void Fill(bool recycle) {
        // The recycle tab reloads from the database and picks its first row; the search tab is
        // entered and lists every note before row 1 is picked. In each case the row is both
        // selected in the view and previewed by its key.
        if (recycle) {
            m_recycle->Reload();
            m_recycle->Results().View().SetSelected(0, true);
            m_recycle->Results().OnPreview(m_recycle->Results().Key(0));
            return;
        }
        m_search->EnterPage();
        m_search->TSpeedButton_ShowAllNoteClick();
        m_search->Results().View().SetSelected(1, true);
        m_search->Results().OnPreview(m_search->Results().Key(1));
    }
    mw::SearchPage& Search() { return *m_search; }

private:
    // Builds a March 2024 note on the given day, with its alarm date written as 2024/3/<day>; day
    // 8 gives 2024/3/8, with no leading zero. The other flags keep the record's defaults.
    NoteRecord Note(int day, const char* begin, const char* end, const char* text,
                    const char* color) {
        NoteRecord note;
        note.Build_year = 2024;
        note.Build_month = 3;
        note.Build_day = day;
        note.BeginTime = begin;
        note.EndTime = end;
        note.Content = text;
        note.Form_Color = color;
        note.Alarm_Date = "2024/3/" + std::to_string(day);
        return note;
    }
    void AddNotes() {
        NoteRecord meeting =
            Note(8, "08:30", "09:00", "晨會：確認本週進度\r\n會議室 3F", "11337727");
        meeting.Alarm_Flag = 1;
        meeting.Alarm_Time = "08:25";
        notestore::InsertNewNote(m_db, meeting);
        // The meeting is marked finished by its own statement after the insert.
        m_db.RunCommand(notestore::sql::MarkFinished(meeting.Key()));
        NoteRecord photo = Note(8, "18:30", "20:00", "海邊散步，拍夕陽\r\n記得帶外套", "12635902");
        photo.Photo_Flag = 1;
        photo.Photo_Name = "海邊.jpg";
        photo.Note_Flag = 1;
        // The key the insert returns names the note's folder, <temporary folder>\profile\<note
        // key>, where a 160 by 110 picture of one colour is saved as a JPEG under the note's
        // Photo_Name.
        const notestore::NoteKey key = notestore::InsertNewNote(m_db, photo);
        // The path is handled as wide text by std::filesystem and turned back into narrow text for
        // SaveJpegFile.
        const std::filesystem::path folder =
            platform::win::Widen(m_folder.Path() + "\\profile\\" + notestore::MakeNoteKey(key));
        std::filesystem::create_directories(folder);
        ui::SaveJpegFile(ui::Picture::Create({160, 110}, ui::RGBColor(40, 130, 200)),
                         platform::win::Narrow((folder / L"海邊.jpg").wstring()), 90);
        NoteRecord music = Note(7, "12:00", "13:30", "和小芳午餐\r\n記得帶上次借的書", "14811105");
        // An armed alarm whose Alarm_Type holds a sound file name.
        music.Alarm_Flag = 1;
        music.AlarmRun_Flag = 1;
        music.Alarm_Time = "11:45";
        music.Alarm_Type = "1春天.mp3";
        notestore::InsertNewNote(m_db, music);
        NoteRecord bills = Note(6, "15:00", "16:00", "繳電話費、水費", "16701395");
        notestore::InsertNewNote(m_db, bills);
        NoteRecord report = Note(5, "10:00", "12:00", "季度報告會議", "5592575");
        notestore::InsertNewNote(m_db, report);
        // Each binned note is inserted and then moved to the bin by its key, giving the recycle
        // tab its two rows.
        for (const char* text : {"舊的購物清單", "取消的聚餐"}) {
            NoteRecord binned = Note(4, "19:00", "21:00", text, "14013696");
            const notestore::NoteKey binnedKey = notestore::InsertNewNote(m_db, binned);
            m_db.RunCommand(notestore::sql::MoveToBin(binnedKey));
        }
    }

    platform::db::testing::TempFolder m_folder;
    platform::db::Database m_db;
    std::unique_ptr<mw::NoteCommands> m_commands;
    std::unique_ptr<mw::SearchPage> m_search;
    std::unique_ptr<mw::RecyclePage> m_recycle;
};

// The timer callbacks get no user data, so the scene stores its stage and form here before arming
// the first timer.
Stage* g_menuStage = nullptr;
ui::Form* g_menuWindow = nullptr;

// The timer is killed first so it fires only once, since Windows timers repeat; then EndMenu
// dismisses the open popup menu.
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    EndMenu();
}

// Fires while the colour popup is open, captures the form with the popup showing, and arms
// CloseMenu three seconds later.
void CALLBACK CaptureOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    g_menuStage->Capture(*g_menuWindow);
    SetTimer(nullptr, 0, 3000, CloseMenu);
}

std::vector<Scene> Scenes() {
    // Each run builds its own form, fills its lists, captures it, and then holds it modal until it
    // is closed.
    const auto show = [](bool recycle) {
        return [recycle](Stage& stage) {
            TTForm_SearchDemo demo(recycle);
            demo.CentreOn(nullptr);
            demo.Fill(recycle);
            stage.Capture(demo);
            demo.ShowModal();
        };
    };
    return {
        {"search-tab", "the search tab with every note listed and a picked note with a photo",
         show(false)},
        {"recycle-tab", "the recycle tab with two notes in the bin", show(true)},
        {"colour-popup", "the search tab's colour popup open under its colour panel",
         [](Stage& stage) {
             // Static, so the form g_menuWindow points to outlives this callback and any timer
             // still pending; it is built only on the first run of this scene.
             static TTForm_SearchDemo demo(false);
             platform::ui::gallery::HideGalleryDesktop();
             demo.CentreOn(nullptr);
             // Shown without a modal loop, so the callback can go on to fill the lists and pump
             // messages for 300 ms, letting the form paint before the popup opens.
             demo.Show();
             demo.Fill(false);
             ui::ProcessMessagesFor(std::chrono::milliseconds(300));
             g_menuStage = &stage;
             g_menuWindow = &demo;
             // A thread timer with no window and ID 0: Windows picks the ID and hands it to the
             // callback. It is dispatched by whichever message loop is running, the popup menu's
             // own included, so the capture can happen while the menu is open.
             SetTimer(nullptr, 0, 800, CaptureOpenMenu);
             // Opens the colour popup; the timers set above capture it and then close it.
             demo.Search().TPanel_FormColorSClick();
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    // Runs the listed scenes through the gallery and returns its result.
    return platform::ui::gallery::RunGallery(argc, argv, Scenes());
}
