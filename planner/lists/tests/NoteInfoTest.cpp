// The note-information pop-up on a real window: its height by the marks it
// shows, its place beside the list, the photo by its shape or the lost
// photo's mark, the alarm line, and "E" and "X".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "planner/lists/TTForm_ShowNoteinfo.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/ui/Picture.h"
#include "platform/ui/testing/GuiTest.h"

namespace planner {
namespace {

namespace ui = platform::ui;
using ui::testing::GuiTest;

notestore::NoteRecord Note() {
    notestore::NoteRecord note;
    note.Build_year = 2005;
    note.Build_month = 3;
    note.Build_day = 15;
    note.Build_ID = 2;
    note.BeginTime = "09:30";
    note.EndTime = "10:00";
    note.Content = "第一行\r\n第二行";
    note.Form_Color = "16701395";
    return note;
}

TEST(NoteInfoRulesTest, PlacedBesideTheListAndAboveTheScreensBottom) {
    const ui::Size screen{1280, 800};
    const ui::Size popup{206, 145};
    struct Case {
        ui::Rect list;
        int pointerY;
        ui::Point expected;
    } const cases[] = {
        {{500, 200, 133, 77}, 230, {293, 230}},             // left of the list, top at the pointer
        {{100, 200, 133, 77}, 230, {234, 230}},             // no room on the left: right of it
        {{500, 700, 133, 77}, 760, {293, 800 - 30 - 145}},  // moved up off the bottom
    };
    for (const Case& c : cases) {
        const ui::Point place = NoteInfoPlace(c.list, c.pointerY, popup, screen);
        EXPECT_EQ(place.x, c.expected.x) << c.list.left << "," << c.pointerY;
        EXPECT_EQ(place.y, c.expected.y) << c.list.left << "," << c.pointerY;
    }
    EXPECT_EQ(NoteInfoHeight(true, true), 234);
    EXPECT_EQ(NoteInfoHeight(false, true), 145);
    EXPECT_EQ(NoteInfoHeight(false, false), 123);
}

class NoteInfoTest : public GuiTest {
protected:
    void Show(const notestore::NoteRecord& note, const std::optional<std::string>& photo) {
        info.ShowBeside(note, photo, {600, 300, 133, 77}, 320);
        Pump();
    }
    template <typename T>
    T& Control(const char* name) {
        return Get<T>(info, name);
    }

    platform::db::testing::TempFolder folder;
    TTForm_ShowNoteinfo info;
};

TEST_F(NoteInfoTest, APlainNoteShowsItsDateTimeAndTextInItsColours) {
    Show(Note(), std::nullopt);
    EXPECT_TRUE(info.Visible());
    EXPECT_EQ(info.ClientSize().height, 123);
    EXPECT_EQ(Control<ui::Label>("TRzLabel_Date").Caption(), "2005.3.15");
    EXPECT_EQ(Control<ui::Label>("TRzLabel_Time").Caption(), "09:30 - 10:00");
    auto& text = Control<ui::Memo>("TRzMemo_PreviewContent");
    EXPECT_EQ(text.Text(), "第一行\n第二行");
    EXPECT_EQ(text.Color(), ui::TColor(16701395));
    EXPECT_FALSE(Control<ui::Label>("TImage_PreviewIsNote").Visible());
    EXPECT_EQ(info.NoteKey(), "2005_3_15_2");
}

TEST_F(NoteInfoTest, MarksAlarmLineAndPhotoSetItsHeight) {
    notestore::NoteRecord note = Note();
    note.Alarm_Flag = 1;
    note.AlarmRun_Flag = 0;  // rung already: struck out
    note.Alarm_Date = "2005/3/15";
    note.Alarm_Time = "09:25";
    Show(note, std::nullopt);
    EXPECT_EQ(info.ClientSize().height, 145);
    EXPECT_TRUE(Control<ui::Label>("TImage_PreviewIsAlarm").Visible());
    const ui::Label& alarm = Control<ui::Label>("TRzLabel_AlarmDateTime");
    EXPECT_EQ(alarm.Caption(), ": 2005/3/15 09:25");
    EXPECT_NE(alarm.GetFont().style & ui::fsStrikeOut, 0u);

    // A tall photo on the left-hand place for tall ones; a lost one marked.
    const std::string path = folder.File("tall.jpg");
    ASSERT_TRUE(ui::SaveJpegFile(ui::Picture::Create({60, 90}, ui::clRed), path, 90));
    note.Photo_Flag = 1;
    Show(note, path);
    EXPECT_EQ(info.ClientSize().height, 234);
    const ui::Image& photo = Control<ui::Image>("TImage_RreviewPic");
    EXPECT_TRUE(photo.Visible());
    EXPECT_EQ(photo.Bounds().left, 75);
    EXPECT_EQ(photo.Bounds().width, 58);
    Show(note, folder.File("gone.jpg"));
    EXPECT_FALSE(photo.Visible());
    EXPECT_TRUE(Control<ui::Label>("TImage_UnFoundPhoto").Visible());
    EXPECT_EQ(info.ClientSize().height, 234);
    Show(note, std::nullopt);  // a name the note store refused
    EXPECT_TRUE(Control<ui::Label>("TImage_UnFoundPhoto").Visible());
}

TEST_F(NoteInfoTest, EditAndCloseHideItAndTellTheList) {
    int edits = 0, closes = 0;
    info.OnEdit = [&] { ++edits; };
    info.OnClose = [&] { ++closes; };
    Show(Note(), std::nullopt);
    Click(Control<ui::SpeedButton>("TSpeedButton_EditNote"));
    EXPECT_FALSE(info.Visible());
    EXPECT_EQ(edits, 1);
    Show(Note(), std::nullopt);
    Click(Control<ui::SpeedButton>("TSpeedButton_CloseForm"));
    EXPECT_FALSE(info.Visible());
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace planner
