// The windows' reads: the values they give, and that every read, one that
// fails included, leaves no result open on the one query object and no
// read lock on the file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "planner/notestore/HexText.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/notestore/Statements.h"
#include "planner/notestore/tests/NoteStoreFixture.h"

namespace notestore {
namespace {

namespace db = platform::db;
using testing::MakeNote;
using testing::NoteStoreTest;

class NoteQueriesTest : public NoteStoreTest {
protected:
    NoteKey Store(int day, const std::string& begin, const std::string& end,
                  const std::string& text) {
        NoteRecord note = MakeNote(2009, 7, day, text);
        note.BeginTime = begin;
        note.EndTime = end;
        return InsertNewNote(db, note);
    }

    // The query object holds no result: nothing current, no columns.
    void ExpectNoResultOpen() {
        EXPECT_TRUE(db.Eof());
        EXPECT_EQ(db.FieldCount(), 0);
    }

    // A second connection can write the file: no read lock is left.
    void ExpectOthersCanWrite() {
        db::Database other;
        other.Open(Pick(), db::OpenMode::ReadWrite);
        EXPECT_NO_THROW(other.RunCommand("UPDATE system SET EnterTime = '12:34' WHERE ID = 1"));
    }
};

TEST_F(NoteQueriesTest, DefaultsComeFromTheRowAndAreTheFactoryOnesWithoutIt) {
    NoteDefaults factory = ReadDefaults(db);
    EXPECT_EQ(factory.Alarm_LiLiSec, 5);
    EXPECT_EQ(factory.Alarm_Hertz, 20);
    EXPECT_EQ(factory.Note_Flag, 0);
    EXPECT_EQ(factory.Form_Transparent, 200);
    EXPECT_EQ(factory.Form_Color, "0x00ACFFFF");
    EXPECT_EQ(factory.Form_TopShow, 1);
    EXPECT_EQ(factory.Font_Color, "0");
    EXPECT_EQ(factory.Alarm_Type, "0");
    ExpectNoResultOpen();

    sql::DefaultSettings changed;
    changed.Alarm_LiLiSec = 9;
    changed.Alarm_Hertz = 30;
    changed.Form_Transparent = 150;
    changed.Form_Color = "16701395";
    changed.Form_TopShow = 0;
    changed.Font_Color = "255";
    changed.ToolbarMin_Flag = 1;
    changed.Alarm_Type = "1ring.wav";
    db.RunCommand(sql::UpdateDefaults(changed));
    db.RunCommand("UPDATE defaults SET Note_Flag = 1 WHERE ID = 1");
    const NoteDefaults read = ReadDefaults(db);
    EXPECT_EQ(read.Alarm_LiLiSec, 9);
    EXPECT_EQ(read.Alarm_Hertz, 30);
    EXPECT_EQ(read.Note_Flag, 1);
    EXPECT_EQ(read.Form_Transparent, 150);
    EXPECT_EQ(read.Form_Color, "16701395");
    EXPECT_EQ(read.Form_TopShow, 0);
    EXPECT_EQ(read.Font_Color, "255");
    EXPECT_EQ(read.ToolbarMin_Flag, 1);
    EXPECT_EQ(read.Alarm_Type, "1ring.wav");
    EXPECT_EQ(ReadDefaultAlarmType(db), "1ring.wav");
    ExpectNoResultOpen();

    db.RunCommand("DELETE FROM defaults");
    EXPECT_EQ(ReadDefaults(db).Form_Color, factory.Form_Color);
    EXPECT_EQ(ReadDefaults(db).Alarm_Type, "0");
    EXPECT_EQ(ReadDefaultAlarmType(db), "0");
}

TEST_F(NoteQueriesTest, ALiveNoteAndItsAlarmTypeAreReadAndABinnedOneIsNot) {
    NoteRecord note = MakeNote(2009, 7, 23, "會議 'A'\r\n第二行");
    note.Alarm_Type = "1song.mp3";
    note.Alarm_LiLiSec = 35;
    note.Alarm_Hertz = 17;
    note.Alarm_Time = "21:05";
    note.Photo_Name = "海邊.JPG";
    const NoteKey key = InsertNewNote(db, note);

    const std::optional<NoteRecord> read = ReadLiveNote(db, key);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Key(), key);
    EXPECT_EQ(read->Content, note.Content);
    EXPECT_EQ(read->Photo_Name, "海邊.JPG");
    EXPECT_EQ(ReadLiveAlarmType(db, key), "1song.mp3");
    ExpectNoResultOpen();
    const auto alarm = ReadLiveAlarm(db, key);
    ASSERT_TRUE(alarm);
    EXPECT_EQ(*alarm, (StoredAlarm{note.Alarm_Date, note.Alarm_Time, note.Alarm_LiLiSec,
                                   note.Alarm_Hertz, "1song.mp3"}));
    ExpectNoResultOpen();
    ExpectOthersCanWrite();

