#include "planner/notestore/MemoStore.h"

#include "planner/notestore/HexText.h"
#include "platform/db/Database.h"

namespace notestore {

namespace {

// Ends the query object's result when the scope ends, however it ends.
struct ResultCloser {
    platform::db::Database& db;
    ~ResultCloser() { db.CloseQuery(); }
};

}  // namespace

std::string ReadMemo(platform::db::Database& db, const MemoKey& key) {
    const ResultCloser closer{db};
    db.RunQuery(sql::SelectMemo(key.Kind, key.First, key.Second));
    if (db.Eof()) return {};
    return DecodeHexText(db.FieldAt(0).AsString());
}

void WriteMemo(platform::db::Database& db, const MemoKey& key, std::string_view text) {
    // Both statements are built (and the text checked) before the count runs.
    const std::string update = sql::UpdateMemo(key.Kind, key.First, key.Second, text);
    const std::string insert = sql::InsertMemo(key.Kind, key.First, key.Second, text);
    int64_t rows = 0;
    {
        const ResultCloser closer{db};
        db.RunQuery(sql::CountMemo(key.Kind, key.First, key.Second));
        rows = db.Eof() ? 0 : db.FieldByName("Result").AsInteger();
    }
    db.RunCommand(rows != 0 ? update : insert);
}

}  // namespace notestore
