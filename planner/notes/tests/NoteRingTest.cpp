// Ringing on real note windows over a scratch database, with a simulated
// clock that the pauses and tones move on: what each kind sounds, the
// shake, a ring across midnight, the click that dismisses it, the sticky
// forms and the save question giving way, and a window closed or destroyed
// while it rings.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "planner/notes/AlarmRinging.h"
#include "planner/notes/tests/NoteFixture.h"
#include "planner/notestore/NoteFiles.h"
#include "planner/notestore/NoteKey.h"
#include "platform/db/FileOps.h"
#include "platform/ui/Application.h"
#include "platform/ui/Panel.h"

namespace planner::testing {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using RingEnd = TTForm_Note::RingEnd;

constexpr int64_t Ms(int hour, int minute, int second) {
    return ((hour * 60LL + minute) * 60 + second) * 1000;
}

class NoteRingTest : public NoteTest {
protected:
    // A music player that opens the files that exist, and whose file comes
    // to its end every few looks.
    class FakeMusic : public notes::AlarmMusic {
    public:
        explicit FakeMusic(NoteRingTest& test) : m_test(test) {}
        bool Open(const std::string& path) override {
            m_test.opened.push_back(path);
            return fs::exists(platform::db::PathFromUtf8(path));
        }
        bool Play() override {
            ++m_test.plays;
            return true;
        }
        bool AtEnd() const override { return ++m_looks % 40 == 0; }
        void Stop() override { ++m_test.stops; }

    private:
        NoteRingTest& m_test;
        mutable int m_looks = 0;
    };

    void SetUp() override {
        NoteTest::SetUp();
        windows->Ring.Clock = [this] { return clock; };
        windows->Ring.Pause = [this](std::chrono::milliseconds duration) {
            Advance(duration.count());
            ++pauses;
            if (onPause) onPause();
            ui::ProcessMessages();
        };
        windows->Ring.Tone = [this](int hertz, std::chrono::milliseconds duration) {
            tones.push_back(hertz);
            Advance(duration.count());
        };
        windows->Ring.NewMusic = [this] { return std::make_unique<FakeMusic>(*this); };
    }
    void Advance(int64_t ms) { clock = (clock + ms) % notes::kMillisecondsPerDay; }

    // A stored note of 2024/3/8 with an alarm of that kind at 09:00, opened
    // as the scheduler opens it.
    TTForm_Note& OpenAlarmNote(const std::string& type,
                               const std::function<void(notestore::NoteRecord&)>& change = {}) {
        key = StoreNote(2024, 3, 8, "鬧鈴", [&](notestore::NoteRecord& row) {
            row.Alarm_Flag = row.AlarmRun_Flag = 1;
            row.Alarm_Type = type;
            row.Alarm_Date = "2024/3/8";
            row.Alarm_Time = "09:00";
            if (change) change(row);
        });
        TTForm_Note* note = windows->OpenNote(key, true);
        EXPECT_NE(note, nullptr);
        return *note;
    }
    static ui::Panel& AlarmText(TTForm_Note& note) {
        return Get<ui::Panel>(note, "TPanel_CloseNote");
    }
    void CloseAll() {
        windows->Table().ForEachOccupied([](size_t, const OpenNoteSlot& slot) {
            if (slot.Window) slot.Window->ReleaseAndClose();
        });
        Settle();
    }

