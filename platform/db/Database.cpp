/*
 * Wraps one SQLite connection and a single prepared statement that acts as the program's query
 * object. RunQuery and RunCommand each finalize the previous statement before preparing a new one.
 * A Field is an index plus a pointer back to the Database, and it reads the current row through
 * Current(), so it is only usable while that row is current. Transaction brackets statements with
 * BEGIN IMMEDIATE and COMMIT, rolling back if it is destroyed uncommitted. Whole-file copies go
 * through SQLite's backup API into a scratch file, which then replaces the target.
 */
#include "platform/db/Database.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "platform/db/DateTimeValue.h"
#include "platform/db/FileOps.h"
#include "platform/db/Literal.h"

namespace platform::db {

namespace {

// How long a statement waits for a lock another connection holds (another
// program reading the file, a backup in progress) before it fails.
constexpr int kBusyTimeoutMs = 2000;

// ASCII upper-case letters are folded to lower case, then each byte is XORed in and multiplied.
// "Name" and "NAME" therefore hash alike; other bytes stay as they are.
uint64_t FoldedHash(std::string_view name) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    return hash;
}

// Uses the same folding as FoldedHash, so names with equal hashes are confirmed here byte by byte.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view ArgumentText(sqlite3_value* value) {
    // The text is fetched before its byte count, so the length describes the UTF-8 text, embedded
    // NULs included. A null pointer gives an empty view.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_value_bytes(value)))
                : std::string_view();
}

// TimeValue(text) and DateValue(text): NULL stays NULL; a text that is not
// a time or date is an error, so a broken value never matches silently.
template <std::optional<int32_t> (*Parse)(std::string_view)>
void ParsingFunction(sqlite3_context* context, int, sqlite3_value** args) {
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const std::string_view text = ArgumentText(args[0]);
    if (const auto value = Parse(text)) {
        sqlite3_result_int(context, *value);
        return;
    }
    // The template argument tells which function is reporting. The offending text is cut to 40
    // characters; SQLite copies the message, so the local string may go.
    const std::string message = std::string(Parse == &TimeValue ? "TimeValue" : "DateValue") +
                                ": '" + std::string(text.substr(0, 40)) + "' is not valid";
    sqlite3_result_error(context, message.c_str(), -1);
}

// Owns a handle until it is moved out by nulling db. sqlite3_close_v2 on null does nothing, so a
// failed or moved-out connection is closed harmlessly.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
};

[[noreturn]] void Throw(int code, std::string_view what, sqlite3* db) {
    std::string message(what);
    // With a connection, its own error message is used; without one, only SQLite's generic text
    // for the code is available.
    if (db) {
        message += ": ";
        message += sqlite3_errmsg(db);
    } else {
        message += ": ";
        message += sqlite3_errstr(code);
    }
    throw DbError(code, message, db ? sqlite3_system_errno(db) : 0);
}

void OpenRaw(Connection& connection, std::string_view path, int flags) {
    const std::string name(path);
    // SQLite can hand back a handle even when opening fails. It stays in connection, whose
    // destructor closes it after Throw.
    const int rc = sqlite3_open_v2(name.c_str(), &connection.db, flags, nullptr);
    if (rc != SQLITE_OK) Throw(rc, "cannot open " + name, connection.db);
    // With extended codes, DbError carries codes such as SQLITE_IOERR_READ; its classifiers mask
    // them back to the primary code.
    sqlite3_extended_result_codes(connection.db, 1);
    sqlite3_busy_timeout(connection.db, kBusyTimeoutMs);
}

// Copies the main database of `source` into `destination` (a connection to
// the file to overwrite). The copy is one transaction of the destination.
void Backup(sqlite3* source, sqlite3* destination, std::string_view what) {
    sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source, "main");
    if (!backup) Throw(sqlite3_errcode(destination), what, destination);
    // A step count of -1 copies every page in one step. The backup is finished before rc is
    // checked, so it is released on both paths.
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) Throw(rc, what, destination);
}

