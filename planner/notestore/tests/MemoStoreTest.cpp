// The summary memos in the store: one row per key however often it is
// saved, keys kept apart, a text the store cannot hold refused before
// anything is written, and no result left open after a read or a write.
#include <gtest/gtest.h>

#include <string>

#include "planner/notestore/HexText.h"
#include "planner/notestore/MemoStore.h"
#include "planner/notestore/Statements.h"
#include "planner/notestore/tests/NoteStoreFixture.h"

namespace notestore {
namespace {

using sql::MemoKind;
using testing::NoteStoreTest;

class MemoStoreTest : public NoteStoreTest {
protected:
    int64_t Rows(const char* table) { return Count(std::string("SELECT * FROM ") + table); }
    void ExpectNoResultOpen() {
        EXPECT_TRUE(db.Eof());
        EXPECT_EQ(db.FieldCount(), 0);
    }
};

TEST_F(MemoStoreTest, SavingTwiceKeepsOneRowWithTheLastText) {
    struct Case {
        MemoKey key;
        const char* table;
    };
    const Case cases[] = {
        {{MemoKind::Year, 2024, 0}, "YearMemo"},
        {{MemoKind::Month, 2024, 3}, "MonthMemo"},
        {{MemoKind::Week, 2020, 53}, "WeekMemo"},
        {{MemoKind::Others, 0, 0}, "OthersMemo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const int64_t before = Rows(c.table);
        WriteMemo(db, c.key, "第一版\r\n兩行");
        ExpectNoResultOpen();
        WriteMemo(db, c.key, "第二版 'quoted'");
        EXPECT_EQ(Rows(c.table), before + 1);
        EXPECT_EQ(ReadMemo(db, c.key), "第二版 'quoted'");
        ExpectNoResultOpen();
    }
}

TEST_F(MemoStoreTest, KeysAreKeptApartAndAMissingRowReadsEmpty) {
    WriteMemo(db, {MemoKind::Month, 2024, 3}, "三月");
    WriteMemo(db, {MemoKind::Month, 2025, 3}, "明年三月");
    WriteMemo(db, {MemoKind::Week, 2024, 3}, "第三週");
    EXPECT_EQ(ReadMemo(db, {MemoKind::Month, 2024, 3}), "三月");
    EXPECT_EQ(ReadMemo(db, {MemoKind::Month, 2025, 3}), "明年三月");
    EXPECT_EQ(ReadMemo(db, {MemoKind::Week, 2024, 3}), "第三週");
    EXPECT_EQ(ReadMemo(db, {MemoKind::Month, 2024, 4}), "");
    EXPECT_EQ(ReadMemo(db, {MemoKind::Year, 2024, 0}), "");
    ExpectNoResultOpen();
}

TEST_F(MemoStoreTest, ATextTheStoreCannotHoldIsRefusedAndTheOldMemoStays) {
    const MemoKey year{MemoKind::Year, 2024, 0};
    WriteMemo(db, year, "舊的");
    const std::string tooLong(kMaxTextBytes + 1, 'x');
    EXPECT_THROW(WriteMemo(db, year, tooLong), NoteTextError);
    EXPECT_THROW(WriteMemo(db, {MemoKind::Year, 2023, 0}, tooLong), NoteTextError);
    EXPECT_THROW(WriteMemo(db, year, "\xF0\x9F\x98\x80"), NoteTextError);  // not in Big5
    EXPECT_EQ(ReadMemo(db, year), "舊的");
    EXPECT_EQ(Rows("YearMemo"), 1);
    // The longest text that fits is stored whole.
    const std::string longest(kMaxTextBytes, 'y');
    WriteMemo(db, year, longest);
    EXPECT_EQ(ReadMemo(db, year), longest);
}

}  // namespace
}  // namespace notestore
