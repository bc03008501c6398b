// Replies out of received blocks, whatever the record set: a block is one
// reply and its padding is never read as another; only a block shorter
// than its reply waits for the next.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "suite/net/ReplyAssembler.h"
#include "suite/net/tests/TableFramer.h"

namespace suite::net {
namespace {

using testing::StubbornFramer;

using testing::TableFramer;

Record Bytes(std::string_view text) {
    return Record(text.begin(), text.end());
}

// "a" one byte, "b" four, "$" eight: as a service's short and long replies.
const TableFramer kFramer{{'a', 1}, {'b', 4}, {'$', 8}};

std::vector<Record> Replies(const std::vector<Record>& blocks, size_t* pending = nullptr) {
    ReplyAssembler assembler(kFramer);
    std::vector<Record> replies;
    for (const Record& block : blocks)
        assembler.Feed(block, [&](RecordView r) { replies.emplace_back(r.begin(), r.end()); });
    if (pending) *pending = assembler.PendingBytes();
    return replies;
}

TEST(ReplyAssembler, EachBlockIsOneReplyAndOnlyShortBlocksWait) {
    const struct {
        const char* what;
        std::vector<Record> blocks;
        std::vector<Record> replies;
        size_t pending;
    } cases[] = {
        {"padded with zeros", {Bytes(std::string_view("b123\0\0\0\0\0", 9))}, {Bytes("b123")}, 0},
        {"padding holding reply bytes is never read as replies",
         {Bytes("a$$$$$$$$$$bxyz"), Bytes("b456")},
         {Bytes("a"), Bytes("b456")},
         0},
        {"a block starting with no reply's byte is ignored whole",
         {Bytes("?a$1234567"), Bytes("a")},
         {Bytes("a")},
         0},
        {"a reply split over two blocks", {Bytes("$12"), Bytes("34567")}, {Bytes("$1234567")}, 0},
        {"over three, the last with padding dropped",
         {Bytes("$1"), Bytes("23"), Bytes("4567a$junk"), Bytes("a")},
         {Bytes("$1234567"), Bytes("a")},
         0},
        {"a short reply waits", {Bytes("a"), Bytes("b12")}, {Bytes("a")}, 3},
        {"empty blocks change nothing", {Record{}, Bytes("b1"), Record{}}, {}, 2},
    };
    for (const auto& c : cases) {
        size_t pending = 0;
        EXPECT_EQ(Replies(c.blocks, &pending), c.replies) << c.what;
        EXPECT_EQ(pending, c.pending) << c.what;
    }
}

TEST(ReplyAssembler, NoFramerCanHoldTheConnection) {
    const StubbornFramer framer;
    ReplyAssembler assembler(framer);
    std::vector<Record> replies;
    const auto collect = [&](RecordView r) { replies.emplace_back(r.begin(), r.end()); };
    // Impossible lengths drop their block.
    assembler.Feed(Bytes("0z1"), collect);
    assembler.Feed(Bytes("Lz2"), collect);
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(assembler.PendingBytes(), 0u);

    // A reply whose length is never known waits only until a record's
    // greatest size has arrived; then the next block starts afresh.
    assembler.Feed(Bytes("nz"), collect);
    EXPECT_EQ(assembler.PendingBytes(), 2u);
    assembler.Feed(Record(RecordFramer::kMaxRecord, 'z'), collect);
    EXPECT_EQ(assembler.PendingBytes(), 0u);
    assembler.Feed(Bytes("z3"), collect);
    EXPECT_EQ(replies, std::vector<Record>{Bytes("z3")});
}

}  // namespace
}  // namespace suite::net