    std::string key;
    int64_t clock = Ms(9, 0, 0);
    int pauses = 0;
    std::function<void()> onPause;
    std::vector<int> tones;
    std::vector<std::string> opened;
    int plays = 0, stops = 0;
};

TEST_F(NoteRingTest, EachKindSoundsItsWayAndAMusicFileThatFailsRingsTheTone) {
    struct Case {
        const char* type;
        bool musicFile;  // the file is put in the note's folder
        bool opens;      // the player is asked to open it
        bool tone;       // the tone sounds
        const char* name;
    };
    const Case cases[] = {
        {"0", false, false, true, "speaker"},
        {"2", false, false, false, "silent"},
        {"1tune.wav", true, true, false, "music that plays"},
        {"1missing.mp3", false, true, true, "missing music"},
        {"1..\\tune.wav", false, false, true, "a name with a folder part"},
        {"1sub\\tune.wav", false, false, true, "a name in a sub-folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tones.clear();
        opened.clear();
        plays = stops = 0;
        TTForm_Note& note = OpenAlarmNote(c.type);
        const auto parsed = notestore::ParseNoteKey(key);
        std::optional<std::string> path;
        if (c.type[0] == '1')
            path = notestore::NoteFilePath(folder.Path(), *parsed, std::string(c.type + 1));
        if (c.musicFile) {
            ASSERT_TRUE(path);
            fs::create_directories(platform::db::PathFromUtf8(*path).parent_path());
            std::ofstream(platform::db::PathFromUtf8(*path)) << "RIFF";
        }

        EXPECT_EQ(note.RingAlarm(3, 5, c.type, 20), RingEnd::RangOut);

        if (c.tone) {
            ASSERT_FALSE(tones.empty());
            for (int hertz : tones) EXPECT_EQ(hertz, 2000);
        } else {
            EXPECT_TRUE(tones.empty());
        }
        if (c.opens) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], *path);
        } else {
            EXPECT_TRUE(opened.empty());
        }
        if (c.musicFile) {
            // Started, started again at each end of the file, stopped at
            // the end of the ringing.
            EXPECT_GE(plays, 2);
            EXPECT_GE(stops, 1);
        }
        ASSERT_FALSE(host.rangOut.empty());
        EXPECT_EQ(host.rangOut.back().index, 3u);
        EXPECT_EQ(host.rangOut.back().key, key);
        EXPECT_EQ(host.rangOut.back().alarmTime, "09:00");
        CloseAll();
    }
}

TEST_F(NoteRingTest, AClickDuringTheFirstRingStopsTheSoundAndStoresTheDismissal) {
    TTForm_Note& note = OpenAlarmNote("0");
    ASSERT_EQ(note.AlphaBlend(), 200);
    size_t tonesAtClick = 0;
    onPause = [&] {
        if (pauses != 40) return;
        // While it rings: opaque, the text with the hand cursor.
        EXPECT_EQ(note.AlphaBlend(), 255);
        ui::Panel& text = AlarmText(note);
        EXPECT_TRUE(text.Showing());
        EXPECT_EQ(text.Caption(), notes::kRingNotice);
        EXPECT_EQ(text.GetCursor(), ui::Cursor::HandPoint);
        EXPECT_FALSE(Get<ui::Control>(note, "TRichEdit_Note").Showing());
        // Painted, and on the screen where the user sees it.
        const ui::Rect area = text.BoundsInHost();
        const ui::Point corner{area.left + 3, area.top + area.height - 3};
        EXPECT_EQ(PaintedPixel(note, corner), note.NoteColor());
        const ui::Rect window = note.Bounds();
        // The display may show it a moment after it is painted.
        const ui::Point onScreen{window.left + corner.x, window.top + corner.y};
        EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(onScreen) == note.NoteColor(); }))
            << ScreenPixel(onScreen);
        tonesAtClick = tones.size();
        Click(text);
    };
    EXPECT_EQ(note.RingAlarm(7, 30, "0", 20), RingEnd::Dismissed);

    EXPECT_GT(tonesAtClick, 0u);
    EXPECT_EQ(tones.size(), tonesAtClick);  // not one tone after the click
    EXPECT_LT(clock, Ms(9, 0, 30));
    ASSERT_EQ(host.dismissed.size(), 1u);
    EXPECT_EQ(host.dismissed[0], (std::pair<size_t, std::string>{7, key}));
    EXPECT_TRUE(host.rangOut.empty());  // no re-ring
    EXPECT_EQ(LiveRow(key)->AlarmRun_Flag, 0);
    EXPECT_EQ(note.State().AlarmRunFlag, 0);
    EXPECT_FALSE(note.AlarmActive());
    EXPECT_FALSE(AlarmText(note).Showing());
    EXPECT_EQ(note.AlphaBlend(), 200);  // its own opacity back
    // A second click on the panel, now hidden, changes nothing.
    note.DismissAlarm();
    EXPECT_EQ(host.dismissed.size(), 1u);
}

