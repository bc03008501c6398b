#pragma once
// The note database file: opening it, checking that a file is one, the
// recovery of a missing or unusable "Pick.mdb" at start-up, the automatic
// backup copy "bobo.dudu", the user's backup and restore, and new notes.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteRecord.h"

namespace platform::db {
class Database;
class DbError;
}  // namespace platform::db

namespace notestore {

// File names in the program folder.
inline constexpr const char* kDatabaseFileName = "Pick.mdb";
inline constexpr const char* kBackupCopyFileName = "bobo.dudu";
inline constexpr const char* kTemplateFileName = "mirtal.obenso";

// Messages of the start-up recovery (shown in the plain system message box).
inline constexpr const char* kMsgDatabaseLost = "不明原因，資料庫遺失，系統將還原備份資料庫！";
inline constexpr const char* kMsgBackupRestored = "備份資料庫還原成功！";
inline constexpr const char* kMsgBackupRestoreFailed = "備份資料庫還原失敗！\n系統建立預設資料庫";
inline constexpr const char* kMsgTemplateCreated = "系統預設資料庫建立成功";
// " 系統預設資料庫建立失敗\n請重新安裝「" + display name + "」"
std::string TemplateFailedMessage(std::string_view displayName);

// Start-up could not open "Pick.mdb", and not because of the file: it is
// held by another program, the disk failed, or it cannot be reached. The
// file stays as it is and the program ends with this message (the suite's
// message box), naming the file and what the user can do.
std::string DatabaseUnavailableMessage(const platform::db::DbError& error,
                                       std::string_view displayName);

// Messages of backup and restore (shown in the suite's message box).
inline constexpr const char* kMsgBackingUp = "資料備份中, 請稍候";
inline constexpr const char* kMsgBackupDone = "資料備份完成！";
inline constexpr const char* kMsgBackupFailed = "資料備份失敗！";
inline constexpr const char* kMsgRestoreConfirm = "此功能會將「目前」資料刪除，確定要執行？";
inline constexpr const char* kMsgRestoring = "資料還原中, 請稍候";
inline constexpr const char* kMsgRestoreDone = "還原完成，須重新啟動 Dorvel！";
inline constexpr const char* kMsgRestoreFailed = "還原資料庫失敗！";

// A file that opens but is not a database of this program.
class NotNoteDatabase : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The schema source the template is made from (schema.sql).
const char* NoteSchemaSql();

// True when `db` holds every table and column of the note database.
bool HasNoteTables(platform::db::Database& db);
// True when the file at `path` is a database of this program; `thorough`
// also has SQLite check every page (for files a user picks).
bool IsNoteDatabaseFile(std::string_view path, bool thorough);

// Opens `path` and runs the probe statement. Raises NotNoteDatabase for a
// file without the note tables and DbError when SQLite cannot read it.
// Adds what a database of an older program may lack (indexes, the
// defaults and system rows) when the file is writable.
void OpenDatabase(platform::db::Database& db, std::string_view path);

// Shows one message and returns when the user has read it.
using Notifier = std::function<void(const std::string& message)>;

// Where the database start-up opened came from.
enum class DatabaseOrigin {
    Existing,    // "Pick.mdb" as it was
    BackupCopy,  // restored from "bobo.dudu"
    Template,    // made from the template: the backup copy was missing or unusable
};

// Start-up: opens "Pick.mdb" of `programFolder`. A missing file, or one
// that is not a database of this program (set aside under a new name,
// never deleted), is replaced by the backup copy, else by the template,
// with the messages of each step. False when no database could be made:
// the last message has been shown and the program ends. Any other failure
// to open it (DbError: a lock, a disk error) is raised and changes nothing. `origin` (when
// given) learns where the open database came from.
bool OpenOrRecoverDatabase(platform::db::Database& db, std::string_view programFolder,
                           const Notifier& notify, std::string_view displayName = "Dorvel",
                           DatabaseOrigin* origin = nullptr);

// Copies "bobo.dudu" to "Pick.mdb" when the copy is a database of this
// program and no "Pick.mdb" exists. False otherwise.
bool RestoreFromBackup(std::string_view programFolder);

// Writes "bobo.dudu" from the open database (or from "Pick.mdb" when `db`
// is closed), never replacing the last good copy by something worse: the
// database must pass SQLite's quick check and hold the note tables, the new
// copy is written under a scratch name and checked before it replaces the
// old one, and a database made from the template (`origin`) never replaces
// an existing copy. An old copy that is unusable is kept under another
// name ("bobo.dudu.bad", ...), never deleted. False when the previous copy
// stays.
bool RefreshBackupCopy(platform::db::Database& db, std::string_view programFolder,
                       DatabaseOrigin origin = DatabaseOrigin::Existing);

// The user's backup: a consistent copy of the open database at `target`.
bool BackupDatabase(platform::db::Database& db, std::string_view target);

// The user's restore: when `source` is a sound database of this program,
// its content replaces the database's in one step; otherwise, or on any
// failure, the current database stays as it was and the result is false.
bool RestoreDatabase(platform::db::Database& db, std::string_view source);

// The message for DayFullError.
inline constexpr const char* kMsgDayFull = "這一天的記事編號已達上限，無法再新增記事！";

// A day whose highest Build_ID is kMaxBuildId (or more, in a database
// written elsewhere) takes no new note: the next number would overflow.
class DayFullError : public std::runtime_error {
public:
    DayFullError() : std::runtime_error(kMsgDayFull) {}
};

// The next Build_ID of a day: its highest number, deleted notes included,
// plus one (1 for an empty day or one of numbers below 1). Raises
// DayFullError when that would pass kMaxBuildId.
int NewBuildId(platform::db::Database& db, int year, int month, int day);

// Stores a new note on its day under the next Build_ID (set in `note`), in
// one transaction. Raises NoteTextError before anything is written when the
// text cannot be stored, DayFullError when the day has no number left.
NoteKey InsertNewNote(platform::db::Database& db, NoteRecord& note);

// Writes a live note back (every column but its key).
void SaveStoredNote(platform::db::Database& db, const NoteRecord& note);

// The date ("yyyy/m/d") and time ("hh:nn") of this check for overdue
// alarms, into the system row.
void WritePreviousStart(platform::db::Database& db, std::string_view date, std::string_view time);
// A ringing alarm dismissed: AlarmRun_Flag 0.
void StoreAlarmDismissed(platform::db::Database& db, const NoteKey& key);
// A shutdown or restart alarm that counted down: AlarmRun_Flag 0 and
// IsFinish_Flag 1.
void StoreAlarmFinished(platform::db::Database& db, const NoteKey& key);

}  // namespace notestore
