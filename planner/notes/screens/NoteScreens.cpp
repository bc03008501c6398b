// Screenshot scenes of the note window (see scripts/screenshot): a new
// note, the style menu open over a note, the question before closing, and
// the alarm editor's two panels.
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "planner/notes/NoteWindows.h"
#include "planner/notes/TTForm_Note.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteFiles.h"
#include "platform/db/Database.h"
#include "platform/db/FileOps.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SpinEdit.h"
#include "platform/ui/gallery/Gallery.h"
#include "suite/popups/ShowFrame.h"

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

// A stored note of 2024/5/20 with that text, place, size and colour, in
// the form the flags give.
std::string StoreSticky(Desk& desk, const char* text, ui::Point place, int width,
                        const char* colour, int noteMin, int toolbarMin) {
    notestore::NoteRecord row;
    row.Build_year = 2024;
    row.Build_month = 5;
    row.Build_day = 20;
    row.BeginTime = "09:00";
    row.EndTime = "09:30";
    row.Alarm_Date = "2024/5/20";
    row.Content = text;
    row.Form_Left = place.x;
    row.Form_Top = place.y;
    row.Form_Width = width;
    row.Form_Height = 240;
    row.Form_Color = colour;
    row.Form_TopShow = 1;
    row.Form_Transparent = 255;
    row.Note_Flag = 1;
    row.NoteMin_Flag = noteMin;
    row.ToolbarMin_Flag = toolbarMin;
    return notestore::MakeNoteKey(notestore::InsertNewNote(desk.db, row));
}

// A piece of the desktop (the gallery's colour) the sticky notes lie on,
// captured with them.
class DeskArea : public ui::Form {
public:
    explicit DeskArea(ui::Rect bounds) : Form("DeskArea", bounds.GetSize(), {.toolWindow = true}) {
        SetColor(ui::RGBColor(58, 110, 165));
        SetPosition(bounds.TopLeft());
    }
};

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
        {"note-sticky-desktop", "long and short sticky notes on the desktop",
         [](Stage& stage) {
             static Desk desk;
             static DeskArea area({300, 200, 520, 230});
             area.ShowNoActivate();
             const std::string keys[] = {
                 StoreSticky(desk, "部門週會", {330, 230}, 262, "11337727", 0, 1),
                 StoreSticky(desk, "午餐約會", {330, 262}, 240, "14811105", 0, 1),
                 StoreSticky(desk, "繳電話費", {330, 294}, 224, "16701395", 0, 1),
                 StoreSticky(desk, "生日", {640, 232}, 224, "12635902", 1, 0),
                 StoreSticky(desk, "看牙醫", {672, 232}, 224, "11337727", 1, 0),
                 StoreSticky(desk, "買牛奶", {704, 232}, 224, "5483007", 1, 0),
             };
             // The short notes open without their shrinking frames, which
             // would still show in the picture: their clock jumps past them.
             desk.windows->FrameAnimation().SetClock(
                 [now = std::chrono::steady_clock::now()]() mutable {
                     return now += std::chrono::seconds(1);
                 });
             for (const std::string& key : keys) desk.windows->OpenNote(key, false);
             ui::ProcessMessagesFor(std::chrono::milliseconds(1000));
             stage.Capture(area);
         }},
        {"note-photo", "a note with a photo above its text",
         [](Stage& stage) {
             static Desk desk;
             notestore::NoteRecord row;
             row.Build_year = 2024;
             row.Build_month = 5;
             row.Build_day = 20;
             row.BeginTime = "09:00";
             row.EndTime = "09:30";
             row.Alarm_Date = "2024/5/20";
             row.Content = "海邊的日出，下次再去";
             row.Form_Left = 448;
             row.Form_Top = 260;
             row.Form_Width = 300;
             row.Form_Height = 281;
             row.Form_Color = "11337727";
             row.Form_TopShow = 1;
             row.Form_Transparent = 255;
             row.Photo_Flag = 1;
             row.Photo_Name = "dudu.jpg";
             const notestore::NoteKey key = notestore::InsertNewNote(desk.db, row);
             // A sunrise over the sea, painted.
             const ui::Picture photo =
                 ui::PaintPicture({320, 240}, ui::RGBColor(255, 190, 120), [](ui::Canvas& c) {
                     c.FillRect({0, 0, 320, 60}, ui::RGBColor(250, 160, 110));
                     c.DrawShape(ui::ShapeType::Ellipse, {120, 90, 80, 80},
                                 {ui::RGBColor(255, 230, 120)}, {ui::RGBColor(255, 230, 120)});
                     c.FillRect({0, 150, 320, 90}, ui::RGBColor(40, 90, 160));
                     for (int y = 160; y < 240; y += 14)
                         c.FillRect({40 + y % 50, y, 120, 3}, ui::RGBColor(120, 170, 220));
                 });
             const std::string folder = notestore::NoteFolder(desk.programFolder, key);
             std::filesystem::create_directories(platform::db::PathFromUtf8(folder));
             ui::SaveJpegFile(photo, notestore::JoinPath(folder, "dudu.jpg"), 90);
             planner::TTForm_Note* note =
                 desk.windows->OpenNote(notestore::MakeNoteKey(key), false);
             ui::ProcessMessagesFor(std::chrono::milliseconds(1000));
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
