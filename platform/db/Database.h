#pragma once
// The data-access layer: one connection to an SQLite database file and the
// one query object the program runs every statement through. Each
// statement replaces the previous one; a caller reads the fields of a
// result by name right after running it and finishes reading before it
// runs the next statement. Every failure is raised as DbError.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db {

class DbError : public std::runtime_error {
public:
    DbError(int code, const std::string& message, int systemError = 0);
    // SQLite's extended result code (SQLITE_ERROR, SQLITE_NOTADB, ...).
    int Code() const { return m_code; }
    // The system's error number behind a failure to open or read a file
    // (GetLastError on Windows, errno elsewhere); 0 when unknown.
    int SystemError() const { return m_systemError; }
    // The file is not a database, or is damaged.
    bool NotADatabase() const;
    // Another program holds the file: a database lock that outlasted the
    // wait, or (on Windows) a file opened without sharing.
    bool FileInUse() const;
    // Reading or writing the file failed, or the disk is full.
    bool DiskError() const;

private:
    int m_code;
    int m_systemError;
};

enum class OpenMode {
    ReadWrite,  // an existing file, read and written
    ReadOnly,   // an existing file, only read
    Create,     // read and written, created when missing
};

class Database;

// One value of the current row. Valid until the row changes.
class Field {
public:
    bool IsNull() const;
    // NULL reads as "", numbers in decimal.
    std::string AsString() const;
    // NULL reads as 0; a text must be a whole integer, a real a whole
    // number, or DbError is raised.
    int64_t AsInteger() const;

private:
    friend class Database;
    Field(const Database& db, int index) : m_db(&db), m_index(index) {}
    const Database* m_db;
    int m_index;
};

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens `path` (UTF-8), closing any previous connection. Registers the
    // SQL functions TimeValue and DateValue.
    void Open(std::string_view path, OpenMode mode = OpenMode::ReadWrite);
    void Close() noexcept;
    bool IsOpen() const { return m_db != nullptr; }
    const std::string& Path() const { return m_path; }

    // ---- the query object ------------------------------------------------
    // Runs a SELECT; the first row (if any) is current.
    void RunQuery(std::string_view sql);
    // Runs an INSERT, UPDATE, DELETE (or any statement without result).
    void RunCommand(std::string_view sql);
    // Runs several statements of a trusted script (a schema), never values.
    void RunScript(std::string_view sql);
    // Ends the current result and releases what it holds.
    void CloseQuery() noexcept;

    bool Eof() const { return m_eof; }
    void Next();
    // Rows of the current result (counted on first use; the current row
    // stays current).
    int64_t RecordCount();
    int FieldCount() const { return static_cast<int>(m_names.size()); }
    const std::string& FieldName(int index) const { return m_names.at(static_cast<size_t>(index)); }
    // The field of the current row with this name (case-insensitive).
    Field FieldByName(std::string_view name) const;
    Field FieldAt(int index) const;
    // Rows changed by the last command.
    int64_t RowsAffected() const { return m_rowsAffected; }

    // ---- transactions ----------------------------------------------------
    // Statements between Begin and Commit are one unit: all or none.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        Database& m_db;
        bool m_open = true;
    };

    // ---- whole-database copies -------------------------------------------
    // Checks a finished copy (its scratch file) before it replaces the target.
    using CopyCheck = std::function<bool(const std::string& scratchPath)>;
    // Writes a consistent copy of this database to `path`, replacing that
    // file only once the copy is complete, on disk and passes `check`
    // (when given). Works while results are open.
    void CopyTo(std::string_view path, const CopyCheck& check = {});
    // Replaces the whole content of this database by that of the database
    // file `path`, in one transaction: on failure nothing has changed.
    void ReplaceContentFrom(std::string_view path);
    // Copies the database file `from` to `to` the same way as CopyTo.
    static void CopyFile(std::string_view from, std::string_view to);

    // "ok" when SQLite finds the file sound.
    std::string QuickCheck();
    // Column names of a table; empty when there is no such table.
    std::vector<std::string> TableColumns(std::string_view table);

    sqlite3* Handle() const { return m_db; }

private:
    friend class Field;
    void Require() const;
    void Prepare(std::string_view sql);
    void Step();
    [[noreturn]] void Fail(int code, std::string_view what) const;
    void Execute(const char* sql);
    sqlite3_stmt* Current() const;

    sqlite3* m_db = nullptr;
    std::string m_path;
    sqlite3_stmt* m_stmt = nullptr;
    std::vector<std::string> m_names;
    std::vector<uint64_t> m_hashes;  // of the folded field names
    bool m_eof = true;
    int64_t m_position = 0;  // index of the current row
    int64_t m_count = -1;    // rows of the result, -1 until known
    int64_t m_rowsAffected = 0;
};

}  // namespace platform::db