    db.RunCommand(sql::MoveToBin(key));
    EXPECT_EQ(ReadLiveNote(db, key), std::nullopt);
    EXPECT_EQ(ReadLiveAlarmType(db, key), std::nullopt);
    EXPECT_EQ(ReadLiveAlarm(db, key), std::nullopt);
    EXPECT_EQ(ReadLiveNote(db, {2009, 7, 23, 99}), std::nullopt);
}

TEST_F(NoteQueriesTest, ADayIsReadWholeInListOrderWithoutBinnedNotesOrOtherDays) {
    Store(23, "10:00", "11:00", "third");
    Store(23, "09:00", "12:00", "second");
    Store(23, "09:00", "09:30", "first");
    const NoteKey binned = Store(23, "08:00", "08:30", "binned");
    Store(24, "07:00", "07:30", "next day");
    db.RunCommand(sql::MoveToBin(binned));

    std::vector<std::string> texts;
    for (const NoteRecord& note : ReadDayNotes(db, 2009, 7, 23)) texts.push_back(note.Content);
    EXPECT_EQ(texts, (std::vector<std::string>{"first", "second", "third"}));
    ExpectNoResultOpen();
    ExpectOthersCanWrite();
    EXPECT_TRUE(ReadDayNotes(db, 2009, 7, 25).empty());
}

// The search list's keys: in the query's order, and a keyword whose
// hexadecimal lies only across two bytes of a text does not find it.
TEST_F(NoteQueriesTest, NoteKeysDropMatchesAcrossABytePair) {
    const NoteKey across = Store(23, "09:00", "09:30", "Ea");  // 4561: "56" across
    const NoteKey real = Store(23, "10:00", "10:30", "EVa");   // 455661: "56" is V
    const NoteKey chinese = Store(24, "08:00", "08:30", "會議");
    sql::SearchCriteria v;
    v.Keyword = "V";
    EXPECT_EQ(Count(sql::SelectSearch(v)), 2);  // what LIKE alone finds
    EXPECT_EQ(ReadNoteKeys(db, sql::SelectSearch(v), EncodeHexField("V")),
              std::vector<NoteKey>{real});
    ExpectNoResultOpen();
    // Without a keyword every row, newest day first.
    EXPECT_EQ(ReadNoteKeys(db, sql::SelectAllLiveNotes()),
              (std::vector<NoteKey>{chinese, across, real}));
}

// "%" and "_" of a keyword reach the LIKE only as hexadecimal digits, which
// are no wildcards: they find the notes that hold them and no others.
TEST_F(NoteQueriesTest, PercentAndUnderscoreInAKeywordAreNoWildcards) {
    const NoteKey percent = Store(23, "09:00", "09:30", "100%");
    const NoteKey underscore = Store(23, "10:00", "10:30", "a_b");
    Store(23, "11:00", "11:30", "2P");  // 3250: "25" ("%") across its bytes
    for (const auto& [keyword, expected] :
         {std::pair{std::string("%"), std::vector<NoteKey>{percent}},
          std::pair{std::string("_"), std::vector<NoteKey>{underscore}}}) {
        sql::SearchCriteria c;
        c.Keyword = keyword;
        const std::string statement = sql::SelectSearch(c);
        EXPECT_NE(statement.find("LIKE '%" + EncodeHexField(keyword) + "%'"), std::string::npos);
        EXPECT_EQ(ReadNoteKeys(db, statement, EncodeHexField(keyword)), expected) << keyword;
    }
}

// A row that cannot be read raises the error, and the result is closed
// all the same.
TEST_F(NoteQueriesTest, AReadThatFailsLeavesNoResultOpen) {
    const NoteKey key = Store(23, "09:00", "09:30", "broken");
    Store(23, "10:00", "10:30", "fine");
    db.RunCommand("UPDATE notes SET Alarm_Hertz = 'loud' WHERE Build_ID = " +
                  std::to_string(key.Id));
    db.RunCommand("UPDATE defaults SET Form_Transparent = 'half' WHERE ID = 1");
    const std::pair<const char*, std::function<void()>> reads[] = {
        {"ReadLiveNote", [&] { ReadLiveNote(db, key); }},
        {"ReadDayNotes", [&] { ReadDayNotes(db, 2009, 7, 23); }},
        {"ReadNoteKeys", [&] { ReadNoteKeys(db, "SELECT Build_year FROM notes"); }},
        {"ReadDefaults", [&] { ReadDefaults(db); }},
    };
    for (const auto& [name, read] : reads) {
        EXPECT_THROW(read(), db::DbError) << name;
        EXPECT_TRUE(db.Eof()) << name;
        EXPECT_EQ(db.FieldCount(), 0) << name;
    }
    ExpectOthersCanWrite();
}

}  // namespace
}  // namespace notestore