// A consistent copy of `source` in a scratch file beside `path`, moved
// over `path` once complete and checked.
void BackupToFile(sqlite3* source, std::string_view path, const Database::CopyCheck& check = {}) {
    const std::string scratch = SiblingPath(path, ".part");
    // Any leftover scratch file is removed before a fresh copy is made.
    RemoveFile(scratch);
    try {
        {
            // This scope closes the scratch connection before check opens the file and before
            // MoveReplacing moves it.
            Connection destination;
            OpenRaw(destination, scratch,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW);
            Backup(source, destination.db, "cannot copy the database to " + std::string(path));
        }
        if (check && !check(scratch))
            throw DbError(SQLITE_CORRUPT, "the copy for " + std::string(path) + " is unsound");
        if (!MoveReplacing(scratch, path))
            throw DbError(SQLITE_CANTOPEN, "cannot replace " + std::string(path));
    } catch (...) {
        RemoveFile(scratch);
        throw;
    }
}

}  // namespace

// ---- DbError -------------------------------------------------------------

DbError::DbError(int code, const std::string& message, int systemError)
    : std::runtime_error(message), m_code(code), m_systemError(systemError) {}

bool DbError::NotADatabase() const {
    // The low byte of an extended code is its primary code; for example, SQLITE_IOERR_READ masks
    // to SQLITE_IOERR.
    const int primary = m_code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool DbError::DiskError() const {
    const int primary = m_code & 0xFF;
    // A sharing violation reported as SQLITE_IOERR counts as FileInUse rather than as a disk
    // error.
    return !FileInUse() && (primary == SQLITE_IOERR || primary == SQLITE_FULL);
}

bool DbError::FileInUse() const {
    // ERROR_SHARING_VIOLATION and ERROR_LOCK_VIOLATION of Windows.
    constexpr int kSharingViolation = 32, kLockViolation = 33;
    const int primary = m_code & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return true;
    return (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) &&
           (m_systemError == kSharingViolation || m_systemError == kLockViolation);
}

// ---- Field ---------------------------------------------------------------

bool Field::IsNull() const {
    // Current() throws when no row is current, which stops a Field outliving its row.
    return sqlite3_column_type(m_db->Current(), m_index) == SQLITE_NULL;
}

std::string Field::AsString() const {
    sqlite3_stmt* stmt = m_db->Current();
    if (sqlite3_column_type(stmt, m_index) == SQLITE_NULL) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, m_index));
    // sqlite3_column_text turns numbers into text, and the byte count is read after it to match
    // that text.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, m_index)))
                : std::string();
}

int64_t Field::AsInteger() const {
    sqlite3_stmt* stmt = m_db->Current();
    switch (sqlite3_column_type(stmt, m_index)) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER:
            return sqlite3_column_int64(stmt, m_index);
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(stmt, m_index);
            // Only whole values below about 9.2e18 in magnitude are cast, which keeps them inside
            // int64_t's range. 3.0 gives 3; 3.5 falls through to the error.
            if (std::trunc(value) == value && std::fabs(value) < 9.2e18)
                return static_cast<int64_t>(value);
            break;
        }
        // TEXT and BLOB values go through ParseInteger on their string form.
        default: {
            int64_t value = 0;
            if (ParseInteger(AsString(), value)) return value;
            break;
        }
    }
    throw DbError(SQLITE_MISMATCH, "field " + m_db->FieldName(m_index) + " (\"" +
                                       AsString().substr(0, 40) + "\") is not an integer");
}

// ---- Database --------------------------------------------------------------

Database::~Database() {
    Close();
}

void Database::Open(std::string_view path, OpenMode mode) {
    // Any previous connection and its statement are closed first, even if the new open then fails.
    Close();
    // NOFOLLOW is set in every mode, so a path that is a symbolic link is refused.
    int flags = SQLITE_OPEN_NOFOLLOW;
    switch (mode) {
        case OpenMode::ReadWrite:
            flags |= SQLITE_OPEN_READWRITE;
            break;
        case OpenMode::ReadOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
        case OpenMode::Create:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
    }
    Connection connection;
    OpenRaw(connection, path, flags);
    // The functions are declared deterministic, which lets SQLite use them in indexes and constant
    // folding.
    const int textFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_create_function_v2(connection.db, "TimeValue", 1, textFlags, nullptr,
                                   &ParsingFunction<&TimeValue>, nullptr, nullptr,
                                   nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(connection.db, "DateValue", 1, textFlags, nullptr,
                                   &ParsingFunction<&DateValue>, nullptr, nullptr,
                                   nullptr) != SQLITE_OK)
        Throw(sqlite3_errcode(connection.db), "cannot register the date functions", connection.db);
    // The handle passes to m_db only after both functions are registered; on failure the
    // Connection destructor closes it.
    m_db = connection.db;
    connection.db = nullptr;
    m_path.assign(path);
}

