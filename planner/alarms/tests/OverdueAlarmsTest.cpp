// The overdue alarms on a real note database: which alarms the window
// between the previous check and this one takes, their order, and when the
// window moves on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/alarms/OverdueAlarms.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/notestore/Statements.h"
#include "planner/notestore/tests/NoteStoreFixture.h"

namespace planner::alarms {
namespace {

using notestore::testing::MakeNote;

// One note's alarm as a case lists it. The defaults give an armed, live alarm, so a case spells
// out only the flags it turns off: runFlag 0 for a dismissed alarm, alarmFlag 0 for no alarm,
// deleted for a note in the bin.
struct StoredAlarm {
    const char* date;
    const char* time;
    int runFlag = 1;
    int alarmFlag = 1;
    bool deleted = false;
};

class OverdueAlarmsTest : public notestore::testing::NoteStoreTest {
protected:
    // A note whose alarm is `alarm`; its text names the alarm's date and time.
    void Store(const StoredAlarm& alarm) {
        // Every note is dated 2024/3/1; only the alarm date and time vary. The text is the alarm's
        // own date and time, so listed rows can be told apart and checked against their fields.
        notestore::NoteRecord note = MakeNote(2024, 3, 1, Label(alarm.date, alarm.time));
        note.Alarm_Flag = alarm.alarmFlag;
        note.AlarmRun_Flag = alarm.runFlag;
        note.Alarm_Date = alarm.date;
        note.Alarm_Time = alarm.time;
        note.Alarm_Type = "1ring.wav";
        const notestore::NoteKey key = notestore::InsertNewNote(db, note);
        // The note is stored first and then moved to the bin, so it exists in the database yet
        // must not be listed.
        if (alarm.deleted) db.RunCommand(notestore::sql::MoveToBin(key));
    }
    static std::string Label(const std::string& date, const std::string& time) {
        return date + " " + time;
    }
    void SetPreviousCheck(const char* date, const char* time) {
        notestore::WritePreviousStart(db, date, time);
    }
    static std::vector<std::string> Labels(const std::vector<OverdueAlarm>& alarms) {
        std::vector<std::string> labels;
        for (const OverdueAlarm& alarm : alarms) {
            // A row whose text does not match its own date and time fails here, which catches rows
            // whose fields come from different notes.
            EXPECT_EQ(alarm.Text, Label(alarm.Date, alarm.Time));
            labels.push_back(alarm.Text);
        }
        return labels;
    }
};

TEST_F(OverdueAlarmsTest, TheWindowFromThePreviousCheckTakesOnlyAlarmsNeverDismissed) {
    struct Case {
        const char* name;
        const char* previousDate;
        const char* previousTime;
        WallClock now;
        std::vector<StoredAlarm> alarms;
        std::vector<std::string> listed;  // in the list's order
    };
    // Case 1: with the previous check at 3/14 09:00 and now at 3/15 08:00:20, only 3/14 20:00 and
    // 3/15 07:30 lie between. 3/14 08:30 is before the window, 3/15 09:00 is after it, and 3/15
    // 08:00 falls on now's minute and is left out. Rows are listed newest first. Case 5: as text,
    // "2024/9/30" would sort after "2024/10/1", and "9:30" after "10:00".
    const Case cases[] = {
        {"started yesterday at 09:00, again today at 08:00",
         "2024/3/14",
         "09:00",
         {2024, 3, 15, 8, 0, 20},
         {{"2024/3/14", "20:00"},
          {"2024/3/15", "07:30"},
          {"2024/3/15", "09:00"},
          {"2024/3/14", "08:30"},
          {"2024/3/15", "08:00"}},
         {"2024/3/15 07:30", "2024/3/14 20:00"}},
        {"two starts the same day: only alarms strictly between them",
         "2024/3/15",
         "08:00",
         {2024, 3, 15, 12, 0, 0},
         {{"2024/3/15", "07:59"},
          {"2024/3/15", "08:00"},
          {"2024/3/15", "08:01"},
          {"2024/3/15", "11:59"},
          {"2024/3/15", "12:00"},
          {"2024/3/14", "10:00"},
          {"2024/3/16", "10:00"}},
         {"2024/3/15 08:01", "2024/3/15 11:59"}},
        {"dismissed, without alarm or deleted: never listed",
         "2024/3/14",
         "09:00",
         {2024, 3, 15, 8, 0, 0},
         {{"2024/3/14", "20:00", 0},
          {"2024/3/14", "21:00", 1, 0},
          {"2024/3/14", "22:00", 1, 1, true},
          {"2024/3/14", "23:00"}},
         {"2024/3/14 23:00"}},
        {"the days in between, whole; the previous day after its time",
         "2024/3/10",
         "22:00",
         {2024, 3, 13, 1, 0, 0},
         {{"2024/3/10", "21:00"},
          {"2024/3/10", "23:59"},
          {"2024/3/11", "00:00"},
          {"2024/3/12", "12:00"},
          {"2024/3/13", "00:30"},
          {"2024/3/13", "01:00"}},
         {"2024/3/13 00:30", "2024/3/12 12:00", "2024/3/11 00:00", "2024/3/10 23:59"}},
        {"dates and times ordered as such, not as text",
         "2024/9/29",
         "12:00",
         {2024, 10, 2, 8, 0, 0},
         {{"2024/9/30", "10:00"},
          {"2024/10/1", "9:30"},
          {"2024/10/1", "10:00"},
          {"2024/10/01", "07:00"},
          {"2024/9/29", "13:00"}},
         {"2024/10/01 07:00", "2024/10/1 9:30", "2024/10/1 10:00", "2024/9/30 10:00",
          "2024/9/29 13:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case empties the notes table. The previous-check record is replaced by
        // SetPreviousCheck rather than cleared.
        db.RunCommand("DELETE FROM notes");
        for (const StoredAlarm& alarm : c.alarms) Store(alarm);
        SetPreviousCheck(c.previousDate, c.previousTime);
        // A fresh OverdueAlarms per case, so no window carries over from the case before.
        OverdueAlarms overdue;
        EXPECT_EQ(Labels(overdue.Find(db, c.now, true)), c.listed);
        // The title repeats the previous check's date and time exactly as stored, between
        // full-width spaces.
        EXPECT_EQ(overdue.Title(), std::string("　") + c.previousDate + " " + c.previousTime +
                                       "　關閉後，過期鬧鈴清單");
    }
}

TEST_F(OverdueAlarmsTest, TheWindowMovesOnOnlyWhenTheListIsEmpty) {
    Store({"2024/3/14", "20:00"});
    SetPreviousCheck("2024/3/14", "09:00");
    OverdueAlarms overdue;
    const std::vector<std::string> yesterday{"2024/3/14 20:00"};
    // The first call takes the window from the stored 3/14 09:00 to now, 3/15 08:05.
    ASSERT_EQ(Labels(overdue.Find(db, {2024, 3, 15, 8, 5, 0}, true)), yesterday);
    // This check is stored for the next start at once.
    const auto stored = notestore::ReadPreviousStart(db);
    ASSERT_TRUE(stored);
    // The stored date has no leading zeros and the time is hh:mm with the seconds dropped.
    EXPECT_EQ(stored->Today, "2024/3/15");
    EXPECT_EQ(stored->EnterTime, "08:05");

    // While the list shows rows (a deleted note's panel closed), the held
    // window stays: the alarm is still listed later in the day.
    Store({"2024/3/15", "09:00"});
    // With false, the held window 3/14 09:00 to 08:05 is reused: today's 09:00 alarm is not listed
    // although it is past at 10:00, and the stored check is not rewritten.
    EXPECT_EQ(Labels(overdue.Find(db, {2024, 3, 15, 10, 0, 0}, false)), yesterday);
    EXPECT_EQ(overdue.Window()->CurrentTime, "08:05");
    EXPECT_EQ(notestore::ReadPreviousStart(db)->EnterTime, "08:05");

    // With an empty list it moves on from the stored check: yesterday's
    // alarm is not shown twice, this morning's is.
    EXPECT_EQ(Labels(overdue.Find(db, {2024, 3, 15, 10, 0, 0}, true)),
              std::vector<std::string>{"2024/3/15 09:00"});
    EXPECT_EQ(overdue.Title(), "　2024/3/15 08:05　關閉後，過期鬧鈴清單");
    EXPECT_EQ(notestore::ReadPreviousStart(db)->EnterTime, "10:00");
}

TEST(OverdueText, TheTextColumnShowsWhatFitsInSixPixelsACharacter) {
    // Integer division: 268-151+4 = 121, and 121/6 = 20. For 155 the sum is 8, giving 1.
    EXPECT_EQ(OverdueTextLength(268, 151), 20u);  // (268 - 151 + 4) / 6
    EXPECT_EQ(OverdueTextLength(155, 151), 1u);
    // A width of 140 gives 140-151+4 = -7, which yields 0 rather than a negative count.
    EXPECT_EQ(OverdueTextLength(140, 151), 0u);
    EXPECT_EQ(OverdueTextLength(100, 151), 0u);
    // Counts characters, not bytes: three gives two wide characters and "a". A count above the
    // length gives the whole text, and 0 gives an empty text.
    EXPECT_EQ(FirstCharacters("會議ab記事", 3), "會議a");
    EXPECT_EQ(FirstCharacters("會議", 5), "會議");
    EXPECT_EQ(FirstCharacters("會議", 0), "");
}

}  // namespace
}  // namespace planner::alarms
