// Screenshot scenes of the day plan page (see scripts/screenshot): the page
// in a form of the main window's size over a scratch note database, with
// four notes (one finished, one with a music alarm, one sticky, one with a
// photo); a day with every kind of mark (the five alarm kinds, both sticky
// forms, a lost photo); and an empty day.
#include <windows.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "planner/mainwindow/DayPlanPage.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/Statements.h"
#include "platform/db/Database.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Picture.h"
#include "platform/ui/gallery/Gallery.h"
#include "platform/win/WideText.h"

namespace {

namespace ui = platform::ui;
using notestore::NoteRecord;
using planner::calendar::Date;
using platform::ui::gallery::Scene;
using platform::ui::gallery::Stage;

constexpr Date kShownDay{2024, 3, 8};

// A seaside photo drawn in code: sky, sun and sea.
ui::Picture SeasidePicture() {
    // A 160 × 110 picture: rows 0 to 67 are sky and rows 68 to 109 are sea.
    constexpr ui::Size size{160, 110};
    // CreateWithPixels points this at the new picture's pixel buffer. The loops then fill it row
    // by row, size.width entries to a row.
    uint32_t* pixels = nullptr;
    ui::Picture picture = ui::Picture::CreateWithPixels(size, pixels);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            int r, g, b;
            // The sky gets lighter downwards. At y = 0 the colour is (120, 180, 250) and at y = 67
            // it is (187, 213, 250), so no channel passes 255.
            if (y < 68) {
                r = 120 + y;
                g = 180 + y / 2;
                b = 250;
                // Points within 14 pixels of (118, 34) are painted over the sky in the sun's flat
                // yellow.
                const double d = std::hypot(x - 118.0, y - 34.0);
                if (d < 14) r = 255, g = 214, b = 90;
            } else {
                // In the sea, green runs from 110 to 151 and blue from 170 to 190. Where x + 3y is
                // a multiple of 37 the pixel turns near-white, which draws diagonal glints.
                r = 20;
                g = 110 + (y - 68);
                b = 170 + (y - 68) / 2;
                if ((x + y * 3) % 37 == 0) r = g = b = 235;
            }
            // Packs the channels as 0x00RRGGBB, with red in bits 16 to 23 and blue in the low
            // byte.
            pixels[y * size.width + x] = uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
        }
    }
    return picture;
}

class TTForm_DayPlanDemo : public ui::Form {
public:
    enum class Day { Four, EveryMark, Empty };

    // The 54-high title strip plus the 664-high page panel fill the 718-pixel height. The width is
    // 1012, the same as the main window's.
    explicit TTForm_DayPlanDemo(Day day) : Form("TTForm_DayPlanDemo", {1012, 718}) {
        SetCaption("Dorvel");
        // The database file sits in the temporary folder. The page gets that same folder, which is
        // the one AddNotes saves the photo under.
        const std::string pick = m_folder.File(notestore::kDatabaseFileName);
        m_db.Open(pick, platform::db::OpenMode::Create);
        m_db.RunScript(notestore::NoteSchemaSql());
        // Day::Empty adds nothing, leaving the newly made schema without notes.
        if (day == Day::Four) AddNotes();
        if (day == Day::EveryMark) AddEveryMark();

        auto& title = Add<ui::Panel>(nullptr, "TImage_Title", {0, 0, 1012, 54});
        title.SetColor(ui::RGBColor(44, 72, 120));
        auto& panel = Add<ui::Panel>(nullptr, "TPanel_DayPlan", {0, 54, 1012, 664});
        m_page =
            std::make_unique<planner::mainwindow::DayPlanPage>(*this, panel, m_db, m_folder.Path());
        // Fixing today to the shown day keeps the calendar's today mark on kShownDay whatever the
        // clock says.
        m_page->Calendar().Today = [] { return kShownDay; };
        // Listed before showing: the listing runs the message loop.
        m_page->SuppressCalendarEvents = true;
        m_page->Calendar().SetDate(kShownDay);
        m_page->RefreshDayPage();
        // With more than one note listed, the second note's view is selected so that a selection
        // shows. The empty day has no views and selects none.
        if (m_page->NoteViewCount() > 1) m_page->SelectNoteView(m_page->NoteView(1));
    }
    ~TTForm_DayPlanDemo() override {
        // The page goes before the window handle because it holds references to this form and its
        // panel. The members then end in the order page, database, folder, so the database closes
        // before the temporary folder goes.
        m_page.reset();
        DestroyHandle();
    }

private:
    // Builds a note dated kShownDay with the given begin and end times, content and colour string.
    // Every other field keeps its default.
    NoteRecord Note(const char* begin, const char* end, const char* text, const char* color) {
        NoteRecord note;
        note.Build_year = kShownDay.Year;
        note.Build_month = kShownDay.Month;
        note.Build_day = kShownDay.Day;
        note.BeginTime = begin;
        note.EndTime = end;
        note.Content = text;
        note.Form_Color = color;
        return note;
    }

