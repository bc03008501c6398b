#pragma once
// The note clipboard of the main window: one whole note, cut or copied on
// one day and pasted as a new note of another, with its photo and alarm
// music. It is private to the program (not the system clipboard), lives in
// memory only and is empty at every start.
//
// The clipboard holds the note as a record: the field count, then for each
// of the 32 columns of the note's row the separator "＄＃︿％＆＄" and the
// value as text (numbers in decimal, Content in its stored hexadecimal
// form), then a final separator; in code page 950 (the separator is twelve
// bytes there), held as hexadecimal text. A record is at most
// kMaxClipboardRecordBytes bytes.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteRecord.h"

namespace platform::db {
class Database;
}

namespace notestore {

inline constexpr size_t kMaxClipboardRecordBytes = 179'999;
inline constexpr std::string_view kClipboardSeparator = "＄＃︿％＆＄";

inline constexpr const char* kMsgClipboardTooLarge = "這筆記事太大，無法放入暫存區！";
inline constexpr const char* kMsgClipboardUnfit = "這筆記事含有無法放入暫存區的文字！";
inline constexpr const char* kMsgClipboardDamaged = "暫存記事的內容有誤，無法貼上！";

// Copy or paste refused; what() is the message for the user.
class ClipboardError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The record of a note's fields in code page 950. Raises ClipboardError
// (kMsgClipboardTooLarge) for a record over the limit, and
// (kMsgClipboardUnfit) for a value holding the separator or a character
// code page 950 lacks (it could not be read back whole).
std::string MakeClipboardRecord(const NoteFields& fields);

// The fields of a record, read strictly: the count must be 32, every value
// must end with a separator and nothing may follow the last one, numbers
// must be integers within range, the key a day and number of the calendar,
// Content stored text, and the photo and music names plain file names (no
// folder part, "..", drive or device). Anything else raises ClipboardError
// (kMsgClipboardDamaged).
NoteFields ParseClipboardRecord(std::string_view record);

// Where a pasted note goes on a page that lists a day in the order of begin
// and end time: last (appended) when it begins later than the last note
// listed, or at the same time and ends no earlier; otherwise the day is
// listed again. Times are read as clock times ("8:5" is "08:05"); a time
// that cannot be read lists the day again.
bool PastedNoteGoesLast(std::string_view begin, std::string_view end, std::string_view lastBegin,
                        std::string_view lastEnd);

// The begin and end of a month cell's last item from the items' time texts
// ("begin-end", split at the first "-"), in list order; "0:0", "0:0" for an
// empty cell.
std::pair<std::string, std::string> LastMonthItemTimes(const std::vector<std::string>& itemTimes);

// ClipboardState.
enum class ClipboardState { Empty = 0, Cut = 1, Copied = 2 };

// What a paste made, for the pages to place the note and arm its alarm.
struct PastedNote {
    NoteKey OldKey;
    NoteKey NewKey;
    // As inserted: the new day and number, IsFinish_Flag "0" (ID is the old
    // row's, which the insert does not write).
    NoteFields Fields;
};

class NoteClipboard {
public:
    ClipboardState State() const noexcept { return m_state; }
    // The record as hexadecimal text (two upper-case digits a byte).
    const std::string& HexText() const noexcept { return m_hex; }

    // Holds the live note of `key`; the state becomes Copied. False (and
    // nothing changes) when there is no such note. Raises ClipboardError
    // when its record would pass the limit; the clipboard stays as it was.
    bool CopyNote(platform::db::Database& db, const NoteKey& key);
    // The same, then the note moves into the recycle bin; the state becomes
    // Cut. The caller has checked that no window shows the note and
    // disarms its alarm.
    bool CutNote(platform::db::Database& db, const NoteKey& key);

    // Inserts the held note as a new note of the day (the next Build_ID,
    // unfinished, every other value kept), copies its photo and music file
    // into the new note's folder (a failed copy is ignored) and, after a
    // cut, completes the move: when the cut note is still in the recycle
    // bin, its files and its row are deleted; a note restored from the bin
    // meanwhile is left alone. A cut is pasted once (the state becomes
    // Empty), a copy any number of times. Nothing when the clipboard is
    // empty. Raises ClipboardError for a damaged record (nothing written),
    // DayFullError for a day without numbers left, DbError for the database.
    std::optional<PastedNote> PasteNote(platform::db::Database& db, std::string_view programFolder,
                                        int year, int month, int day);

private:
    ClipboardState m_state = ClipboardState::Empty;
    std::string m_hex;
};

}  // namespace notestore
