// Kills the note store's writing operations (and the alarms' repeat
// copies, which write notes and their music files) part-way, many times, and
// checks what the next start finds: a database that opens and passes
// SQLite's quick check, every note in its old or its new version, no
// half-written file under a final name, a start without questions, and
// the operation succeeding when run again.
//
// ORV_KILL_COUNT (default 60) sets the kills of the whole run, shared
// among the operations; ORV_KILL_SEED (default 20261213) their points.
// scripts/killtest runs the long version.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "planner/alarms/RepeatCopies.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteFiles.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/notestore/Statements.h"
#include "planner/notestore/TransferFile.h"
#include "planner/notestore/tests/CrashingChild.h"
#include "planner/notestore/tests/NoteStoreFixture.h"
#include "platform/db/Database.h"
#include "platform/db/FileOps.h"
#include "platform/db/tests/TempFolder.h"

namespace notestore {
namespace {

namespace db = platform::db;
namespace fs = std::filesystem;
using db::testing::TempFolder;
using testing::ChildEnd;
using testing::ChildRun;
using testing::MakeNote;
using testing::RunInChild;
using testing::TemplatePath;

// key -> every column of the row; an absent key is absent from the map.
using Snapshot = std::map<std::string, std::string>;

// Files of the program folder the operations touch.
constexpr const char* kBackupTarget = "備份.dv";
constexpr const char* kRestoreSource = "還原.dv";
constexpr const char* kExportTarget = "匯出.dvs";
constexpr const char* kImportSource = "匯入.dvs";

constexpr int kNotes = 120;

// The note whose alarm repeats, with a music file large enough that a kill
// often lands while a copy of it is being written; its copies' days hold
// no other note.
constexpr NoteKey kRepeatingNote{2028, 3, 1, 1};
constexpr const char* kMusicName = "鈴聲.mp3";
constexpr size_t kMusicBytes = 3u << 20;
constexpr int kRepeatCopies = 12;  // daily, 2028/3/2 .. 2028/3/13

int64_t EnvNumber(const char* name, int64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoll(text, nullptr, 10) : fallback;
}

std::string KeyText(const NoteKey& key) {
    return std::to_string(key.Year) + "/" + std::to_string(key.Month) + "/" +
           std::to_string(key.Day) + "#" + std::to_string(key.Id);
}

Snapshot ReadSnapshot(const std::string& path) {
    db::Database database;
    database.Open(path, db::OpenMode::ReadOnly);
    Snapshot snapshot;
    for (database.RunQuery("SELECT * FROM notes"); !database.Eof(); database.Next()) {
        std::string row;
        for (int i = 0; i < database.FieldCount(); ++i)
            if (database.FieldName(i) != "ID") row += database.FieldAt(i).AsString() + '\x1f';
        const NoteKey key{static_cast<int>(database.FieldByName("Build_year").AsInteger()),
                          static_cast<int>(database.FieldByName("Build_month").AsInteger()),
                          static_cast<int>(database.FieldByName("Build_day").AsInteger()),
                          static_cast<int>(database.FieldByName("Build_ID").AsInteger())};
        snapshot[KeyText(key)] = row;
    }
    return snapshot;
}

std::optional<std::string> Find(const Snapshot& snapshot, const std::string& key) {
    const auto it = snapshot.find(key);
    if (it == snapshot.end()) return std::nullopt;
    return it->second;
}

std::string NoteText(int i, const char* version) {
    // Long enough that the notes fill many pages of the file.
    std::string text = std::string(version) + " 第 " + std::to_string(i) + " 則記事\r\n";
    while (text.size() < 400) text += "會議紀錄與待辦事項 " + std::to_string(i) + " ";
    return text;
}

std::vector<NoteKey> AllKeys() {
    std::vector<NoteKey> keys;
    for (int i = 0; i < kNotes; ++i) keys.push_back({2026, 1 + i % 12, 1 + i % 28, 1 + i / 84});
    return keys;
}

// The program folder every kill starts from, made once: "Pick.mdb" with
// the notes, the backup copy of an older state, the template, an earlier
// backup and export under the operations' target names, a file to import
// (half changed notes, half new ones) and a backup to restore.
class Baseline {
public:
    static const Baseline& Get() {
        static Baseline baseline;
        return baseline;
    }
    const TempFolder& Folder() const { return m_folder; }
    const std::vector<NoteKey>& Keys() const { return m_keys; }
    const std::vector<std::string>& ImportOrder() const { return m_importOrder; }
    const std::string& Music() const { return m_music; }

private:
    Baseline() {
        const std::string pick = m_folder.File(kDatabaseFileName);
        db::Database::CopyFile(TemplatePath(), pick);
        db::Database::CopyFile(TemplatePath(), m_folder.File(kTemplateFileName));
        db::Database database;
        OpenDatabase(database, pick);
        for (int i = 0; i < kNotes; ++i) {
            const NoteKey key = AllKeys()[static_cast<size_t>(i)];
            NoteRecord note = MakeNote(key.Year, key.Month, key.Day, NoteText(i, "舊"));
            m_keys.push_back(InsertNewNote(database, note));
            if (i == kNotes * 2 / 3) {
                database.CopyTo(m_folder.File(kBackupCopyFileName));
                database.CopyTo(m_folder.File(kBackupTarget));
                ExportNotes(database, m_keys, m_folder.File(kExportTarget));
            }
        }
        // The backup to restore: every note changed, a third gone, some new.
        database.CopyTo(m_folder.File(kRestoreSource));
        {
            db::Database source;
            OpenDatabase(source, m_folder.File(kRestoreSource));
            source.RunCommand(
                "UPDATE notes SET Content = Content || '41', Form_Top = Form_Top + 1");
            source.RunCommand("DELETE FROM notes WHERE Build_month > 8");
            for (int i = 0; i < 20; ++i) {
                NoteRecord note = MakeNote(2027, 3, 1 + i, NoteText(i, "還原"));
                InsertNewNote(source, note);
            }
        }
        // The file to import: changed versions of every other note, then new notes.
        {
            db::Database changed;
            const std::string scratch = m_folder.File("import-source.mdb");
            database.CopyTo(scratch);
            OpenDatabase(changed, scratch);
            std::vector<NoteKey> keys;
            for (size_t i = 0; i < m_keys.size(); i += 2) {
                NoteRecord note;
                changed.RunQuery(sql::SelectLiveNote(m_keys[i]));
                note = ReadNoteRecord(changed);
                note.Content = NoteText(static_cast<int>(i), "匯入");
                note.BeginTime = "14:30";
                SaveStoredNote(changed, note);
                keys.push_back(m_keys[i]);
            }
            for (int i = 0; i < 30; ++i) {
                NoteRecord note = MakeNote(2025, 6, 1 + i, NoteText(i, "新"));
                keys.push_back(InsertNewNote(changed, note));
            }
            ExportNotes(changed, keys, m_folder.File(kImportSource));
            for (const NoteKey& key : keys) m_importOrder.push_back(KeyText(key));
            changed.Close();
            db::RemoveFile(scratch);
        }
        // The note with a repeating music alarm, on a day of its own, and
        // its music in its folder (no two 64 KB blocks alike).
        {
            NoteRecord note = MakeNote(kRepeatingNote.Year, kRepeatingNote.Month,
                                       kRepeatingNote.Day, NoteText(0, "鬧鈴"));
            note.Alarm_Flag = 1;
            note.AlarmRun_Flag = 1;
            note.Alarm_Date = "2028/3/1";
            note.Alarm_Time = "07:30";
            note.Alarm_Type = std::string("1") + kMusicName;
            EXPECT_EQ(InsertNewNote(database, note), kRepeatingNote);
            for (size_t i = 0; m_music.size() < kMusicBytes; ++i)
                m_music += std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i) +
                           std::string(4000, static_cast<char>(i % 251));
            m_music.resize(kMusicBytes);
            fs::create_directories(db::PathFromUtf8(NoteFolder(m_folder.Path(), kRepeatingNote)));
            TempFolder::WriteFile(*NoteFilePath(m_folder.Path(), kRepeatingNote, kMusicName),
                                  m_music);
        }
    }

