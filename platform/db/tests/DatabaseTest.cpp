/*
 * Tests Database against a temporary file. SetUp creates a five-row notes table, and each test
 * runs statements through RunCommand and RunQuery. Rows are read with the Eof/Next cursor and
 * FieldByName or FieldAt. The tests cover field conversions, refused statements, the TimeValue and
 * DateValue SQL functions, transactions, and copying or replacing the database file.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/db/Database.h"
#include "platform/db/FileOps.h"
#include "platform/db/Literal.h"
#include "platform/db/tests/TempFolder.h"

namespace platform::db {
namespace {

using testing::TempFolder;

class DatabaseTest : public ::testing::Test {
protected:
    // Row n gets Build_day n and BeginTime "08:30" through "12:30", zero-padded below ten. It also
    // gets Alarm_Date "2009/7/21" through "2009/7/25" and Content "A4404142".
    void SetUp() override {
        path = folder.File("Pick.mdb");
        db.Open(path, OpenMode::Create);
        db.RunCommand(
            "CREATE TABLE notes (ID INTEGER PRIMARY KEY, Build_day INTEGER, BeginTime TEXT, "
            "Alarm_Date TEXT, Content TEXT)");
        for (int day = 1; day <= 5; ++day) {
            db.RunCommand("INSERT INTO notes (Build_day, BeginTime, Alarm_Date, Content) VALUES (" +
                          SqlNumber(day) + ", " +
                          SqlText((day + 7 < 10 ? "0" : "") + std::to_string(day + 7) + ":30") +
                          ", " + SqlText("2009/7/" + std::to_string(20 + day)) + ", " +
                          SqlText("A4404142") + ")");
        }
    }

    // Runs the query and walks the cursor to Eof, collecting Build_day from each row. Every query
    // passed in must therefore return that column.
    std::vector<int64_t> Days(const std::string& sql) {
        std::vector<int64_t> days;
        for (db.RunQuery(sql); !db.Eof(); db.Next())
            days.push_back(db.FieldByName("Build_day").AsInteger());
        return days;
    }

    TempFolder folder;
    std::string path;
    Database db;
};

TEST_F(DatabaseTest, QueryReadsRowsByFieldName) {
    db.RunQuery("SELECT * FROM notes WHERE Build_day >= 4 ORDER BY Build_day");
    ASSERT_FALSE(db.Eof());
    // Field names match regardless of case, and an integer column can also be read as the text
    // "4".
    EXPECT_EQ(db.FieldByName("build_DAY").AsInteger(), 4);
    EXPECT_EQ(db.FieldByName("BeginTime").AsString(), "11:30");
    EXPECT_EQ(db.FieldByName("Build_day").AsString(), "4");
    db.Next();
    EXPECT_EQ(db.FieldByName("Build_day").AsInteger(), 5);
    db.Next();
    EXPECT_TRUE(db.Eof());
    // Once the cursor is at Eof, reading a field throws.
    EXPECT_THROW(db.FieldByName("Build_day"), DbError);
    db.Next();  // past the end stays at the end
    EXPECT_TRUE(db.Eof());
    // The record count still covers the whole result after the cursor has run past the end.
    EXPECT_EQ(db.RecordCount(), 2);
}

TEST_F(DatabaseTest, RecordCountKeepsTheCurrentRow) {
    db.RunQuery("SELECT Build_day FROM notes ORDER BY Build_day");
    db.Next();
    db.Next();
    // Counting does not move the cursor: after two Next calls it stays on row 3 and then moves on
    // to 4.
    EXPECT_EQ(db.RecordCount(), 5);
    EXPECT_EQ(db.FieldByName("Build_day").AsInteger(), 3);
    db.Next();
    EXPECT_EQ(db.FieldByName("Build_day").AsInteger(), 4);

    db.RunQuery("SELECT * FROM notes WHERE Build_day = 99");
    EXPECT_TRUE(db.Eof());
    EXPECT_EQ(db.RecordCount(), 0);
}

// Content is in the table but not in this result, so asking for it throws.
TEST_F(DatabaseTest, UnknownFieldIsAnError) {
    db.RunQuery("SELECT Build_day FROM notes");
    EXPECT_THROW(db.FieldByName("Content"), DbError);
}

TEST_F(DatabaseTest, MaxOfAnEmptySetReadsAsZero) {
    db.RunQuery("SELECT MAX(Build_day) FROM notes WHERE Build_day > 10");
    ASSERT_FALSE(db.Eof());
    // MAX over no rows still yields one row, holding NULL. That NULL reads as 0 and as the empty
    // text.
    EXPECT_TRUE(db.FieldAt(0).IsNull());
    EXPECT_EQ(db.FieldAt(0).AsInteger(), 0);
    EXPECT_EQ(db.FieldAt(0).AsString(), "");
    db.RunQuery("SELECT COUNT(*) AS Result FROM notes");
    EXPECT_EQ(db.FieldByName("Result").AsInteger(), 5);
}

TEST_F(DatabaseTest, IntegerFieldRefusesText) {
    db.RunQuery("SELECT BeginTime, '12' AS Twelve, 2.0 AS Two, 2.5 AS Half FROM notes");
    // Text holding an integer, and a real with no fraction, both convert. "08:30" and 2.5 do not,
    // and those reads throw.
    EXPECT_EQ(db.FieldByName("Twelve").AsInteger(), 12);
    EXPECT_EQ(db.FieldByName("Two").AsInteger(), 2);
    EXPECT_THROW(db.FieldByName("BeginTime").AsInteger(), DbError);
    EXPECT_THROW(db.FieldByName("Half").AsInteger(), DbError);
}

TEST_F(DatabaseTest, FailingStatementsRaiseAndLeaveDataAlone) {
    EXPECT_THROW(db.RunCommand("UPDATE nosuchtable SET x = 1"), DbError);
    EXPECT_THROW(db.RunQuery("SELECT * FROM notes WHERE"), DbError);
    // A second statement smuggled behind the first is never run.
    EXPECT_THROW(db.RunCommand("UPDATE notes SET Build_day = 0; DELETE FROM notes"), DbError);
    EXPECT_THROW(db.RunCommand(std::string("DELETE FROM notes WHERE Build_day = 1\0 OR 1", 41)),
                 DbError);
    EXPECT_EQ(Days("SELECT * FROM notes ORDER BY Build_day"),
              (std::vector<int64_t>{1, 2, 3, 4, 5}));
}

TEST_F(DatabaseTest, QuotedValuesCannotChangeAStatement) {
    // The hostile text is stored as it is. Exactly one row changes, and the table keeps five rows.
    const std::string hostile = "x'); DELETE FROM notes; --";
    db.RunCommand("UPDATE notes SET Content = " + SqlText(hostile) + " WHERE Build_day = 2");
    EXPECT_EQ(db.RowsAffected(), 1);
    db.RunQuery("SELECT Content FROM notes WHERE Build_day = 2");
    EXPECT_EQ(db.FieldByName("Content").AsString(), hostile);
    EXPECT_EQ(db.RecordCount(), 1);
    db.RunQuery("SELECT COUNT(*) AS Result FROM notes");
    EXPECT_EQ(db.FieldByName("Result").AsInteger(), 5);
}

TEST_F(DatabaseTest, TimeValueAndDateValueCompareClockAndCalendar) {
    // Text order would put "9:30" after "11:30" and "2009/7/3" after
    // "2009/7/21"; the functions compare the times and dates themselves.
    db.RunCommand(
        "UPDATE notes SET BeginTime = '9:30', Alarm_Date = '2009/7/3' "
        "WHERE Build_day = 1");
    // After the update, rows 1 ("9:30") and 2 ("09:30") fall before 10:00. This shows the
    // comparison uses clock time, not text order.
    EXPECT_EQ(Days("SELECT * FROM notes WHERE TimeValue(BeginTime) < TimeValue('10:00')"),
              (std::vector<int64_t>{1, 2}));
    // Only row 1's 2009/7/3 is before 2009/7/22. Row 2's 2009/7/22 is equal, so it is left out.
    EXPECT_EQ(Days("SELECT * FROM notes WHERE DateValue(Alarm_Date) < DateValue('2009/7/22') "
                   "ORDER BY Build_day"),
              (std::vector<int64_t>{1}));
    // Function names match in any case. 11:30 and 12:30 are the rows at or after 11:30.
    EXPECT_EQ(Days("SELECT * FROM notes WHERE timevalue(BeginTime) >= TIMEVALUE('11:30') "
                   "ORDER BY Build_day"),
              (std::vector<int64_t>{4, 5}));
    // NULL passes through TimeValue as NULL rather than raising an error.
    EXPECT_EQ(Days("SELECT * FROM notes WHERE TimeValue(NULL) IS NULL AND Build_day = 3"),
              (std::vector<int64_t>{3}));
}

TEST_F(DatabaseTest, UnreadableTimeOrDateIsAnErrorNotAMiss) {
    // Unreadable text makes the query fail rather than quietly dropping the row. This applies to
    // the stored value 'later' and to the invalid date 2009/2/30.
    db.RunCommand("UPDATE notes SET BeginTime = 'later' WHERE Build_day = 3");
    EXPECT_THROW(Days("SELECT * FROM notes WHERE TimeValue(BeginTime) > TimeValue('00:00')"),
                 DbError);
    EXPECT_THROW(Days("SELECT * FROM notes WHERE DateValue(Alarm_Date) = DateValue('2009/2/30')"),
                 DbError);
}

TEST_F(DatabaseTest, LikeFindsHexTextAnywhere) {
    db.RunCommand("UPDATE notes SET Content = 'B77CC4B3' WHERE Build_day = 4");
    EXPECT_EQ(Days("SELECT * FROM notes WHERE Content LIKE '%C4B3%'"), (std::vector<int64_t>{4}));
    // Four rows still hold A4404142, which contains "4041". Row 4 now holds B77CC4B3.
    EXPECT_EQ(Days("SELECT * FROM notes WHERE Content LIKE '%4041%' ORDER BY Build_day").size(),
              4u);
}

TEST_F(DatabaseTest, UnfinishedTransactionChangesNothing) {
    {
        Database::Transaction transaction(db);
        db.RunCommand("DELETE FROM notes WHERE Build_day = 1");
        db.RunCommand("DELETE FROM notes WHERE Build_day = 2");
    }
    EXPECT_EQ(Days("SELECT * FROM notes").size(), 5u);
    {
        Database::Transaction transaction(db);
        db.RunCommand("DELETE FROM notes WHERE Build_day = 1");
        transaction.Commit();
    }
    EXPECT_EQ(Days("SELECT * FROM notes").size(), 4u);
}

TEST_F(DatabaseTest, OpeningAMissingFileCreatesNothing) {
    Database other;
    const std::string missing = folder.File("missing.mdb");
    // Opening in the default mode throws either at Open or at the first query. Either way, no file
    // is created at that path.
    EXPECT_THROW(
        {
            other.Open(missing);
            other.RunQuery("SELECT 1");
        },
        DbError);
    EXPECT_FALSE(FileExists(missing));
}

TEST_F(DatabaseTest, AFileThatIsNoDatabaseSaysSo) {
    const std::string junk = folder.File("junk.mdb");
    TempFolder::WriteFile(junk, std::string(4096, 'x'));
    Database other;
    // Open succeeds on 4096 bytes of 'x'. The first query then raises an error that reports
    // NotADatabase.
    other.Open(junk);
    try {
        other.RunQuery("SELECT * FROM notes");
        FAIL() << "a text file opened as a database";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.NotADatabase()) << error.what();
    }
}

TEST_F(DatabaseTest, CopyIsConsistentWhileAResultIsOpen) {
    const std::string copy = folder.File("bobo.dudu");
    TempFolder::WriteFile(copy, "an older copy");
    db.RunQuery("SELECT * FROM notes ORDER BY Build_day");
    db.Next();
    // The copy overwrites an existing file while a result is open, and the cursor stays on row 2.
    // No ".part" file is left behind, and the copy opens read-only with all five rows.
    db.CopyTo(copy);
    EXPECT_EQ(db.FieldByName("Build_day").AsInteger(), 2);  // the result went on
    EXPECT_FALSE(FileExists(copy + ".part"));

    Database restored;
    restored.Open(copy, OpenMode::ReadOnly);
    restored.RunQuery("SELECT COUNT(*) AS Result FROM notes");
    EXPECT_EQ(restored.FieldByName("Result").AsInteger(), 5);
}

TEST_F(DatabaseTest, FailedCopyLeavesTheTargetAlone) {
    // A copy into a missing folder throws, as does a copy from a missing source. In both cases no
    // target file appears.
    EXPECT_THROW(db.CopyTo(folder.File("no such folder/copy.dv")), DbError);
    EXPECT_THROW(Database::CopyFile(folder.File("missing.dv"), folder.File("copy.dv")), DbError);
    EXPECT_FALSE(FileExists(folder.File("copy.dv")));
}

TEST_F(DatabaseTest, ReplaceContentTakesAllOrNothing) {
    const std::string other = folder.File("other.dv");
    {
        Database source;
        source.Open(other, OpenMode::Create);
        source.RunCommand("CREATE TABLE notes (ID INTEGER PRIMARY KEY, Build_day INTEGER)");
        source.RunCommand("INSERT INTO notes (Build_day) VALUES (31)");
    }
    const std::string junk = folder.File("junk.dv");
    TempFolder::WriteFile(junk, std::string(8192, 'j'));
    // Junk content is refused, and the five rows remain. A valid database then replaces the
    // content entirely, and a fresh connection to the same file sees just its single row.
    EXPECT_THROW(db.ReplaceContentFrom(junk), DbError);
    EXPECT_EQ(Days("SELECT * FROM notes").size(), 5u);

    db.ReplaceContentFrom(other);
    EXPECT_EQ(Days("SELECT * FROM notes"), (std::vector<int64_t>{31}));
    Database reopened;
    reopened.Open(path);
    reopened.RunQuery("SELECT COUNT(*) AS Result FROM notes");
    EXPECT_EQ(reopened.FieldByName("Result").AsInteger(), 1);
}

TEST_F(DatabaseTest, TableColumnsAndQuickCheck) {
    EXPECT_EQ(db.TableColumns("notes"),
              (std::vector<std::string>{"ID", "Build_day", "BeginTime", "Alarm_Date", "Content"}));
    EXPECT_TRUE(db.TableColumns("nosuch").empty());
    // Columns come back in declared order. An unknown table, or a name holding a quote, gives an
    // empty list.
    EXPECT_TRUE(db.TableColumns("notes') --").empty());
    EXPECT_EQ(db.QuickCheck(), "ok");
}

}  // namespace
}  // namespace platform::db