TEST_F(NoteRingTest, ARingFromJustBeforeMidnightLastsItsSecondsAndShakesBackToItsPlace) {
    clock = Ms(23, 59, 40);
    TTForm_Note& note = OpenAlarmNote("2");
    const ui::Rect origin = note.Bounds();
    std::vector<int> lefts;
    onPause = [&] { lefts.push_back(note.Bounds().left); };
    host.onRangOut = [](int& ringCount) { ringCount = 4; };

    EXPECT_EQ(note.RingAlarm(0, 50, "2", 20), RingEnd::RangOut);

    // Ended in the second 00:00:30, 50 s after it began.
    EXPECT_GE(clock, Ms(0, 0, 30));
    EXPECT_LT(clock, Ms(0, 0, 31));
    ASSERT_GE(lefts.size(), notes::kShakeMoves * 2);
    const auto offsets = notes::ShakeOffsets();
    for (size_t move = 0; move < lefts.size(); ++move)
        ASSERT_EQ(lefts[move], origin.left + offsets[move % notes::kShakeMoves]) << move;
    EXPECT_EQ(note.Bounds(), origin);
    ASSERT_EQ(host.rangOut.size(), 1u);
    EXPECT_EQ(note.State().RingCount, 4);  // the window keeps what the rule counted
    // Not dismissed: the text stays for a later click.
    EXPECT_TRUE(note.AlarmActive());
    EXPECT_EQ(note.AlphaBlend(), 255);
    Click(AlarmText(note));
    EXPECT_EQ(host.dismissed.size(), 1u);
    EXPECT_EQ(LiveRow(key)->AlarmRun_Flag, 0);
}

TEST_F(NoteRingTest, StickyFormsAndTheSaveQuestionGiveWayWithoutASave) {
    struct Case {
        int noteMin, toolbarMin;
        bool modifiedAndClosing;
        const char* name;
    };
    const Case cases[] = {
        {1, 0, false, "short sticky note"},
        {0, 1, false, "long sticky note"},
        {1, 1, false, "short sticky note pinned from the strip"},
        {0, 0, true, "save question showing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTForm_Note& note = OpenAlarmNote("2", [&](notestore::NoteRecord& row) {
            row.Note_Flag = c.noteMin || c.toolbarMin ? 1 : 0;
            row.NoteMin_Flag = c.noteMin;
            row.ToolbarMin_Flag = c.toolbarMin;
        });
        if (c.modifiedAndClosing) {
            note.MarkModified();
            note.CloseCommand();
            ASSERT_TRUE(note.SaveQuestionShowing());
        }
        onPause = [&] {
            if (pauses != 5) return;
            EXPECT_EQ(note.State().Form, notes::NoteForm::Expanded);
            EXPECT_FALSE(note.SaveQuestionShowing());
            EXPECT_TRUE(AlarmText(note).Showing());
            EXPECT_FALSE(Get<ui::Control>(note, "TSpeedButton_SaveExit").Showing());
            EXPECT_GT(note.ClientSize().height, notes::kTitleHeight);
            Click(AlarmText(note));
        };
        EXPECT_EQ(note.RingAlarm(0, 10, "2", 20), RingEnd::Dismissed);
        onPause = nullptr;
        pauses = 0;
        // Nothing was saved: the row keeps its sticky form.
        const auto row = LiveRow(key);
        EXPECT_EQ(row->NoteMin_Flag, c.noteMin);
        EXPECT_EQ(row->ToolbarMin_Flag, c.toolbarMin);
        EXPECT_TRUE(host.saved.empty());
        note.ReleaseAndClose();
        Settle();
    }
}

TEST_F(NoteRingTest, AWindowClosedOrDestroyedWhileItRingsIsNotTouchedAgain) {
    struct Case {
        std::function<void(TTForm_Note&)> act;
        const char* name;
    };
    const Case cases[] = {
        {[](TTForm_Note& note) { note.CloseCommand(); }, "closed with X"},
        {[this](TTForm_Note& note) {
             note.ReleaseAndClose();
             Settle();  // the window is freed
         },
         "freed"},
        {[this](TTForm_Note&) { windows.reset(); }, "every window gone with the program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.rangOut.clear();
        host.dismissed.clear();
        TTForm_Note& note = OpenAlarmNote("0");
        size_t tonesThen = 0;
        onPause = [&] {
            if (pauses != 20) return;
            tonesThen = tones.size();
            c.act(note);
        };
        EXPECT_EQ(note.RingAlarm(0, 30, "0", 20), RingEnd::Closed);
        EXPECT_EQ(tones.size(), tonesThen);
        EXPECT_TRUE(host.rangOut.empty());
        EXPECT_TRUE(host.dismissed.empty());
        onPause = nullptr;
        pauses = 0;
        if (windows) Settle();
    }
}

}  // namespace
}  // namespace planner::testing