    TempFolder m_folder;
    std::vector<NoteKey> m_keys;
    std::vector<std::string> m_importOrder;
    std::string m_music;
};

// One kill's program folder, a copy of the baseline's (the notes' folders
// included).
struct Scene {
    TempFolder folder;
    Scene() {
        fs::copy(db::PathFromUtf8(Baseline::Get().Folder().Path()), db::PathFromUtf8(folder.Path()),
                 fs::copy_options::recursive);
    }
    std::string File(const char* name) const { return folder.File(name); }
};

struct Operation {
    const char* Name;
    // Prepares the folder (before the child starts).
    std::function<void(Scene&)> Prepare;
    // What the child does, as the program does it.
    std::function<void(Scene&)> Work;
    // Checks the state after a kill (or after a completed run), given the
    // state before and the state a completed run leaves.
    std::function<void(Scene&, const Snapshot& before, const Snapshot& after)> Check;
    bool Rerunnable = true;  // running it again must reach the completed state
};

void OpenPick(Scene& scene, db::Database& database) {
    OpenDatabase(database, scene.File(kDatabaseFileName));
}

// Every note is its old or its new version (or absent where it was).
void EachNoteOldOrNew(const Snapshot& now, const Snapshot& before, const Snapshot& after) {
    std::map<std::string, int> keys;
    for (const auto& [key, row] : before) keys[key];
    for (const auto& [key, row] : after) keys[key];
    for (const auto& [key, row] : now) keys[key];
    for (const auto& [key, unused] : keys) {
        const auto found = Find(now, key);
        EXPECT_TRUE(found == Find(before, key) || found == Find(after, key))
            << "note " << key << " is neither its old nor its new version";
    }
}

// A final file is the earlier one, byte for byte, or a complete new one.
void OldOrComplete(const std::string& path, const std::string& old,
                   const std::function<void(const std::string&)>& checkComplete) {
    if (!db::FileExists(path)) {
        EXPECT_TRUE(old.empty()) << path << " is gone";
        return;
    }
    if (TempFolder::ReadFile(path) == old) return;
    checkComplete(path);
}

// Whether the file at `path` holds exactly `bytes` (read in one go: the
// music files are large, and byte-wise reading under the sanitizers slow).
bool HoldsExactly(const std::string& path, const std::string& bytes) {
    std::ifstream in(db::PathFromUtf8(path), std::ios::binary | std::ios::ate);
    if (!in || static_cast<size_t>(in.tellg()) != bytes.size()) return false;
    in.seekg(0);
    std::string read(bytes.size(), '\0');
    in.read(read.data(), static_cast<std::streamsize>(read.size()));
    return in.good() && read == bytes;
}

void SoundCopyOf(const std::string& path, const Snapshot& expected) {
    EXPECT_TRUE(IsNoteDatabaseFile(path, true)) << path << " is half written";
    EXPECT_EQ(ReadSnapshot(path), expected) << path << " is not a whole copy";
}

std::vector<Operation> Operations() {
    const Baseline& base = Baseline::Get();
    const std::string folder = base.Folder().Path();
    return {
        {"save",
         {},
         [](Scene& scene) {
             db::Database database;
             OpenPick(scene, database);
             const auto& keys = Baseline::Get().Keys();
             for (size_t i = 0; i < 40; ++i) {
                 database.RunQuery(sql::SelectLiveNote(keys[i]));
                 NoteRecord note = ReadNoteRecord(database);
                 note.Content = NoteText(static_cast<int>(i), "改");
                 note.Form_Top += 7;
                 note.Alarm_Flag = 1;
                 SaveStoredNote(database, note);
             }
             for (int i = 0; i < 10; ++i) {
                 NoteRecord note = MakeNote(2026, 12, 13, NoteText(i, "今日"));
                 InsertNewNote(database, note);
             }
         },
         [](Scene& scene, const Snapshot& before, const Snapshot& after) {
             const Snapshot now = ReadSnapshot(scene.File(kDatabaseFileName));
             EachNoteOldOrNew(now, before, after);
             // New notes are stored in order: no number after a gap.
             bool gap = false;
             for (int id = 1; id <= 10; ++id) {
                 const bool present = now.count(KeyText({2026, 12, 13, id})) > 0;
                 EXPECT_FALSE(gap && present) << "new note " << id << " after a gap";
                 gap = gap || !present;
             }
         },
         false},
        {"import",
         {},
         [](Scene& scene) {
             db::Database database;
             OpenPick(scene, database);
             const ImportResult result = ImportNotes(database, scene.File(kImportSource));
             if (!result.Complete) throw std::runtime_error(result.Error);
         },
         [](Scene& scene, const Snapshot& before, const Snapshot& after) {
             const Snapshot now = ReadSnapshot(scene.File(kDatabaseFileName));
             EachNoteOldOrNew(now, before, after);
             // Notes are imported in the file's order: the imported ones
             // are a leading part of it.
             bool pending = false;
             for (const std::string& key : Baseline::Get().ImportOrder()) {
                 const bool imported = Find(now, key) == Find(after, key);
                 EXPECT_FALSE(pending && imported) << key << " imported after a note that was not";
                 pending = pending || !imported;
             }
         }},
        {"backup",
         {},
         [](Scene& scene) {
             db::Database database;
             OpenPick(scene, database);
             if (!BackupDatabase(database, scene.File(kBackupTarget)))
                 throw std::runtime_error("backup failed");
         },
         [old = TempFolder::ReadFile(base.Folder().File(kBackupTarget))](
             Scene& scene, const Snapshot& before, const Snapshot&) {
             EXPECT_EQ(ReadSnapshot(scene.File(kDatabaseFileName)), before);
             OldOrComplete(scene.File(kBackupTarget), old,
                           [&](const std::string& path) { SoundCopyOf(path, before); });
         }},
        {"backup copy at exit",
         {},
         [](Scene& scene) {
             db::Database database;
             OpenPick(scene, database);
             if (!RefreshBackupCopy(database, scene.folder.Path()))
                 throw std::runtime_error("refreshing the copy failed");
         },
         [old = TempFolder::ReadFile(base.Folder().File(kBackupCopyFileName))](
             Scene& scene, const Snapshot& before, const Snapshot&) {
             EXPECT_EQ(ReadSnapshot(scene.File(kDatabaseFileName)), before);
             OldOrComplete(scene.File(kBackupCopyFileName), old,
                           [&](const std::string& path) { SoundCopyOf(path, before); });
         }},
        {"restore",
         {},
         [](Scene& scene) {
             db::Database database;
             OpenPick(scene, database);
             if (!RestoreDatabase(database, scene.File(kRestoreSource)))
                 throw std::runtime_error("restore failed");
         },
         [](Scene& scene, const Snapshot& before, const Snapshot& after) {
             const Snapshot now = ReadSnapshot(scene.File(kDatabaseFileName));
             EXPECT_TRUE(now == before || now == after) << "a restore stopped half way shows";
         }},
        {"export",
         {},
         [](Scene& scene) {
             db::Database database;
             OpenPick(scene, database);
             ExportNotes(database, Baseline::Get().Keys(), scene.File(kExportTarget));
         },
         [old = TempFolder::ReadFile(base.Folder().File(kExportTarget))](
             Scene& scene, const Snapshot& before, const Snapshot&) {
             EXPECT_EQ(ReadSnapshot(scene.File(kDatabaseFileName)), before);
             OldOrComplete(scene.File(kExportTarget), old, [&](const std::string& path) {
                 std::ifstream in(db::PathFromUtf8(path), std::ios::binary);
                 NoteFields fields;
                 int64_t read = 0;
                 try {
                     NoteTransferReader reader(in);
                     while (reader.Next(fields)) ++read;
                 } catch (const TransferFileError& error) {
                     ADD_FAILURE() << path << " is half written: " << error.what();
                 }
                 EXPECT_EQ(read, kNotes);
             });
         }},
        {"repeat copies",
         {},
         [](Scene& scene) {
             db::Database database;
             OpenPick(scene, database);
             const auto note = ReadLiveNote(database, kRepeatingNote);
             if (!note) throw std::runtime_error("no repeating note");
             planner::alarms::RepeatPlan plan;
             plan.Repeat = true;
             plan.Limit = {2028, 3, 1 + kRepeatCopies};
             const auto copies =
                 planner::alarms::GenerateRepeatCopies(database, scene.folder.Path(), *note, plan);
             if (copies.Abandoned != 0 || copies.Written.size() != kRepeatCopies)
                 throw std::runtime_error("a copy failed");
         },
         [](Scene& scene, const Snapshot& before, const Snapshot& after) {
             const Snapshot now = ReadSnapshot(scene.File(kDatabaseFileName));
             EachNoteOldOrNew(now, before, after);
             const std::string& music = Baseline::Get().Music();
             const std::string program = scene.folder.Path();
             EXPECT_TRUE(HoldsExactly(*NoteFilePath(program, kRepeatingNote, kMusicName), music));
             // Copies are written in date order, each with its music whole;
             // under a copy's music name there is the whole file or none
             // (a whole file without its row is left by a kill between
             // the two).
             bool gap = false;
             for (int day = 2; day <= 1 + kRepeatCopies; ++day) {
                 const NoteKey copy{2028, 3, day, 1};
                 const bool stored = now.count(KeyText(copy)) > 0;
                 EXPECT_FALSE(gap && stored) << KeyText(copy) << " copied after a gap";
                 gap = gap || !stored;
                 const std::string path = *NoteFilePath(program, copy, kMusicName);
                 if (stored) {
                     EXPECT_TRUE(db::FileExists(path)) << KeyText(copy) << " has no music";
                 }
                 if (db::FileExists(path)) {
                     EXPECT_TRUE(HoldsExactly(path, music)) << path << " is half written";
                 }
             }
         },
         false},
        {"start-up recovery", [](Scene& scene) { db::RemoveFile(scene.File(kDatabaseFileName)); },
         [](Scene& scene) {
             db::Database database;
             if (!OpenOrRecoverDatabase(database, scene.folder.Path(), [](const std::string&) {}))
                 throw std::runtime_error("no database");
         },
         [](Scene& scene, const Snapshot&, const Snapshot& after) {
             // The next start (run by the caller) recovers the same copy.
             EXPECT_EQ(ReadSnapshot(scene.File(kDatabaseFileName)), after);
         }},
    };
}

// What a completed run leaves in the database.
Snapshot CompletedState(const Operation& operation) {
    Scene scene;
    if (operation.Prepare) operation.Prepare(scene);
    operation.Work(scene);
    return ReadSnapshot(scene.File(kDatabaseFileName));
}

struct KillTally {
    int AtFileChange = 0;
    int BySignal = 0;
    int Completed = 0;
};

// An export is written to a scratch name and flushed to the disk before
// it takes its final name: dying at its last file change, the flush,
// leaves the earlier export in place and the new one whole beside it.
TEST(FlushBeforeRenameTest, ExportIsOnTheDiskBeforeItTakesItsName) {
    Scene scene;
    const std::string target = scene.File(kExportTarget);
    const std::string earlier = TempFolder::ReadFile(target);
    const auto work = [&] {
        db::Database database;
        OpenPick(scene, database);
        ExportNotes(database, Baseline::Get().Keys(), target);
    };
    const ChildRun whole = RunInChild(work);
    ASSERT_EQ(whole.End, ChildEnd::Completed);
    ASSERT_GE(whole.FileChanges, 1) << "the export never reaches the disk";
    const std::string exported = TempFolder::ReadFile(target);
    TempFolder::WriteFile(target, earlier);

    ASSERT_EQ(RunInChild(work, whole.FileChanges).End, ChildEnd::Killed);
    EXPECT_EQ(TempFolder::ReadFile(target), earlier);
    EXPECT_EQ(TempFolder::ReadFile(db::SiblingPath(target, ".part")), exported);
}

// Test names, in the order of Operations() (which builds the baseline,
// so listing the tests does not call it).
constexpr const char* kOperationNames[] = {"Save",    "Import", "Backup",       "BackupCopyAtExit",
                                           "Restore", "Export", "RepeatCopies", "StartUpRecovery"};

class KillTest : public ::testing::TestWithParam<size_t> {};

TEST_P(KillTest, EveryKillLeavesAStateTheNextStartAccepts) {
    const std::vector<Operation> operations = Operations();
    ASSERT_EQ(operations.size(), std::size(kOperationNames));
    const Operation& operation = operations[GetParam()];
    const int64_t total = std::max<int64_t>(EnvNumber("ORV_KILL_COUNT", 60), 1);
    const int64_t quota = (total + static_cast<int64_t>(operations.size()) - 1) /
                          static_cast<int64_t>(operations.size());
    std::mt19937_64 random(static_cast<uint64_t>(EnvNumber("ORV_KILL_SEED", 20261213)) +
                           GetParam());

    const Snapshot before = ReadSnapshot(Baseline::Get().Folder().File(kDatabaseFileName));
    const Snapshot after = CompletedState(operation);

    // A run to its end counts the file changes and times it.
    ChildRun calibration;
    {
        Scene scene;
        if (operation.Prepare) operation.Prepare(scene);
        calibration = RunInChild([&] { operation.Work(scene); });
        ASSERT_EQ(calibration.End, ChildEnd::Completed) << operation.Name;
    }

    KillTally tally;
    for (int64_t attempt = 0; tally.AtFileChange + tally.BySignal < quota && attempt < 4 * quota;
         ++attempt) {
        Scene scene;
        if (operation.Prepare) operation.Prepare(scene);
        // Three kills in four at a file change, the others by a signal at
        // any moment (which also lands between the changes: in renames and
        // plain file writes). An operation with fewer changes than that
        // (export: its one flush) is mostly killed by the signal.
        const bool atChange = calibration.FileChanges >= 4
                                  ? attempt % 4 != 3
                                  : calibration.FileChanges > 0 && attempt % 4 == 0;
        std::string point;
        ChildRun run;
        if (atChange) {
            const int64_t change =
                std::uniform_int_distribution<int64_t>(1, calibration.FileChanges)(random);
            point = "before file change " + std::to_string(change) + " of " +
                    std::to_string(calibration.FileChanges);
            run = RunInChild([&] { operation.Work(scene); }, change);
        } else {
            const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int64_t>(
                0, calibration.Duration.count() * 11 / 10)(random));
            point = "SIGKILL after " + std::to_string(delay.count()) + " us";
            run = RunInChild([&] { operation.Work(scene); }, 0, delay);
        }
        SCOPED_TRACE(std::string(operation.Name) + ", " + point);
        ASSERT_NE(run.End, ChildEnd::Failed);
        if (run.End == ChildEnd::Completed)
            ++tally.Completed;
        else
            ++(atChange ? tally.AtFileChange : tally.BySignal);

        // The next start opens the database without a message (only a
        // start that was itself recovering may recover again) ...
        std::vector<std::string> messages;
        {
            db::Database database;
            ASSERT_TRUE(
                OpenOrRecoverDatabase(database, scene.folder.Path(),
                                      [&](const std::string& m) { messages.push_back(m); }));
            EXPECT_EQ(database.QuickCheck(), "ok");
        }
        if (operation.Prepare) {
            if (!messages.empty()) {
                EXPECT_EQ(messages,
                          (std::vector<std::string>{kMsgDatabaseLost, kMsgBackupRestored}));
            }
        } else {
            EXPECT_TRUE(messages.empty()) << messages.front();
        }
        // ... finds every note and file whole ...
        operation.Check(scene, before, after);
        // ... and the operation, run again, completes.
        if (operation.Rerunnable) {
            operation.Work(scene);
            EXPECT_EQ(ReadSnapshot(scene.File(kDatabaseFileName)), after);
            operation.Check(scene, before, after);
        }
        if (HasFailure()) break;
    }
    std::printf(
        "kills of %s: %d at a file change, %d by SIGKILL (%d runs ended before the kill; "
        "%lld file changes in a whole run)\n",
        operation.Name, tally.AtFileChange, tally.BySignal, tally.Completed,
        static_cast<long long>(calibration.FileChanges));
    EXPECT_EQ(tally.AtFileChange + tally.BySignal, quota) << "too few runs were killed";
}

INSTANTIATE_TEST_SUITE_P(Operations, KillTest,
                         ::testing::Range<size_t>(0, std::size(kOperationNames)),
                         [](const ::testing::TestParamInfo<size_t>& param) {
                             return std::string(kOperationNames[param.param]);
                         });

}  // namespace
}  // namespace notestore
