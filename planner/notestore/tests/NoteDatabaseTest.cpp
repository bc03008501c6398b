/*
 * Exercises the note database built from the template. It covers the factory rows, per-day
 * Build_ID numbering and its upper limit, text round trips through the stored form, refusal of
 * unstorable text, every statement in the catalogue, index use, start-up recovery, and
 * whole-database backup and restore. NoteStoreTest supplies an open db and a scratch folder.
 * RecoveryTest instead places a template and a database copy in its own folder and records, in
 * order, each message that OpenOrRecoverDatabase reports.
 */
#include <gtest/gtest.h>

#include <optional>

#include "planner/notestore/HexText.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/Statements.h"
#include "planner/notestore/tests/NoteStoreFixture.h"
#include "platform/db/DateTimeValue.h"
#include "platform/db/FileOps.h"

namespace notestore {
namespace {

namespace db = platform::db;
using db::testing::TempFolder;
using testing::MakeNote;
using testing::NoteStoreTest;
using testing::TemplatePath;

TEST_F(NoteStoreTest, TemplateHoldsTheTablesAndFactoryRows) {
    EXPECT_TRUE(IsNoteDatabaseFile(TemplatePath(), true));
    // The factory-defaults row is read before RestoreFactoryDefaults runs; that command must then
    // touch exactly one row.
    db.RunQuery(sql::SelectDefaults());
    ASSERT_FALSE(db.Eof());
    EXPECT_EQ(db.FieldByName("Form_Color").AsString(), "0x00ACFFFF");
    EXPECT_EQ(db.FieldByName("Form_Transparent").AsInteger(), 200);
    db.RunCommand(sql::RestoreFactoryDefaults());
    EXPECT_EQ(db.RowsAffected(), 1);
    db.RunQuery(sql::SelectPreviousStart());
    EXPECT_TRUE(db::DateValue(db.FieldByName("Today").AsString()).has_value());
    EXPECT_EQ(Count("SELECT * FROM notes"), 0);
}

// The next Build_ID is the day's highest stored number plus one, and binned rows count. After 1 to
// 3 are inserted and 3 is binned, the fourth note gets 4, not 3. The day list shows 1, 2 and 4,
// the bin holds 3, and another day starts again at 1.
TEST_F(NoteStoreTest, BuildIdCountsNotesInTheRecycleBin) {
    EXPECT_EQ(NewBuildId(db, 2009, 7, 23), 1);
    for (int i = 1; i <= 3; ++i) {
        NoteRecord note = MakeNote(2009, 7, 23, "note " + std::to_string(i));
        EXPECT_EQ(InsertNewNote(db, note), (NoteKey{2009, 7, 23, i}));
    }
    db.RunCommand(sql::MoveToBin({2009, 7, 23, 3}));
    NoteRecord fourth = MakeNote(2009, 7, 23, "four");
    EXPECT_EQ(InsertNewNote(db, fourth).Id, 4);
    EXPECT_EQ(NewBuildId(db, 2009, 7, 24), 1);
    EXPECT_EQ(Count(sql::SelectDayNotes(2009, 7, 23)), 3);
    EXPECT_EQ(Count(sql::SelectRecycleBin()), 1);
}

TEST_F(NoteStoreTest, TheNextBuildIdNeverOverflows) {
    // The day's highest stored number (one written by import or another
    // program) and the next: nothing means the day takes no new note.
    const struct {
        // The value is held as int64_t so that stored numbers beyond the int range can be written
        // into the row.
        int64_t highest;
        // nullopt means the day is full, so both NewBuildId and InsertNewNote must throw
        // DayFullError.
        std::optional<int> next;
    } cases[] = {
        {1, 2},
        {kMaxBuildId - 1, kMaxBuildId},
        {kMaxBuildId, std::nullopt},
        {int64_t{2'147'483'647}, std::nullopt},
        {int64_t{4'294'967'297}, std::nullopt},  // 1 as an int: would give 2
        {0, 1},
        {-5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.highest);
        // The table is emptied for each case so that the updated row is the day's only note.
        db.RunCommand("DELETE FROM notes");
        NoteRecord first = MakeNote(2009, 7, 23, "first");
        const NoteKey key = InsertNewNote(db, first);
        db.RunCommand("UPDATE notes SET Build_ID = " + std::to_string(c.highest) +
                      " WHERE Build_ID = " + std::to_string(key.Id));
        NoteRecord next = MakeNote(2009, 7, 23, "next");
        if (c.next) {
            EXPECT_EQ(NewBuildId(db, 2009, 7, 23), *c.next);
            EXPECT_EQ(InsertNewNote(db, next).Id, *c.next);
            EXPECT_EQ(Count("SELECT * FROM notes"), 2);
        } else {
            EXPECT_THROW(NewBuildId(db, 2009, 7, 23), DayFullError);
            EXPECT_THROW(InsertNewNote(db, next), DayFullError);
            EXPECT_EQ(Count("SELECT * FROM notes"), 1);
        }
    }
}

// Quotes, double quotes and CRLF line breaks in the text and a quote in the photo name survive
// storing and reading. Saving an emptied Content stores an empty string, and that string is read
// back as empty text.
TEST_F(NoteStoreTest, TextWithQuotesAndLineBreaksRoundTrips) {
    const std::string text = "明天 9:00 開會 'A' \"B\"\r\n第二行\r\n";
    NoteRecord note = MakeNote(2009, 7, 23, text);
    note.Photo_Name = "王's photo.jpg";
    const NoteKey key = InsertNewNote(db, note);
    db.RunQuery(sql::SelectLiveNote(key));
    NoteRecord read = ReadNoteRecord(db);
    EXPECT_EQ(read.Content, text);
    EXPECT_EQ(read.Photo_Name, note.Photo_Name);

    read.Content = "";
    read.BeginTime = "10:00";
    SaveStoredNote(db, read);
    db.RunQuery(sql::SelectLiveNote(key));
    EXPECT_EQ(db.FieldByName("Content").AsString(), "");
    EXPECT_EQ(ReadNoteRecord(db).Content, "");
    EXPECT_EQ(db.FieldByName("BeginTime").AsString(), "10:00");
}

// Text one byte over the limit, and text with an emoji that Big5 cannot hold, are both refused
// before any row is written. Text of exactly kMaxTextBytes is stored.
TEST_F(NoteStoreTest, UnstorableTextIsRefusedAndNothingIsWritten) {
    NoteRecord note = MakeNote(2009, 7, 23, std::string(kMaxTextBytes + 1, 'x'));
    EXPECT_THROW(InsertNewNote(db, note), NoteTextError);
    note.Content = "笑 😀";
    EXPECT_THROW(InsertNewNote(db, note), NoteTextError);
    EXPECT_EQ(Count("SELECT * FROM notes"), 0);
    note.Content = std::string(kMaxTextBytes, 'x');
    InsertNewNote(db, note);
    EXPECT_EQ(Count("SELECT * FROM notes"), 1);
}

// Every statement the program builds runs against a database made from the
// template, including the date and time functions and LIKE.
TEST_F(NoteStoreTest, EveryStatementOfTheCatalogueRuns) {
    // The note has its alarm and sticky flags set so that the alarm and sticky queries find it.
    NoteRecord note = MakeNote(2009, 7, 23, "會議");
    note.Alarm_Flag = note.AlarmRun_Flag = 1;
    note.Note_Flag = 1;
    const NoteKey key = InsertNewNote(db, note);
    sql::SearchCriteria all;
    all.DayRange = {{DayOrdinal(2009, 7, 1), DayOrdinal(2009, 7, 31)}};
    all.TimeSpan = {{"08:00", "10:00"}};
    all.Color = sql::ColorChoice::One;
    all.ColorValue = 11337727;
    all.Finished = all.Alarm = all.Sticky = sql::Choice::Yes;
    // All three choices are first set to Yes, then Finished is turned back to No. The search
    // therefore asks for an unfinished note with an alarm that is sticky, which the one stored
    // note matches.
    all.Finished = sql::Choice::No;
    all.Keyword = "會議";
    const std::string overdue = sql::OverdueCondition("2009/7/22", "20:00", "2009/7/23", "09:30");
    const struct {
        std::string sql;
        int64_t rows;
    } queries[] = {
        {sql::SelectDayNotes(2009, 7, 23), 1},
        {sql::SelectLiveNote(key), 1},
        {sql::SelectAnyNote(key), 1},
        {sql::SelectBinNote(key), 0},
        {sql::SelectAllLiveNotes(), 1},
        {sql::SelectRecycleBin(), 0},
        {sql::SelectTodayListNotes(2009, 7, 23), 1},
        {sql::SelectNotesInRange(DayOrdinal(2009, 7, 23), DayOrdinal(2009, 7, 30)), 1},
        {sql::SelectNoteAlarmType(key), 1},
        {sql::SelectMailNote(key), 1},
        {sql::SelectSearch({}), 1},
        {sql::SelectSearch(all), 1},
        {sql::SelectAllStickyNotes(), 1},
        {sql::SelectStickyNotesOfDay(2009, 7, 23), 1},
        {sql::SelectStickyNotesOfMonth(2009, 7), 1},
        {sql::SelectStickyNotesInRange(DayOrdinal(2009, 7, 20), DayOrdinal(2009, 7, 26)), 1},
        {sql::SelectTodayAlarms("2009/7/23", "08:59"), 1},
        {sql::SelectTodayAlarms("2009/7/23", "09:01"), 0},
        {sql::SelectArmedAlarm(key), 1},
        {sql::SelectNoteAlarm(key), 1},
        {sql::SelectOverdueAlarms(overdue), 1},
        {sql::SelectTodayAlarmList("2009/7/23"), 1},
        {sql::SelectPreviousStart(), 1},
        {sql::SelectShowMinNoteList(), 1},
        {sql::SelectShowRecentNoteList(), 1},
        {sql::SelectRecentListDays(), 1},
        {sql::SelectDefaults(), 1},
        {sql::SelectDefaultAlarmType(), 1},
        {sql::SelectExportNote(key), 1},
        {sql::SelectMemo(sql::MemoKind::Week, 2009, 30), 0},
        {sql::CountMemo(sql::MemoKind::Others, 0, 0), 1},
    };
    for (const auto& q : queries) {
        SCOPED_TRACE(q.sql);
        EXPECT_EQ(Count(q.sql), q.rows);
    }
    const std::string commands[] = {sql::UpdatePreviousStart("2009/7/23", "09:30"),
                                    sql::UpdateShowMinNoteList(1),
                                    sql::UpdateShowRecentNoteList(1),
                                    sql::UpdateRecentListDays(5),
                                    sql::UpdateDefaults({}),
                                    sql::InsertMemo(sql::MemoKind::Month, 2009, 7, "月"),
                                    sql::UpdateMemo(sql::MemoKind::Month, 2009, 7, "月摘要"),
                                    sql::MarkFinished(key),
                                    sql::DismissAlarm(key),
                                    sql::DismissAndFinish(key),
                                    sql::MoveDayToBin(2009, 7, 23),
                                    sql::RestoreFromBin(key),
                                    sql::MoveToBin(key)};
    // The commands run in list order, and their effects build on each other. MoveDayToBin bins the
    // note, RestoreFromBin returns it, and the final MoveToBin leaves it in the bin, which is why
    // the bin photo and alarm lookups below each find one row.
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        EXPECT_NO_THROW(db.RunCommand(command));
    }
    EXPECT_EQ(Count(sql::SelectBinPhotoName(key)), 1);
    EXPECT_EQ(Count(sql::SelectBinAlarmType(key)), 1);
    db.RunQuery(sql::SelectMemo(sql::MemoKind::Month, 2009, 7));
    EXPECT_EQ(DecodeHexText(db.FieldAt(0).AsString()), "月摘要");
    // DeleteForever removes the row even though it lies in the bin, so no lookup finds it
    // afterwards.
    db.RunCommand(sql::DeleteForever(key));
    EXPECT_EQ(Count(sql::SelectAnyNote(key)), 0);
}

TEST_F(NoteStoreTest, LookupsUseTheIndexes) {
    // Joins the detail column of every EXPLAIN QUERY PLAN row, so a test can search the plan for
    // the name of an index.
    const auto plan = [&](const std::string& statement) {
        std::string text;
        for (db.RunQuery("EXPLAIN QUERY PLAN " + statement); !db.Eof(); db.Next())
            text += db.FieldByName("detail").AsString() + "\n";
        return text;
    };
    EXPECT_NE(plan(sql::SelectDayNotes(2009, 7, 23)).find("notes_day"), std::string::npos);
    EXPECT_NE(plan(sql::SelectMaxBuildId(2009, 7, 23)).find("notes_day"), std::string::npos);
    EXPECT_NE(plan(sql::SelectNotesInRange(47121, 47151)).find("notes_day_number"),
              std::string::npos);
    EXPECT_NE(plan(sql::SelectTodayAlarms("2009/7/23", "09:00")).find("notes_alarm_date"),
              std::string::npos);
}

// ---- start-up recovery ------------------------------------------------------------------

class RecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each recovery test starts with a usable template and a database copied from it, both
        // under their real names in the folder.
        db::Database::CopyFile(TemplatePath(), folder.File(kTemplateFileName));
        db::Database::CopyFile(TemplatePath(), folder.File(kDatabaseFileName));
    }
    bool Start() {
        // Each message OpenOrRecoverDatabase reports is appended in order, so tests can compare
        // the whole sequence.
        return OpenOrRecoverDatabase(database, folder.Path(),
                                     [&](const std::string& m) { messages.push_back(m); });
    }
    void AddNote(const std::string& text) {
        NoteRecord note = MakeNote(2009, 7, 23, text);
        InsertNewNote(database, note);
    }
    int64_t Notes() {
        database.RunQuery("SELECT COUNT(*) AS Result FROM notes");
        return database.FieldByName("Result").AsInteger();
    }

    TempFolder folder;
    db::Database database;
    std::vector<std::string> messages;
};

TEST_F(RecoveryTest, ExistingDatabaseOpensSilently) {
    EXPECT_TRUE(Start());
    EXPECT_TRUE(messages.empty());
}

// The backup copy is refreshed after the first note only. Once the database file is deleted, Start
// restores that copy, so the second note is lost and one note remains.
TEST_F(RecoveryTest, DeletedDatabaseComesBackFromTheLastBackupCopy) {
    ASSERT_TRUE(Start());
    AddNote("kept in the copy");
    ASSERT_TRUE(RefreshBackupCopy(database, folder.Path()));
    AddNote("after the copy");
    database.Close();
    ASSERT_TRUE(db::RemoveFile(folder.File(kDatabaseFileName)));

    EXPECT_TRUE(Start());
    EXPECT_EQ(messages, (std::vector<std::string>{kMsgDatabaseLost, kMsgBackupRestored}));
    EXPECT_EQ(Notes(), 1);
}

TEST_F(RecoveryTest, WithoutABackupCopyTheTemplateIsUsed) {
    db::RemoveFile(folder.File(kDatabaseFileName));
    // A backup copy that is not a database makes the restore fail, so recovery falls back to the
    // template and reports three messages.
    TempFolder::WriteFile(folder.File(kBackupCopyFileName), "not a database");
    EXPECT_TRUE(Start());
    EXPECT_EQ(messages, (std::vector<std::string>{kMsgDatabaseLost, kMsgBackupRestoreFailed,
                                                  kMsgTemplateCreated}));
    EXPECT_EQ(Notes(), 0);
}

// Without a template there is nothing to recover from. Start returns false, its third and last
// message asks the user to reinstall, and no database file is left behind.
TEST_F(RecoveryTest, WithoutTheTemplateTheProgramEnds) {
    db::RemoveFile(folder.File(kDatabaseFileName));
    db::RemoveFile(folder.File(kTemplateFileName));
    EXPECT_FALSE(Start());
    EXPECT_EQ(messages.back(), " 系統預設資料庫建立失敗\n請重新安裝「Dorvel」");
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_FALSE(db::FileExists(folder.File(kDatabaseFileName)));
}

TEST_F(RecoveryTest, UnusableDatabaseIsSetAsideNotDeleted) {
    ASSERT_TRUE(Start());
    AddNote("in the copy");
    RefreshBackupCopy(database, folder.Path());
    database.Close();
    const std::string junk(5000, 'z');
    TempFolder::WriteFile(folder.File(kDatabaseFileName), junk);
    // The folder already holds "Pick.mdb.bad", so the junk file is set aside as "Pick.mdb.bad2"
    // and the earlier file is left untouched.
    TempFolder::WriteFile(folder.File("Pick.mdb.bad"), "an earlier one");

    EXPECT_TRUE(Start());
    EXPECT_EQ(messages, (std::vector<std::string>{kMsgDatabaseLost, kMsgBackupRestored}));
    EXPECT_EQ(Notes(), 1);
    EXPECT_EQ(TempFolder::ReadFile(folder.File("Pick.mdb.bad2")), junk);
    EXPECT_EQ(TempFolder::ReadFile(folder.File("Pick.mdb.bad")), "an earlier one");
}

TEST_F(RecoveryTest, ADatabaseOfAnotherProgramCountsAsUnusable) {
    db::RemoveFile(folder.File(kDatabaseFileName));
    {
        // This scope closes the foreign database before Start opens it. Its notes table lacks the
        // program's columns, so it is set aside as unusable.
        db::Database other;
        other.Open(folder.File(kDatabaseFileName), db::OpenMode::Create);
        other.RunCommand("CREATE TABLE notes (Build_ID INTEGER, Build_year INTEGER)");
    }
    EXPECT_TRUE(Start());
    EXPECT_TRUE(db::FileExists(folder.File("Pick.mdb.bad")));
    EXPECT_EQ(messages.back(), kMsgTemplateCreated);
}

TEST_F(RecoveryTest, AJournalLeftWithoutItsDatabaseIsNeverApplied) {
    db::RemoveFile(folder.File(kDatabaseFileName));
    // A journal found without its database is renamed beside the set-aside name rather than
    // applied, so the new database made from the template stays empty.
    TempFolder::WriteFile(folder.File("Pick.mdb-journal"), std::string(2048, 'q'));
    EXPECT_TRUE(Start());
    EXPECT_FALSE(db::FileExists(folder.File("Pick.mdb-journal")));
    EXPECT_TRUE(db::FileExists(folder.File("Pick.mdb.bad-journal")));
    EXPECT_EQ(Notes(), 0);
}

TEST_F(RecoveryTest, ADatabaseHeldByAnotherProgramIsLeftAsItIsAndNamed) {
    db::Database other;
    other.Open(folder.File(kDatabaseFileName));
    // The exclusive transaction keeps the file locked. Start must throw a DbError that reports the
    // file as in use, add no recovery messages and set nothing aside; once the lock is committed,
    // Start succeeds.
    other.RunCommand("BEGIN EXCLUSIVE");
    try {
        Start();
        ADD_FAILURE() << "a held database opened";
    } catch (const db::DbError& error) {
        EXPECT_TRUE(error.FileInUse()) << error.what();
        EXPECT_FALSE(error.NotADatabase());
        EXPECT_EQ(DatabaseUnavailableMessage(error, "Dorvel"),
                  "資料庫 Pick.mdb 正被其他程式使用！\n請關閉該程式後再啟動 Dorvel。");
    }
    EXPECT_TRUE(messages.empty()) << "a held file is not a lost one";
    EXPECT_FALSE(db::FileExists(folder.File("Pick.mdb.bad")));
    other.RunCommand("COMMIT");
    EXPECT_TRUE(Start());
}

// ---- backup and restore ---------------------------------------------------------------------

TEST_F(NoteStoreTest, BackupAndRestoreOfTheWholeDatabase) {
    NoteRecord first = MakeNote(2009, 7, 23, "first");
    InsertNewNote(db, first);
    const std::string backup = folder.File("備份.dv");
    // The copy is made while a query result is still open.
    db.RunQuery(sql::SelectAllLiveNotes());  // a result open during the copy
    ASSERT_TRUE(BackupDatabase(db, backup));
    NoteRecord second = MakeNote(2009, 7, 24, "second");
    InsertNewNote(db, second);
    EXPECT_EQ(Count("SELECT * FROM notes"), 2);

    // The restore replaces the open database's contents, so the note added after the backup is
    // gone both at once and after reopening the file.
    ASSERT_TRUE(RestoreDatabase(db, backup));
    EXPECT_EQ(Count("SELECT * FROM notes"), 1);
    db.Close();
    OpenDatabase(db, Pick());
    EXPECT_EQ(Count("SELECT * FROM notes"), 1);
}

TEST_F(NoteStoreTest, RestoringAFileThatIsNoNoteDatabaseChangesNothing) {
    NoteRecord note = MakeNote(2009, 7, 23, "stays");
    InsertNewNote(db, note);
    const std::string text = folder.File("letter.dv");
    TempFolder::WriteFile(text, std::string(10000, 'L'));
    // A plain text file, a database whose notes table has the wrong shape, and a missing file are
    // all refused, and the stored note stays.
    EXPECT_FALSE(RestoreDatabase(db, text));
    const std::string foreign = folder.File("foreign.dv");
    {
        db::Database other;
        other.Open(foreign, db::OpenMode::Create);
        other.RunCommand("CREATE TABLE notes (ID INTEGER)");
    }
    EXPECT_FALSE(RestoreDatabase(db, foreign));
    EXPECT_FALSE(RestoreDatabase(db, folder.File("missing.dv")));
    EXPECT_EQ(Count("SELECT * FROM notes"), 1);
    // Backing up into a folder that does not exist returns false.
    EXPECT_FALSE(BackupDatabase(db, folder.File("no folder/x.dv")));
}

}  // namespace
}  // namespace notestore