void Database::Close() noexcept {
    // The statement is finalized before the connection is closed.
    CloseQuery();
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path.clear();
}

void Database::Require() const {
    if (!m_db) throw DbError(SQLITE_MISUSE, "the database is not open");
}

void Database::Fail(int code, std::string_view what) const {
    Throw(code, what, m_db);
}

sqlite3_stmt* Database::Current() const {
    if (!m_stmt || m_eof) throw DbError(SQLITE_MISUSE, "there is no current row");
    return m_stmt;
}

void Database::CloseQuery() noexcept {
    if (m_stmt) sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_names.clear();
    m_hashes.clear();
    m_eof = true;
    m_position = 0;
    // -1 marks the row count as unknown; RecordCount and Next fill it in.
    m_count = -1;
}

void Database::Prepare(std::string_view sql) {
    Require();
    CloseQuery();
    // One statement at a time: SQLite would stop at a NUL or run only the
    // first of several statements, so either is refused outright.
    if (sql.find('\0') != std::string_view::npos)
        throw DbError(SQLITE_MISUSE, "a statement holds a NUL character");
    const char* tail = nullptr;
    const int rc =
        sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK) {
        CloseQuery();
        Fail(rc, "cannot prepare \"" + std::string(sql.substr(0, 160)) + "\"");
    }
    // Text holding only whitespace or comments gives no statement, and this is refused.
    if (!m_stmt) throw DbError(SQLITE_MISUSE, "an empty statement");
    // After the first statement only spaces, tabs, line ends and semicolons may follow. "SELECT
    // 1;\n" passes, while "SELECT 1; SELECT 2" or a trailing "-- note" is refused.
    for (const char* p = tail; p && p < sql.data() + sql.size(); ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') {
            CloseQuery();
            throw DbError(SQLITE_MISUSE,
                          "more than one statement in \"" + std::string(sql.substr(0, 160)) + "\"");
        }
    }
}

void Database::Step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        m_eof = false;
        return;
    }
    m_eof = true;
    // A finished or failed statement is reset, which releases its lock at once instead of holding
    // it until the next Prepare.
    sqlite3_reset(m_stmt);  // releases the read lock of the finished result
    if (rc != SQLITE_DONE) {
        // The SQL and the error text are copied before CloseQuery finalizes the statement they
        // belong to.
        const std::string sql = sqlite3_sql(m_stmt) ? sqlite3_sql(m_stmt) : "";
        const std::string message = sqlite3_errmsg(m_db);
        CloseQuery();
        throw DbError(rc, "\"" + sql.substr(0, 160) + "\" failed: " + message,
                      sqlite3_system_errno(m_db));
    }
}

void Database::RunQuery(std::string_view sql) {
    Prepare(sql);
    const int columns = sqlite3_column_count(m_stmt);
    for (int i = 0; i < columns; ++i) {
        const char* name = sqlite3_column_name(m_stmt, i);
        m_names.emplace_back(name ? name : "");
        m_hashes.push_back(FoldedHash(m_names.back()));
    }
    m_position = 0;
    Step();
    // A result with no rows is known to have exactly 0 rows.
    if (m_eof) m_count = 0;
}

void Database::RunCommand(std::string_view sql) {
    Prepare(sql);
    int rc;
    // Any rows a statement returns are stepped through and discarded.
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
    }
    // The error text is read before finalizing, which may replace the connection's message.
    const std::string message = rc == SQLITE_DONE ? "" : sqlite3_errmsg(m_db);
    CloseQuery();
    if (rc != SQLITE_DONE)
        throw DbError(rc, "\"" + std::string(sql.substr(0, 160)) + "\" failed: " + message,
                      sqlite3_system_errno(m_db));
    // This is read after the statement has run to completion, so it counts every row the command
    // changed.
    m_rowsAffected = sqlite3_changes64(m_db);
}

void Database::RunScript(std::string_view sql) {
    Require();
    CloseQuery();
    // sqlite3_exec runs every statement in the text. The copy provides the NUL terminator it
    // needs.
    Execute(std::string(sql).c_str());
}