    void AddNotes() {
        NoteRecord finished = Note("08:30", "09:00", "晨會：確認本週進度\r\n會議室 3F", "11337727");
        finished.Alarm_Flag = 1;
        finished.Alarm_Date = "2024/3/8";
        finished.Alarm_Time = "08:25";
        finished.Alarm_Type = "0";
        notestore::InsertNewNote(m_db, finished);
        // Marking the note finished is a second command, run after the insert has stored the row,
        // on the key the record gives.
        m_db.RunCommand(notestore::sql::MarkFinished(finished.Key()));

        NoteRecord music = Note("12:00", "13:30", "和小芳午餐\r\n記得帶上次借的書", "14811105");
        music.Alarm_Flag = 1;
        music.AlarmRun_Flag = 1;
        music.Alarm_Date = "2024/3/8";
        music.Alarm_Time = "11:45";
        // In type 1 the digit is followed by a sound file's name. The finished note above uses the
        // bare type 0.
        music.Alarm_Type = "1春天.mp3";
        notestore::InsertNewNote(m_db, music);

        NoteRecord sticky = Note("15:00", "16:00", "繳電話費、水費\r\n便利商店可代收", "16701395");
        sticky.Note_Flag = 1;
        notestore::InsertNewNote(m_db, sticky);

        NoteRecord photo = Note("18:30", "20:00", "海邊散步，拍夕陽", "12635902");
        photo.Photo_Flag = 1;
        photo.Photo_Name = "海邊.jpg";
        // The key returned by the insert names the photo's folder, profile\<key> under the program
        // folder.
        const notestore::NoteKey key = notestore::InsertNewNote(m_db, photo);
        // The path goes through wide text so that std::filesystem creates the folder correctly
        // with its non-ASCII name.
        const std::filesystem::path folder =
            platform::win::Widen(m_folder.Path() + "\\profile\\" + notestore::MakeNoteKey(key));
        std::filesystem::create_directories(folder);
        // The JPEG gets the same name as Photo_Name, so the file lies where the note's photo name
        // and key lead.
        ui::SaveJpegFile(SeasidePicture(), platform::win::Narrow((folder / L"海邊.jpg").wstring()),
                         90);
    }

    void AddEveryMark() {
        const struct {
            const char* begin;
            const char* end;
            const char* text;
            const char* color;
            const char* alarmType;
        } notes[] = {
            {"07:00", "07:30", "起床，量血壓", "11337727", "0"},
            {"08:00", "08:30", "搭 8:15 的公車", "14811105", "1晨光.wav"},
            {"10:00", "12:00", "季度報告會議（手機靜音）", "16701395", "2"},
            {"17:30", "17:40", "下班前存檔，電腦關機", "16765159", "3"},
            {"22:00", "22:10", "更新完成後重新開機", "12635902", "4"},
        };
        // Each of the five notes rings at its own begin time. The types run 0 to 4, one note for
        // each alarm kind, and type 1 also names a sound file.
        for (const auto& n : notes) {
            NoteRecord note = Note(n.begin, n.end, n.text, n.color);
            note.Alarm_Flag = 1;
            note.AlarmRun_Flag = 1;
            note.Alarm_Date = "2024/3/8";
            note.Alarm_Time = n.begin;
            note.Alarm_Type = n.alarmType;
            notestore::InsertNewNote(m_db, note);
        }
        NoteRecord shortSticky = Note("12:30", "13:00", "領包裹", "5592575");
        shortSticky.Note_Flag = 1;
        notestore::InsertNewNote(m_db, shortSticky);
        NoteRecord longSticky = Note("13:00", "14:00", "回覆客戶的估價單", "14013696");
        longSticky.Note_Flag = 1;
        // ToolbarMin_Flag is the only field that sets the second sticky note apart from the first.
        longSticky.ToolbarMin_Flag = 1;
        notestore::InsertNewNote(m_db, longSticky);
        // Photo_Flag and Photo_Name are set but no file is written, so the note's photo is missing
        // from its folder.
        NoteRecord lost = Note("19:00", "21:00", "同學會合照", "6927540");
        lost.Photo_Flag = 1;
        lost.Photo_Name = "合照.jpg";
        notestore::InsertNewNote(m_db, lost);
    }

    platform::db::testing::TempFolder m_folder;
    platform::db::Database m_db;
    std::unique_ptr<planner::mainwindow::DayPlanPage> m_page;
};

// Each scene's body builds its own demo form for its day, so no notes or state carry from one
// scene to the next.
std::vector<Scene> Scenes() {
    using Day = TTForm_DayPlanDemo::Day;
    auto show = [](Day day) {
        return [day](Stage& stage) {
            TTForm_DayPlanDemo demo(day);
            // The form is centred on the screen. The capture is requested before ShowModal, whose
            // loop keeps the stack-held form shown until it closes.
            demo.CentreOn(nullptr);
            stage.Capture(demo);
            demo.ShowModal();
        };
    };
    return {
        {"day-page", "the day page with a finished note, a music alarm, a sticky note and a photo",
         show(Day::Four)},
        {"day-page-marks",
         "the day page with the five alarm kinds, both sticky forms and a lost photo",
         show(Day::EveryMark)},
        {"day-page-empty", "the day page of a day without notes", show(Day::Empty)},
    };
}

}  // namespace

int main(int argc, char** argv) {
    // The gallery receives the command line and the three scenes.
    return platform::ui::gallery::RunGallery(argc, argv, Scenes());
}
