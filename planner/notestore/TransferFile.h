#pragma once
// The note transfer file (".dvs") that export writes and import reads:
// lines of decimal numbers and upper-case hexadecimal text, CR LF ended.
//   N                      notes in the file
//   then per note: F       fields of the note (always 32)
//   then per field: L      digits of the field's hexadecimal text
//                   text   the hexadecimal of the field's Big5 bytes ("" for L = 0)
// Fields are the columns of table notes in order (NoteFields); Content is
// its stored hexadecimal text, hex-encoded once more.
#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "planner/notestore/HexText.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteRecord.h"

namespace platform::db {
class Database;
}

namespace notestore {

inline constexpr const char* kMsgSelectNotesToExport = "請先選擇想匯出的資料！";
inline constexpr const char* kMsgExporting = "資料正在匯出中, 請稍候";
inline constexpr const char* kMsgImporting = "資料正在匯入中, 請稍候";
std::string ExportedMessage(int64_t count);  // "成功匯出 N 筆資料！"
// "成功匯入 N 筆資料！", and when notes were refused for their file names
// a second line that counts them.
std::string ImportedMessage(int64_t count, int64_t refused = 0);
std::string ImportFailedMessage(std::string_view fileName);  // "匯入 name 檔案有誤！"

// A transfer file that is not well formed; what() says where.
class TransferFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A note a transfer file cannot hold: one of its fields has a character
// Big5 cannot hold. It names the note, so the user knows which to mend.
class NoteExportError : public NoteTextError {
public:
    NoteExportError(std::string noteKey, const NoteTextError& cause);
    const char* what() const noexcept override { return m_message.c_str(); }
    const std::string& Key() const noexcept { return m_key; }  // its NoteKey text

private:
    std::string m_key;
    std::string m_message;
};

// What the user is told when an export stops at such a note: its day and
// number, and the characters to change ("記事 2009/7/23 第 3 則 …").
std::string ExportRefusedMessage(const NoteExportError& error);

// Writes a whole transfer file. Raises NoteExportError when a field holds a
// character Big5 cannot hold (nothing is written silently wrong).
void WriteNoteTransferFile(std::ostream& out, const std::vector<NoteFields>& notes);

// Reads a transfer file note by note, strictly: a stated length that does
// not match its text, odd-length or non-hexadecimal text, a field count
// other than 32, a key that is not a real day and number, a number field
// that is not an integer, a field holding a zero byte, a time or date the
// program could not read, a
// Content that is not stored text, a truncated file, a note count the file
// cannot hold, or anything after the last note raise TransferFileError.
// Nothing is read past a stated length.
class NoteTransferReader {
public:
    explicit NoteTransferReader(std::istream& in);
    int64_t NoteCount() const { return m_count; }
    // The next note; false after the last one.
    bool Next(NoteFields& fields);

private:
    std::string Token(size_t maxLength, const char* what);
    int64_t Number(size_t maxDigits, const char* what);

    std::istream& m_in;
    int64_t m_count = 0;
    int64_t m_read = 0;
};

// Checks one note's fields as import stores them (the reader calls it).
void CheckImportedFields(const NoteFields& fields);

// Export: the live notes of `keys` in that order (notes that no longer
// exist are left out) to `path`, replaced only once the whole file is
// written. Returns the number of notes written; raises on failure.
int64_t ExportNotes(platform::db::Database& db, const std::vector<NoteKey>& keys,
                    std::string_view path,
                    const std::function<void(int64_t done, int64_t total)>& progress = {});

struct ImportResult {
    int64_t Imported = 0;   // notes stored (each in its own transaction)
    int64_t Refused = 0;    // notes left out: a photo or music name outside the note's folder
    int64_t Announced = 0;  // N of the file
    bool Complete = false;  // false: the file or a statement failed; earlier notes stay
    std::string Error;
};

struct ImportObserver {
    std::function<void(int64_t total)> Started;
    std::function<void(const NoteKey& key)> NoteImported;
};

// Import: each note overwrites the live note with its key, or is added
// with its own key. A note whose photo or music name is no plain file name
// (NoteFileNamesArePlain) is not stored: it could lead a later load, copy
// or delete out of its folder, to another drive or a share.
ImportResult ImportNotes(platform::db::Database& db, std::istream& in,
                         const ImportObserver& observer = {});
ImportResult ImportNotes(platform::db::Database& db, std::string_view path,
                         const ImportObserver& observer = {});

}  // namespace notestore
