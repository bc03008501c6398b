#pragma once
// The summary memos (year, month, week, others) in the note database: one
// row per key, the text stored as hexadecimal Big5 (EncodeHexText). A
// missing row and an empty memo look the same. Each function closes its
// result before it returns, also when it fails; failures are raised
// (platform::db::DbError).
#include <string>
#include <string_view>

#include "planner/notestore/Statements.h"

namespace platform::db {
class Database;
}

namespace notestore {

// Which memo: the kind and its key. `First` is the year (for a week the
// year it is filed under), `Second` the month or the week number; the
// others memo has no key.
struct MemoKey {
    sql::MemoKind Kind = sql::MemoKind::Others;
    int First = 0;
    int Second = 0;
};

// The memo's plain text (lines separated by CR LF); empty without a row.
std::string ReadMemo(platform::db::Database& db, const MemoKey& key);

// Stores `text` as the memo of `key`: the row is updated when one exists,
// made otherwise, so saving twice leaves one row. A text the store cannot
// hold (longer than kMaxTextBytes in Big5, or with characters Big5 lacks)
// raises NoteTextError before anything is written.
void WriteMemo(platform::db::Database& db, const MemoKey& key, std::string_view text);

}  // namespace notestore