void Database::Next() {
    if (m_eof || !m_stmt) return;
    Step();
    if (m_eof) {
        // Positions count from 0, so running off the end after row 2 means 3 rows.
        m_count = m_position + 1;
    } else {
        ++m_position;
    }
}

int64_t Database::RecordCount() {
    if (m_count >= 0) return m_count;
    if (!m_stmt) return 0;
    // Count the remaining rows, then run the statement again up to the
    // row that was current: no row is copied.
    int64_t count = m_position + 1;
    int rc;
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) ++count;
    sqlite3_reset(m_stmt);
    if (rc != SQLITE_DONE) Fail(rc, "cannot count the rows");
    for (int64_t i = 0; i <= m_position; ++i) {
        rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_ROW) {
            sqlite3_reset(m_stmt);
            m_eof = true;
            // Running out of rows during the replay means the data changed between the two passes;
            // the result is then left at its end.
            Fail(rc == SQLITE_DONE ? SQLITE_ERROR : rc, "the result changed while counting");
        }
    }
    m_count = count;
    return count;
}

Field Database::FieldByName(std::string_view name) const {
    Current();
    const uint64_t hash = FoldedHash(name);
    // The hash rejects most columns cheaply. When two columns share a name, the first one wins.
    for (size_t i = 0; i < m_hashes.size(); ++i) {
        if (m_hashes[i] == hash && SameName(m_names[i], name))
            return Field(*this, static_cast<int>(i));
    }
    throw DbError(SQLITE_ERROR, "the result has no field " + std::string(name));
}

Field Database::FieldAt(int index) const {
    Current();
    if (index < 0 || index >= FieldCount())
        throw DbError(SQLITE_RANGE, "the result has no field " + std::to_string(index));
    return Field(*this, index);
}

void Database::Execute(const char* sql) {
    Require();
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // sqlite3_exec's own message is preferred and freed with sqlite3_free; otherwise the
        // generic text for the code is used.
        const std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw DbError(rc, std::string(sql) + " failed: " + message, sqlite3_system_errno(m_db));
    }
}

Database::Transaction::Transaction(Database& db) : m_db(db) {
    // IMMEDIATE takes the write lock at the start, so a busy file fails here rather than partway
    // through the work.
    m_db.Execute("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction() {
    if (!m_open) return;
    m_db.CloseQuery();
    // The rollback's result is ignored because a destructor must not throw; with no open
    // connection there is nothing to roll back.
    if (m_db.m_db) sqlite3_exec(m_db.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Transaction::Commit() {
    // The running statement is finished first so none is left open across the commit.
    m_db.CloseQuery();
    m_db.Execute("COMMIT");
    // This is only reached once COMMIT succeeds; if it throws, the destructor still rolls back.
    m_open = false;
}

void Database::CopyTo(std::string_view path, const CopyCheck& check) {
    Require();
    BackupToFile(m_db, path, check);
}

void Database::CopyFile(std::string_view from, std::string_view to) {
    Connection source;
    OpenRaw(source, from, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW);
    BackupToFile(source.db, to);
}

void Database::ReplaceContentFrom(std::string_view path) {
    Require();
    // The destination's own statement is finished before the backup overwrites the database under
    // it.
    CloseQuery();
    Connection source;
    OpenRaw(source, path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW);
    try {
        Backup(source.db, m_db, "cannot read " + std::string(path));
    } catch (const DbError& error) {
        // The backup reports the destination's error; name the source's too.
        if (sqlite3_errcode(source.db) != SQLITE_OK)
            throw DbError(sqlite3_extended_errcode(source.db),
                          std::string(error.what()) + " (" + sqlite3_errmsg(source.db) + ")");
        throw;
    }
}

std::string Database::QuickCheck() {
    RunQuery("PRAGMA quick_check");
    // The first column of the first row is returned, or "" when there are no rows.
    const std::string result = Eof() ? std::string() : FieldAt(0).AsString();
    CloseQuery();
    return result;
}

std::vector<std::string> Database::TableColumns(std::string_view table) {
    // The table name goes through SqlText before it is placed in the statement; an unknown table
    // gives no rows and so an empty vector.
    RunQuery("PRAGMA table_info(" + SqlText(table) + ")");
    std::vector<std::string> columns;
    for (; !Eof(); Next()) columns.push_back(FieldByName("name").AsString());
    CloseQuery();
    return columns;
}

}  // namespace platform::db
