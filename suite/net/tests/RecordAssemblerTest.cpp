// The assembler's own rules, whatever the record set: records cut whole
// from any split of the stream, and no framer can make it hold the stream
// for ever.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "suite/net/RecordAssembler.h"
#include "suite/net/tests/TableFramer.h"

namespace suite::net {
namespace {

using testing::StubbornFramer;

using testing::TableFramer;

Record Bytes(std::string_view text) {
    return Record(text.begin(), text.end());
}

struct Collected {
    std::vector<Record> records;
    auto Into() {
        return [this](RecordView r) { records.emplace_back(r.begin(), r.end()); };
    }
};

TEST(RecordAssembler, CutsWholeRecordsFromAnySplitOfTheStream) {
    const TableFramer framer{{'a', 1}, {'b', 4}};
    const Record stream = Bytes("?b123a!!bxyzab");
    // Every way of cutting the stream in two reads gives the same records.
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        RecordAssembler assembler(framer);
        Collected got;
        assembler.Feed(RecordView(stream).first(cut), got.Into());
        assembler.Feed(RecordView(stream).subspan(cut), got.Into());
        EXPECT_EQ(got.records,
                  (std::vector<Record>{Bytes("b123"), Bytes("a"), Bytes("bxyz"), Bytes("a")}))
            << "cut at " << cut;
        EXPECT_EQ(assembler.PendingBytes(), 1u) << "the last 'b' waits for its bytes";
    }
}

TEST(RecordAssembler, NoFramerCanHoldTheStream) {
    const StubbornFramer framer;
    RecordAssembler assembler(framer);
    Collected got;
    // Impossible lengths skip their type byte alone.
    assembler.Feed(Bytes("0Lz1"), got.Into());
    EXPECT_EQ(got.records, std::vector<Record>{Bytes("z1")});

    // A record whose length is never known waits, but only until a whole
    // record's worth has arrived behind it; then its byte is dropped.
    got.records.clear();
    assembler.Feed(Bytes("nz2"), got.Into());
    EXPECT_TRUE(got.records.empty());
    EXPECT_EQ(assembler.PendingBytes(), 3u);
    Record filler(RecordFramer::kMaxRecord, 'x');
    filler.back() = 'z';
    assembler.Feed(filler, got.Into());
    ASSERT_FALSE(got.records.empty());
    EXPECT_EQ(got.records.front(), Bytes("z2"));
    EXPECT_LT(assembler.PendingBytes(), RecordFramer::kMaxRecord);
}

}  // namespace
}  // namespace suite::net
