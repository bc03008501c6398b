/*
 * Writes and reads the note transfer file, and runs export and import against the database. Export
 * reads each key's columns, encodes every field into one in-memory string, writes it to a sibling
 * ".part" file and moves that over the target only after the write succeeded. Import drives
 * NoteTransferReader, which splits whitespace-separated tokens with a bound on every length, turns
 * each field from hexadecimal Big5 into text and runs CheckImportedFields before Next hands the
 * note out. ImportNotes then stores each accepted note in its own transaction and turns any
 * std::exception into ImportResult::Error instead of throwing.
 */
#include "planner/notestore/TransferFile.h"

#include <array>
#include <fstream>
#include <limits>

#include "planner/notestore/HexText.h"
#include "planner/notestore/NoteFiles.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/Statements.h"
#include "platform/db/Database.h"
#include "platform/db/DateTimeValue.h"
#include "platform/db/FileOps.h"
#include "platform/db/Literal.h"
#include "platform/text/Big5.h"

namespace notestore {

namespace db = platform::db;

namespace {

// The longest field: a Content of 119,999 bytes is 239,998 stored digits,
// hex-encoded once more in the file.
constexpr size_t kMaxFieldDigits = 4 * kMaxTextBytes;
// The fewest bytes a note takes: "32" and 32 times "0" with separators.
constexpr int64_t kMinNoteBytes = 2 + 1 + 32 * 2;

// The fixed set of separators between tokens; c comes from get() or peek() as an int, so EOF is
// never taken for one.
bool IsSpace(int c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// ForkMyAppKey_Count, the one number field held as int64.
constexpr int kFieldForkCount = 2;

}  // namespace

std::string ExportedMessage(int64_t count) {
    return "成功匯出 " + std::to_string(count) + " 筆資料！";
}

// With refused 0, the default, the message stays one line.
std::string ImportedMessage(int64_t count, int64_t refused) {
    std::string message = "成功匯入 " + std::to_string(count) + " 筆資料！";
    if (refused > 0)
        message +=
            "\n另有 " + std::to_string(refused) + " 筆資料的照片或音樂檔名不合規定，未匯入！";
    return message;
}

std::string ImportFailedMessage(std::string_view fileName) {
    return "匯入 " + std::string(fileName) + " 檔案有誤！";
}

// ---- writing ------------------------------------------------------------------------

NoteExportError::NoteExportError(std::string noteKey, const NoteTextError& cause)
    : NoteTextError(cause),
      m_key(std::move(noteKey)),
      m_message("note " + m_key + " cannot be exported: " + cause.what()) {}

// Starts from the raw key text (such as "2009_7_23_3") and switches to the day-and-number form
// only when ParseNoteKey accepts it. A non-empty Missing list names the characters; otherwise the
// refusal is reported as a length problem.
std::string ExportRefusedMessage(const NoteExportError& error) {
    std::string message = "記事 " + error.Key() + " ";
    if (const auto key = ParseNoteKey(error.Key()))
        message = "記事 " + std::to_string(key->Year) + "/" + std::to_string(key->Month) + "/" +
                  std::to_string(key->Day) + " 第 " + std::to_string(key->Id) + " 則";
    const NoteTextCheck& check = error.Check();
    if (!check.Missing.empty()) {
        message += "含有 Big5 無法儲存的字：";
        for (size_t i = 0; i < check.Missing.size(); ++i)
            message += (i ? " " : "") + check.Missing[i];
    } else {
        message += "內容太長";
    }
    return message + "，無法匯出。請修改這則記事後再匯出。";
}

// The whole file is built in memory and written once at the end, so a NoteExportError from any
// note leaves out untouched. A field encoded to 4 digits adds "4\r\n" followed by the digits and
// "\r\n".
void WriteNoteTransferFile(std::ostream& out, const std::vector<NoteFields>& notes) {
    std::string text = std::to_string(notes.size()) + "\r\n";
    for (const NoteFields& fields : notes) {
        text += std::to_string(kNoteFieldCount) + "\r\n";
        try {
            for (const std::string& field : fields) {
                const std::string hex = EncodeHexField(field);
                text += std::to_string(hex.size()) + "\r\n" + hex + "\r\n";
            }
        } catch (const NoteTextError& error) {
            // Fields 3 to 6: Build_year, Build_month, Build_day, Build_ID.
            throw NoteExportError(fields[3] + "_" + fields[4] + "_" + fields[5] + "_" + fields[6],
                                  error);
        }
    }
    // Stream failures are not thrown here; ExportNotes checks the stream state after close().
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// ---- reading ------------------------------------------------------------------------

NoteTransferReader::NoteTransferReader(std::istream& in) : m_in(in) {
    // The size left in the stream bounds how many notes it can hold.
    const std::streampos start = m_in.tellg();
    // -1 marks a stream whose size cannot be found (no seeking), which skips the bound below.
    int64_t available = -1;
    if (start != std::streampos(-1) && m_in.seekg(0, std::ios::end)) {
        available = static_cast<int64_t>(m_in.tellg() - start);
        m_in.seekg(start);
    }
    // Clears the fail state a refused seek may leave, so reading the count can still proceed.
    m_in.clear();
    // At most 18 digits keeps the value below the int64 limit (999,999,999,999,999,999 at most).
    m_count = Number(18, "the note count");
    // Each note needs at least kMinNoteBytes (67), so 670 bytes left allow at most 10 notes; a
    // larger count is refused before any note is read.
    if (available >= 0 && m_count > available / kMinNoteBytes)
        throw TransferFileError("the file cannot hold " + std::to_string(m_count) + " notes");
}

// Skips separators, then reads characters up to maxLength, peeking so the separator after the
// token stays in the stream. A token that would grow past maxLength is refused without consuming
// the extra character.
std::string NoteTransferReader::Token(size_t maxLength, const char* what) {
    int c;
    while ((c = m_in.get()) != EOF && IsSpace(c)) {
    }
    if (c == EOF) throw TransferFileError(std::string("the file ends before ") + what);
    std::string token(1, static_cast<char>(c));
    while ((c = m_in.peek()) != EOF && !IsSpace(c)) {
        if (token.size() >= maxLength)
            throw TransferFileError(std::string(what) + " is longer than stated");
        token.push_back(static_cast<char>(m_in.get()));
    }
    return token;
}

// Only digits are accepted, so signs are refused; every caller passes at most 18 digits, which
// cannot overflow. Token never returns an empty string.
int64_t NoteTransferReader::Number(size_t maxDigits, const char* what) {
    const std::string token = Token(maxDigits, what);
    int64_t value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') throw TransferFileError(std::string(what) + " is not a number");
        value = value * 10 + (c - '0');
    }
    return value;
}

bool NoteTransferReader::Next(NoteFields& fields) {
    // Once m_count notes are read, only separators may remain; any other byte makes the file
    // invalid rather than ignored.
    if (m_read == m_count) {
        int c;
        while ((c = m_in.get()) != EOF) {
            if (!IsSpace(c)) throw TransferFileError("the file goes on after its last note");
        }
        return false;
    }
    if (Number(6, "a field count") != kNoteFieldCount)
        throw TransferFileError("a note does not have 32 fields");
    for (int i = 0; i < kNoteFieldCount; ++i) {
        // Odd lengths cannot be whole bytes of hexadecimal, and lengths over kMaxFieldDigits are
        // refused before any text is read.
        const int64_t length = Number(7, "a field length");
        if (length % 2 != 0 || static_cast<size_t>(length) > kMaxFieldDigits)
            throw TransferFileError("a field length is odd or too large");
        std::string hex;
        // A zero length reads no token, because the next token belongs to the following field's
        // length.
        if (length > 0) hex = Token(static_cast<size_t>(length), "a field text");
        // A token shorter than stated, such as L = 6 with "ABCD", fails here.
        if (static_cast<int64_t>(hex.size()) != length || !IsHexText(hex))
            throw TransferFileError("a field text does not match its length or is not hexadecimal");
        // The text is decoded from hexadecimal and converted from Big5 before the checks, so
        // CheckImportedFields sees the decoded fields.
        fields[i] = platform::text::FromBig5(BytesOfHex(hex));
    }
    // m_read grows only after the check passes; a throw leaves it unchanged.
    CheckImportedFields(fields);
    ++m_read;
    return true;
}

void CheckImportedFields(const NoteFields& f) {
    // No statement can hold a zero in a text (the literal helper refuses
    // one): a file with one is refused here, before its notes are stored.
    for (int i = 0; i < kNoteFieldCount; ++i) {
        if (f[i].find('\0') != std::string::npos)
            throw TransferFileError(std::string(kNoteColumns[i]) + " holds a zero byte");
    }
    // Every number is range-checked before anything narrows it: the program
    // reads the fields back as int (ForkMyAppKey_Count as int64), and a cast
    // would wrap a value ("-4294967295" is 1 as an int) into another key.
    std::array<int64_t, kNoteFieldCount> numbers{};
    // The loop starts at index 1, so field 0 is never parsed as a number here; text fields are
    // skipped.
    for (int i = 1; i < kNoteFieldCount; ++i) {
        if (IsTextField(i)) continue;
        if (!db::ParseInteger(f[i], numbers[i]))
            throw TransferFileError(std::string(kNoteColumns[i]) + " is not a number");
        if (i != kFieldForkCount && (numbers[i] < std::numeric_limits<int>::min() ||
                                     numbers[i] > std::numeric_limits<int>::max()))
            throw TransferFileError(std::string(kNoteColumns[i]) + " is out of range");
    }
    const int64_t year = numbers[kFieldYear], month = numbers[kFieldMonth],
                  day = numbers[kFieldDay], id = numbers[kFieldBuildId];
    // The bounds are checked before the casts, so IsNoteDay receives the values unchanged; year
    // already passed the int range check above.
    if (month < 1 || month > 12 || day < 1 || day > 31 || id < 1 || id > kMaxBuildId ||
        !IsNoteDay(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)))
        throw TransferFileError("the note's key is not a day and number of the calendar");
    // Stored texts must stay readable: times and dates for the alarm
    // statements, Content as hexadecimal within the text limit.
    for (int i : {7, 8, 14}) {
        // Fields 7, 8 and 14 must parse as times, and field 13 as a date.
        if (!db::TimeValue(f[i]))
            throw TransferFileError(std::string(kNoteColumns[i]) + " is not a time");
    }
    if (!db::DateValue(f[13])) throw TransferFileError("Alarm_Date is not a date");
    const std::string& content = f[kFieldContent];
    // Content must already be hexadecimal of at most kMaxTextBytes bytes, that is at most 2 *
    // kMaxTextBytes digits.
    if (!IsHexText(content) || content.size() > 2 * kMaxTextBytes)
        throw TransferFileError("Content is not a stored note text");
}

// ---- export and import ----------------------------------------------------------------

int64_t ExportNotes(db::Database& database, const std::vector<NoteKey>& keys, std::string_view path,
                    const std::function<void(int64_t done, int64_t total)>& progress) {
    std::vector<NoteFields> notes;
    notes.reserve(keys.size());
    // Keys whose query finds no row are skipped but still reported to progress, so done reaches
    // keys.size() while the returned count may be smaller.
    for (size_t i = 0; i < keys.size(); ++i) {
        database.RunQuery(sql::SelectExportNote(keys[i]));
        if (!database.Eof()) notes.push_back(ReadNoteFields(database));
        database.CloseQuery();
        if (progress) progress(static_cast<int64_t>(i + 1), static_cast<int64_t>(keys.size()));
    }
    // Writing goes to a scratch sibling, so path keeps its old contents until the move.
    const std::string scratch = db::SiblingPath(path, ".part");
    {
        std::ofstream out(db::PathFromUtf8(scratch), std::ios::binary | std::ios::trunc);
        if (!out) throw TransferFileError("cannot create " + scratch);
        try {
            WriteNoteTransferFile(out, notes);
        } catch (...) {
            out.close();
            db::RemoveFile(scratch);
            throw;
        }
        // close() flushes the stream; a failure there shows in the stream state checked next.
        out.close();
        if (!out) {
            db::RemoveFile(scratch);
            throw TransferFileError("cannot write " + scratch);
        }
    }
    // If the move fails, the scratch file is deleted and the old file at path is left in place.
    if (!db::MoveReplacing(scratch, path)) {
        db::RemoveFile(scratch);
        throw TransferFileError("cannot replace " + std::string(path));
    }
    return static_cast<int64_t>(notes.size());
}

ImportResult ImportNotes(db::Database& database, std::istream& in, const ImportObserver& observer) {
    ImportResult result;
    try {
        NoteTransferReader reader(in);
        result.Announced = reader.NoteCount();
        if (observer.Started) observer.Started(result.Announced);
        NoteFields fields;
        while (reader.Next(fields)) {
            // Refused notes are counted but never stored, and they open no transaction.
            if (!NoteFileNamesArePlain(fields[kFieldPhotoName], fields[kFieldAlarmType])) {
                ++result.Refused;
                continue;
            }
            // One note, one transaction: a failure keeps the notes before it.
            db::Database::Transaction transaction(database);
            database.RunQuery(sql::CountImportedNote(fields));
            // A count of zero live notes with that key selects the insert; any other count selects
            // the update.
            const bool live = database.FieldByName("Result").AsInteger() != 0;
            database.RunCommand(live ? sql::UpdateImportedNote(fields)
                                     : sql::InsertImportedNote(fields));
            // Commit is reached only when both statements succeed; a throw jumps to the catch
            // below with Complete false, and Imported does not count this note.
            transaction.Commit();
            ++result.Imported;
            if (observer.NoteImported) {
                // CheckImportedFields already range-checked the key fields, so these parses and
                // int casts keep their values.
                int64_t y = 0, m = 0, d = 0, id = 0;
                db::ParseInteger(fields[kFieldYear], y);
                db::ParseInteger(fields[kFieldMonth], m);
                db::ParseInteger(fields[kFieldDay], d);
                db::ParseInteger(fields[kFieldBuildId], id);
                observer.NoteImported(NoteKey{static_cast<int>(y), static_cast<int>(m),
                                              static_cast<int>(d), static_cast<int>(id)});
            }
        }
        // Reached only after Next returned false, which means the whole file, including what
        // follows the last note, was accepted.
        result.Complete = true;
    } catch (const std::exception& error) {
        // Errors from the reader's constructor and from Next land here as well, so the caller gets
        // them in the result rather than as exceptions.
        result.Error = error.what();
    }
    return result;
}

ImportResult ImportNotes(db::Database& database, std::string_view path,
                         const ImportObserver& observer) {
    std::ifstream in(db::PathFromUtf8(path), std::ios::binary);
    // A file that cannot be opened gives a result with Complete false and Announced 0 instead of
    // an exception.
    if (!in) {
        ImportResult result;
        result.Error = "cannot open " + std::string(path);
        return result;
    }
    return ImportNotes(database, in, observer);
}

}  // namespace notestore
