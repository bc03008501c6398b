// The automatic backup copy "bobo.dudu" written at exit is never replaced
// by something worse than it: a table of the states start-up and exit can
// meet. Native only: one case kills the copying process part-way.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/tests/CrashingChild.h"
#include "planner/notestore/tests/NoteStoreFixture.h"
#include "platform/db/Database.h"
#include "platform/db/FileOps.h"
#include "platform/db/tests/TempFolder.h"

namespace notestore {
namespace {

namespace db = platform::db;
using db::testing::TempFolder;
using testing::ChildEnd;
using testing::MakeNote;
using testing::RunInChild;
using testing::TemplatePath;

int64_t NoteCount(const std::string& path) {
    db::Database database;
    database.Open(path, db::OpenMode::ReadOnly);
    database.RunQuery("SELECT COUNT(*) AS Result FROM notes");
    return database.FieldByName("Result").AsInteger();
}

// A database of `notes` notes at `path`, made from the template.
void MakeDatabase(const std::string& path, int notes) {
    db::Database::CopyFile(TemplatePath(), path);
    db::Database database;
    OpenDatabase(database, path);
    for (int i = 0; i < notes; ++i) {
        NoteRecord note = MakeNote(2026, 1 + i % 12, 1 + i % 28, std::string(600, 'a' + i % 26));
        InsertNewNote(database, note);
    }
}

// Spoils the page type of a page in the middle of the file: SQLite still
// opens it and reads the schema, and its quick check finds the damage.
void DamagePage(const std::string& path) {
    std::fstream file(db::PathFromUtf8(path), std::ios::in | std::ios::out | std::ios::binary);
    unsigned char header[18];
    file.read(reinterpret_cast<char*>(header), sizeof header);
    const int pageSize = header[16] << 8 | header[17];
    file.seekg(0, std::ios::end);
    const int64_t pages = static_cast<int64_t>(file.tellg()) / pageSize;
    file.seekp((pages / 2) * pageSize);
    file.put('\x7f');
}

struct Program {
    TempFolder folder;
    std::string File(const char* name) const { return folder.File(name); }
};

struct CopyCase {
    const char* name;
    // Lays out the program folder: "Pick.mdb", "bobo.dudu", the template.
    std::function<void(Program&)> setUp;
    // What start-up would do before the exit that refreshes the copy.
    bool startUp;  // false: the damaged database is opened as is (it still opens)
    bool killMidCopy;
    bool refreshed;  // the copy is the database's afterwards
    bool setAside;   // the previous copy is kept as "bobo.dudu.bad"
};

void GoodCopy(Program& p) {
    MakeDatabase(p.File(kBackupCopyFileName), 5);
}

const CopyCase kCases[] = {
    {"a sound database replaces the copy",
     [](Program& p) {
         GoodCopy(p);
         MakeDatabase(p.File(kDatabaseFileName), 40);
     },
     true, false, true, false},
    {"a damaged database that still opens leaves the copy",
     [](Program& p) {
         GoodCopy(p);
         MakeDatabase(p.File(kDatabaseFileName), 40);
         DamagePage(p.File(kDatabaseFileName));
     },
     false, false, false, false},
    {"the template used after a failed recovery leaves the unusable copy",
     [](Program& p) {
         db::Database::CopyFile(TemplatePath(), p.File(kTemplateFileName));
         TempFolder::WriteFile(p.File(kBackupCopyFileName), std::string(8192, 'x'));
     },
     true, false, false, false},
    {"a crash while copying leaves the previous copy whole",
     [](Program& p) {
         GoodCopy(p);
         MakeDatabase(p.File(kDatabaseFileName), 40);
     },
     true, true, false, false},
    {"an unusable copy is set aside, not overwritten",
     [](Program& p) {
         TempFolder::WriteFile(p.File(kBackupCopyFileName), "not a database");
         MakeDatabase(p.File(kDatabaseFileName), 40);
     },
     true, false, true, true},
};

TEST(BackupCopyTest, NeverReplacedBySomethingWorse) {
    for (const CopyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Program program;
        c.setUp(program);
        const std::string copy = program.File(kBackupCopyFileName);
        const std::string before = TempFolder::ReadFile(copy);

        db::Database database;
        DatabaseOrigin origin = DatabaseOrigin::Existing;
        if (c.startUp) {
            ASSERT_TRUE(OpenOrRecoverDatabase(
                database, program.folder.Path(), [](const std::string&) {}, "Dorvel", &origin));
        } else {
            database.Open(program.File(kDatabaseFileName));
            ASSERT_NE(database.QuickCheck(), "ok") << "the fixture is not damaged";
        }
        bool result = false;
        if (c.killMidCopy) {
            database.Close();
            const auto refresh = [&] {
                db::Database again;
                OpenDatabase(again, program.File(kDatabaseFileName));
                if (!RefreshBackupCopy(again, program.folder.Path())) throw std::runtime_error("");
            };
            const auto whole = RunInChild(refresh);
            ASSERT_EQ(whole.End, ChildEnd::Completed);
            // Restore the old copy, then die half way through the copy.
            TempFolder::WriteFile(copy, before);
            ASSERT_EQ(RunInChild(refresh, whole.FileChanges / 2).End, ChildEnd::Killed);
        } else {
            result = RefreshBackupCopy(database, program.folder.Path(), origin);
        }
        EXPECT_EQ(result, c.refreshed);
        if (c.refreshed) {
            EXPECT_TRUE(IsNoteDatabaseFile(copy, true));
            EXPECT_EQ(NoteCount(copy), 40);
        } else {
            EXPECT_EQ(TempFolder::ReadFile(copy), before) << "the previous copy changed";
        }
        EXPECT_EQ(db::FileExists(copy + ".bad"), c.setAside);
        if (c.setAside) {
            EXPECT_EQ(TempFolder::ReadFile(copy + ".bad"), before);
        }
    }
}

}  // namespace
}  // namespace notestore
