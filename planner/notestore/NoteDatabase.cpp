#include "planner/notestore/NoteDatabase.h"

#include <map>
#include <mutex>
#include <vector>

#include "planner/notestore/HexText.h"
#include "planner/notestore/NoteFiles.h"
#include "planner/notestore/Statements.h"
#include "platform/db/Database.h"
#include "platform/db/FileOps.h"

namespace notestore {

namespace db = platform::db;

namespace {

// The statements of the schema source, split at their semicolons (the
// schema has none inside its texts), without comments.
std::vector<std::string> SchemaStatements() {
    std::vector<std::string> statements;
    std::string current;
    std::string_view text = NoteSchemaSql();
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.substr(0, 2) == "--") continue;
        for (char c : line) {
            if (c == ';') {
                const size_t first = current.find_first_not_of(" \r\n\t");
                if (first != std::string::npos) statements.push_back(current.substr(first));
                current.clear();
            } else {
                current.push_back(c);
            }
        }
        current.push_back('\n');
    }
    return statements;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Table -> columns of the schema, read once from a database made from it.
const std::map<std::string, std::vector<std::string>>& SchemaTables() {
    static std::map<std::string, std::vector<std::string>> tables;
    static std::once_flag once;
    std::call_once(once, [] {
        db::Database reference;
        reference.Open(":memory:", db::OpenMode::Create);
        reference.RunScript(NoteSchemaSql());
        std::vector<std::string> names;
        for (reference.RunQuery("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                "name NOT LIKE 'sqlite%'");
             !reference.Eof(); reference.Next())
            names.push_back(reference.FieldByName("name").AsString());
        for (const std::string& name : names) tables[name] = reference.TableColumns(name);
    });
    return tables;
}

bool HasRow(db::Database& database, const std::string& table) {
    database.RunQuery("SELECT COUNT(*) AS Result FROM " + table + " WHERE ID = 1");
    const bool present = database.FieldByName("Result").AsInteger() > 0;
    database.CloseQuery();
    return present;
}

// What a database made by an older program may lack: the indexes and the
// two one-row tables' rows. Only for a writable file.
void CompleteDatabase(db::Database& database) {
    for (const std::string& statement : SchemaStatements()) {
        if (StartsWith(statement, "CREATE INDEX "))
            database.RunCommand("CREATE INDEX IF NOT EXISTS " + statement.substr(13));
        if (StartsWith(statement, "INSERT INTO defaults") && !HasRow(database, "defaults"))
            database.RunCommand(statement);
        if (StartsWith(statement, "INSERT INTO system") && !HasRow(database, "system"))
            database.RunCommand(statement);
    }
}

// A name beside `path` no file has: path + ".bad", ".bad2", ".bad3", ...
std::string SetAsideName(const std::string& path) {
    for (int n = 1;; ++n) {
        const std::string name = path + ".bad" + (n == 1 ? std::string() : std::to_string(n));
        if (!db::FileExists(name) && !db::FileExists(name + "-journal")) return name;
    }
}

// Moves an unusable database (and a journal left beside it, which belongs
// to it and must never be applied to another file) out of the way.
bool SetAside(const std::string& path) {
    const std::string aside = SetAsideName(path);
    const std::string journal = path + "-journal";
    if (db::FileExists(journal) && !db::MoveIfAbsent(journal, aside + "-journal")) return false;
    return !db::FileExists(path) || db::MoveIfAbsent(path, aside);
}

// Copies a database file to `to` only when `to` does not exist.
bool CopyDatabaseIfAbsent(const std::string& from, const std::string& to) {
    if (!IsNoteDatabaseFile(from, false) || db::FileExists(to)) return false;
    const std::string scratch = to + ".new";
    try {
        db::Database::CopyFile(from, scratch);
    } catch (const std::exception&) {
        return false;
    }
    if (db::MoveIfAbsent(scratch, to)) return true;
    db::RemoveFile(scratch);
    return false;
}

}  // namespace

std::string TemplateFailedMessage(std::string_view displayName) {
    return " 系統預設資料庫建立失敗\n請重新安裝「" + std::string(displayName) + "」";
}

std::string DatabaseUnavailableMessage(const db::DbError& error, std::string_view displayName) {
    const std::string file = kDatabaseFileName;
    const std::string name(displayName);
    if (error.FileInUse())
        return "資料庫 " + file + " 正被其他程式使用！\n請關閉該程式後再啟動 " + name + "。";
    if (error.DiskError())
        return "讀取資料庫 " + file + " 時發生磁碟錯誤！\n請檢查磁碟後再啟動 " + name + "。";
    return "無法開啟資料庫 " + file + "！\n請確認可以存取該檔案後再啟動 " + name + "。";
}

bool HasNoteTables(db::Database& database) {
    for (const auto& [table, columns] : SchemaTables()) {
        const std::vector<std::string> present = database.TableColumns(table);
        for (const std::string& column : columns) {
            bool found = false;
            for (const std::string& p : present) found = found || p == column;
            if (!found) return false;
        }
    }
    return true;
}

bool IsNoteDatabaseFile(std::string_view path, bool thorough) {
    try {
        db::Database database;
        database.Open(path, db::OpenMode::ReadOnly);
        if (thorough && database.QuickCheck() != "ok") return false;
        return HasNoteTables(database);
    } catch (const std::exception&) {
        return false;
    }
}

void OpenDatabase(db::Database& database, std::string_view path) {
    database.Open(path, db::OpenMode::ReadWrite);
    try {
        database.RunQuery("SELECT Build_ID FROM notes where Build_year = 1");
        database.CloseQuery();
        if (!HasNoteTables(database))
            throw NotNoteDatabase(std::string(path) + " lacks tables of the note database");
        CompleteDatabase(database);
    } catch (...) {
        database.Close();
        throw;
    }
}

bool OpenOrRecoverDatabase(db::Database& database, std::string_view programFolder,
                           const Notifier& notify, std::string_view displayName,
                           DatabaseOrigin* origin) {
    DatabaseOrigin unused;
    DatabaseOrigin& from = origin ? *origin : unused;
    from = DatabaseOrigin::Existing;
    const std::string pick = JoinPath(programFolder, kDatabaseFileName);
    if (db::FileExists(pick)) {
        try {
            OpenDatabase(database, pick);
            return true;
        } catch (const NotNoteDatabase&) {
        } catch (const db::DbError& error) {
            // Only a file that is not a database, or a damaged one, is
            // replaced; any other failure (a lock, a disk error) is not the
            // file's fault and goes to the caller.
            if (!error.NotADatabase()) throw;
        }
    }
    notify(kMsgDatabaseLost);
    // Never delete: an unusable file, or a journal left without its
    // database, is kept under another name.
    const bool clear = SetAside(pick);
    if (clear && RestoreFromBackup(programFolder)) {
        from = DatabaseOrigin::BackupCopy;
        notify(kMsgBackupRestored);
    } else {
        from = DatabaseOrigin::Template;
        notify(kMsgBackupRestoreFailed);
        if (!clear || !CopyDatabaseIfAbsent(JoinPath(programFolder, kTemplateFileName), pick)) {
            notify(TemplateFailedMessage(displayName));
            return false;
        }
        notify(kMsgTemplateCreated);
    }
    OpenDatabase(database, pick);
    return true;
}

bool RestoreFromBackup(std::string_view programFolder) {
    return CopyDatabaseIfAbsent(JoinPath(programFolder, kBackupCopyFileName),
                                JoinPath(programFolder, kDatabaseFileName));
}

bool RefreshBackupCopy(db::Database& database, std::string_view programFolder,
                       DatabaseOrigin origin) {
    const std::string copy = JoinPath(programFolder, kBackupCopyFileName);
    // A database made from the template holds none of the user's notes; a
    // copy beside it, even one recovery could not read, may hold them.
    if (origin == DatabaseOrigin::Template && db::FileExists(copy)) return false;
    try {
        db::Database closed;
        db::Database* source = &database;
        if (!database.IsOpen()) {
            closed.Open(JoinPath(programFolder, kDatabaseFileName), db::OpenMode::ReadOnly);
            source = &closed;
        }
        // A damaged database may still open and be read: it must not
        // replace the last good copy.
        if (source->QuickCheck() != "ok" || !HasNoteTables(*source)) return false;
        if (db::FileExists(copy) && !IsNoteDatabaseFile(copy, true) && !SetAside(copy))
            return false;
        source->CopyTo(
            copy, [](const std::string& scratch) { return IsNoteDatabaseFile(scratch, true); });
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool BackupDatabase(db::Database& database, std::string_view target) {
    try {
        database.CopyTo(target);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool RestoreDatabase(db::Database& database, std::string_view source) {
    if (!IsNoteDatabaseFile(source, true)) return false;
    try {
        std::error_code error;
        if (std::filesystem::equivalent(db::PathFromUtf8(source), db::PathFromUtf8(database.Path()),
                                        error))
            return true;  // the database itself: nothing to copy
        database.ReplaceContentFrom(source);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int NewBuildId(db::Database& database, int year, int month, int day) {
    database.RunQuery(sql::SelectMaxBuildId(year, month, day));
    const int64_t highest = database.FieldAt(0).AsInteger();
    database.CloseQuery();
    if (highest >= kMaxBuildId) throw DayFullError();
    return highest < 1 ? 1 : static_cast<int>(highest) + 1;
}

NoteKey InsertNewNote(db::Database& database, NoteRecord& note) {
    // Refuse an unstorable text before anything runs.
    EncodeHexText(note.Content);
    db::Database::Transaction transaction(database);
    note.Build_ID = NewBuildId(database, note.Build_year, note.Build_month, note.Build_day);
    database.RunCommand(sql::InsertNote(note));
    transaction.Commit();
    return note.Key();
}

void SaveStoredNote(db::Database& database, const NoteRecord& note) {
    database.RunCommand(sql::UpdateNote(note));
}

void WritePreviousStart(db::Database& database, std::string_view date, std::string_view time) {
    database.RunCommand(sql::UpdatePreviousStart(date, time));
}

void StoreAlarmDismissed(db::Database& database, const NoteKey& key) {
    database.RunCommand(sql::DismissAlarm(key));
}

void StoreAlarmFinished(db::Database& database, const NoteKey& key) {
    database.RunCommand(sql::DismissAndFinish(key));
}

}  // namespace notestore
