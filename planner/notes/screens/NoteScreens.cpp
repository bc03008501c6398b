// Screenshot scenes of the note window (see scripts/screenshot): a new
// note, the style menu open over a note, the question before closing, and
// the alarm editor's two panels.
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "planner/notes/NoteWindows.h"
#include "planner/notes/TTForm_Note.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteFiles.h"
#include "platform/db/Database.h"
#include "platform/db/FileOps.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SpinEdit.h"
#include "platform/ui/gallery/Gallery.h"

namespace {

namespace ui = platform::ui;
using platform::ui::gallery::Scene;
using platform::ui::gallery::Stage;

class QuietHost : public planner::NoteWindowsHost {
public:
    void NoteSaved(const planner::SavedNote&) override {}
    void AlarmSaved(const std::string&,
                    const std::optional<planner::alarms::AlarmSetting>&) override {}
    void AlarmDismissed(size_t, const std::string&) override {}
    void AlarmRangOut(size_t, const std::string&, const std::string&, int&) override {}
    void PowerAlarmDue(const std::string&, bool) override {}
    void ShowStickyHint(ui::TColor, std::string_view, unsigned, int, int) override {}
};

// A program folder with a fresh database under the temporary folder.
struct Desk {
    Desk() {
        wchar_t temp[MAX_PATH]{};
        GetTempPathW(MAX_PATH, temp);
        const std::filesystem::path folder = std::filesystem::path(temp) / L"NoteScreens";
        std::filesystem::create_directories(folder);
        programFolder = platform::db::Utf8FromPath(folder);
        const std::string pick = notestore::JoinPath(programFolder, notestore::kDatabaseFileName);
        std::filesystem::copy_file(platform::db::PathFromUtf8(ORV_NOTE_TEMPLATE_FILE),
                                   platform::db::PathFromUtf8(pick),
                                   std::filesystem::copy_options::overwrite_existing);
        notestore::OpenDatabase(db, pick);
        // Opaque notes: the screen capture under Wine does not see a window
        // with layered alpha (tests read the alpha back instead).
        db.RunCommand("UPDATE defaults SET Form_Transparent=255 WHERE ID = 1");
        windows = std::make_unique<planner::NoteWindows>(db, programFolder, host);
        windows->PointerPosition = [] { return ui::Point{560, 330}; };
        windows->CurrentHourMinute = [] { return std::pair{9, 0}; };
    }
    std::string programFolder;
    platform::db::Database db;
    QuietHost host;
    std::unique_ptr<planner::NoteWindows> windows;
};

constexpr const char* kSampleText =
    "明天早上九點開會\r\n記得帶季報告和投影片\r\n會後打電話給王經理";

// Ends a popup menu's loop once the stage has taken its picture.
Stage* g_stage = nullptr;
HWND g_menuOwner = nullptr;

void CALLBACK EndMenuWhenCaptured(HWND, UINT, UINT_PTR timer, DWORD) {
    if (g_stage && g_stage->Done()) {
        KillTimer(nullptr, timer);
        SendMessageW(g_menuOwner, WM_CANCELMODE, 0, 0);
    }
}

// A new note of 2024/5/20 holding the sample text, its times confirmed.
planner::TTForm_Note* SampleNote(Desk& desk) {
    planner::TTForm_Note* note = desk.windows->NewNote(2024, 5, 20);
    note->Editor().Type(kSampleText);
    note->ConfirmSchedule();
    return note;
}

// A stored note of 2024/5/20 ringing an alarm of that kind, silently.
void RingScene(Stage& stage, const char* type) {
    static Desk desk;
    notestore::NoteRecord row;
    row.Build_year = 2024;
    row.Build_month = 5;
    row.Build_day = 20;
    row.BeginTime = "09:00";
    row.EndTime = "09:30";
    row.Alarm_Flag = row.AlarmRun_Flag = 1;
    row.Alarm_Date = "2024/5/20";
    row.Alarm_Time = "09:00";
    row.Alarm_Type = type;
    row.Content = kSampleText;
    row.Form_Left = 448;
    row.Form_Top = 300;
    row.Form_Width = 260;
    row.Form_Height = 200;
    row.Form_Color = "11337727";
    row.Form_TopShow = 1;
    row.Form_Transparent = 255;  // the capture does not see layered alpha
    const notestore::NoteKey key = notestore::InsertNewNote(desk.db, row);
    planner::TTForm_Note* note = desk.windows->OpenNote(notestore::MakeNoteKey(key), true);
    desk.windows->Ring.Tone = [](int, std::chrono::milliseconds) {};
    if (type[0] == '3') {
        // The countdown is captured while it counts; once the window is
        // captured and closed, it runs out at once (this host shuts nothing
        // down).
        desk.windows->Ring.Pause = [&stage](std::chrono::milliseconds duration) {
            if (!stage.Done()) ui::ProcessMessagesFor(duration);
        };
        stage.Capture(*note);
        note->RingAlarm(0, 50, type, 20);
        return;
    }
    // The ring runs silently on a clock that jumps past its seconds: the
    // window stays as a ring leaves it, opaque with the alarm's text, and is
    // captured standing still rather than in the middle of a shake.
    desk.windows->Ring.Clock = [calls = 0]() mutable { return int64_t{calls++ ? 60000 : 0}; };
    desk.windows->Ring.Pause = [](std::chrono::milliseconds) {};
    note->RingAlarm(0, 50, type, 20);
    stage.Capture(*note);
}

std::vector<Scene> Scenes() {
    return {
        {"note-new", "a new note at the pointer, its time span being set",
         [](Stage& stage) {
             static Desk desk;
             planner::TTForm_Note* note = desk.windows->NewNote(2024, 5, 20);
             note->Editor().Type(kSampleText);
             stage.Capture(*note);
         }},
        {"note-style-menu", "a note with its style menu open",
         [](Stage& stage) {
             static Desk desk;
             // A stored note of that size: a window resized while showing
             // is not seen by the capture under the compositor.
             notestore::NoteRecord row;
             row.Build_year = 2024;
             row.Build_month = 5;
             row.Build_day = 20;
             row.BeginTime = "09:00";
             row.EndTime = "09:30";
             row.Alarm_Date = "2024/5/20";
             row.Content = kSampleText;
             row.Form_Left = 448;
             row.Form_Top = 300;
             row.Form_Width = 300;
             row.Form_Height = 281;
             row.Form_Color = "11337727";
             row.Form_TopShow = 1;
             const notestore::NoteKey key = notestore::InsertNewNote(desk.db, row);
             planner::TTForm_Note* note =
                 desk.windows->OpenNote(notestore::MakeNoteKey(key), false);
             // The window settles on the display before its menu opens.
             ui::ProcessMessagesFor(std::chrono::milliseconds(1000));
             stage.Capture(*note);
             g_stage = &stage;
             g_menuOwner = note->Handle();
             SetTimer(nullptr, 0, 50, EndMenuWhenCaptured);
             const ui::Rect bounds = note->Bounds();
             note->StyleMenu().Popup({bounds.left + 40, bounds.top + 44});
         }},
        {"note-save-question", "a changed note asking whether to save before closing",
         [](Stage& stage) {
             static Desk desk;
             planner::TTForm_Note* note = SampleNote(desk);
             note->CloseCommand();
             stage.Capture(*note);
         }},
        {"note-alarm", "a note's alarm panel: kind, ring seconds, tone, date and time",
         [](Stage& stage) {
             static Desk desk;
             planner::TTForm_Note* note = SampleNote(desk);
             note->TSpeedButton_AlarmTimeClick();
             stage.Capture(*note);
         }},
        {"note-alarm-repeat", "a note's repeat panel: every two weeks, with exception dates",
         [](Stage& stage) {
             static Desk desk;
             planner::TTForm_Note* note = SampleNote(desk);
             note->TSpeedButton_AlarmTimeClick();
             note->TSpeedButton_SetAlarmModeClick();
             note->Find<ui::Control>("TRadioButton_RepeatMore")->Click();
             note->Find<ui::SpinEdit>("TCSpinEdit_RepeatNumber")->Step(1);
             note->Find<ui::ComboBox>("TComboBox_RepeatUnit")->Pick(1);
             auto* exception =
                 note->Find<ui::DateTimePicker>("TDateTimePicker_RepeatExceptionDate");
             for (const int day : {3, 17}) {
                 exception->ChangeByUser({2024, 6, day, 0, 0, 0});
                 note->Find<ui::Control>("TSpeedButton_AddException")->Click();
             }
             stage.Capture(*note);
         }},
        {"note-ringing", "a note ringing its alarm: it shakes until its text is clicked",
         [](Stage& stage) { RingScene(stage, "0"); }},
        {"note-countdown", "a note counting down to a scheduled shutdown",
         [](Stage& stage) { RingScene(stage, "3"); }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    return platform::ui::gallery::RunGallery(argc, argv, Scenes());
}
