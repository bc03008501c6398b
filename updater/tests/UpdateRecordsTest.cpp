/*
 * Checks the exact bytes of the records the updater sends (usage report, probe, update query,
 * chunk request) and how offer and chunk replies are parsed and framed. Golden builds an expected
 * record from zero bytes with texts placed at fixed offsets, so every byte not named must be zero.
 * Frame joins replies into one stream and feeds it to a RecordAssembler in fixed-size pieces,
 * while ReadBlocks hands each block whole to a ReplyAssembler. Both use an UpdateReplyFramer and
 * collect each reply they emit.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/Big5.h"
#include "suite/net/RecordAssembler.h"
#include "suite/net/ReplyAssembler.h"
#include "updater/UpdateRecords.h"
#include "updater/tests/CoreSupport.h"

namespace updater {
namespace {

using testing::Bytes;
using testing::ChunkRecord;
using testing::ChunkRecordStating;
using testing::kQuentaBuild;
using testing::OfferRecord;

// The updater's own version fields, which go first in a usage report.
const VersionFields kUpdater{"OVTUP", "090723", "01", "b"};

// A record of `size` zero bytes with `text` written at each offset.
Record Golden(size_t size, std::initializer_list<std::pair<size_t, std::string_view>> fields) {
    // Zero-filled, so every slot a text does not fill stays zero, which is how the records pad and
    // end their fields.
    Record record(size, 0);
    for (const auto& [offset, text] : fields)
        std::copy(text.begin(), text.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
    return record;
}

std::string Big5(std::string_view utf8) {
    // Test texts are written in UTF-8 here and turned into the Big5 bytes the records carry.
    return platform::text::ToBig5(utf8).Bytes;
}

TEST(UpdateRecords, UsageReportByteForByte) {
    // A 72-byte report: tag '2', the updater's fields from offset 1, the key at 19, the caller's
    // fields from 48 and the run count at 68. The count 258 is 0x0102, written low byte first as
    // 0x02 0x01.
    const Record expected = Golden(72, {{0, "2"},
                                        {1, "OVTUP"},
                                        {7, "090723"},
                                        {14, "01"},
                                        {17, "b"},
                                        {19, "KEY-0042"},
                                        {48, "OVSQU"},
                                        {54, "090723"},
                                        {61, "01"},
                                        {64, "b"},
                                        {68, "\x02\x01"}});
    EXPECT_EQ(BuildUsageReport(kUpdater, "KEY-0042", kQuentaBuild, 258), expected);
    // The probe is the single byte "1".
    EXPECT_EQ(BuildProbe(), Bytes("1"));
}

TEST(UpdateRecords, UpdateQueryAndChunkRequestByteForByte) {
    // A 120-byte query: tag '+', the build's fields from offset 1 and the key at 20, one byte
    // later than in the usage report.
    const Record query = Golden(
        120, {{0, "+"}, {1, "OVSQU"}, {7, "090723"}, {14, "01"}, {17, "b"}, {20, "KEY-0042"}});
    EXPECT_EQ(BuildUpdateQuery(kQuentaBuild, "KEY-0042"), query);

    Record chunk = query;
    // A chunk request is the same record with the tag '(' and an offset in its last bytes.
    chunk[0] = '(';
    // 5000 is 0x1388, stored low byte first: 0x88 at 116, 0x13 at 117.
    chunk[116] = 0x88;  // 5000
    chunk[117] = 0x13;
    EXPECT_EQ(BuildChunkRequest(kQuentaBuild, "KEY-0042", 5000), chunk);
}

TEST(UpdateRecords, TextsAreCutToTheirSlotsOnCharacterBoundaries) {
    // 27 letters and a two-byte character: the character does not fit in 28.
    const std::string key = std::string(27, 'k') + Big5("金");
    // Each field is longer than its slot. Every slot keeps one byte less than its width plus a
    // zero, so "OVSQUQU" becomes "OVSQU" and "012" becomes "01".
    const Record query = BuildUpdateQuery({"OVSQUQU", "0907230", "012", "bc"}, key);
    EXPECT_EQ(
        Record(query.begin() + 1, query.begin() + 49),
        Golden(48,
               {{0, "OVSQU"}, {6, "090723"}, {13, "01"}, {16, "b"}, {19, std::string(27, 'k')}}));
    const Record report = BuildUsageReport(kUpdater, key, {"OVSQUQU", "", "", ""}, 1);
    // The report's key slot runs from 19 to 48, which is 29 bytes with room for 28 characters. The
    // 27 letters fit, the 2-byte character would need 29 and is dropped whole, and two zeros
    // remain.
    EXPECT_EQ(std::string(report.begin() + 19, report.begin() + 48),
              std::string(27, 'k') + '\0' + '\0');
    // The caller's ServiceId slot spans 48..54: five letters and the zero.
    EXPECT_EQ(std::string(report.begin() + 48, report.begin() + 54), std::string("OVSQU") + '\0');
}

TEST(UpdateRecords, OffersAreReadWithTheirKindAndMessage) {
    // The kind 1 comes back as Tell, and the Big5 message comes back as UTF-8.
    const auto offer = ParseOffer(OfferRecord(kQuentaBuild, 1, Big5("新版本已推出\n")));
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->Build, kQuentaBuild);
    EXPECT_EQ(offer->Kind, InstallerKind::Tell);
    EXPECT_EQ(offer->Message, "新版本已推出") << "the last character is not shown";

    // Fields are kept as bytes up to their zero, whatever they hold.
    Record odd = OfferRecord({"..\\x", "", "", ""}, 0, "");
    const auto oddOffer = ParseOffer(odd);
    ASSERT_TRUE(oddOffer);
    // The parser does not check names; DownloadName applies the file-name rules later.
    EXPECT_EQ(oddOffer->Build, (VersionFields{"..\\x", "", "", ""}));
    EXPECT_EQ(oddOffer->Message, "");

    // A message without its zero ends with the record; a lead byte left
    // without its trail byte there is dropped.
    Record open = OfferRecord(kQuentaBuild, 2, "");
    // Removes the zero that ends the message, so the message now runs to the end of the record.
    open.pop_back();
    const std::string tail = "abc" + Big5("版").substr(0, 1);
    // Appends "abc" and the lead byte of a two-byte character. The lone lead byte goes, and so
    // does the last character 'c', which leaves "ab".
    open.insert(open.end(), tail.begin(), tail.end());
    ASSERT_TRUE(ParseOffer(open));
    EXPECT_EQ(ParseOffer(open)->Message, "ab");
}

TEST(UpdateRecords, OffersOfAnUnknownKindOrCutShortAreRefused) {
    // Kind 3 is refused both as the number and as the digit '3'.
    EXPECT_FALSE(ParseOffer(OfferRecord(kQuentaBuild, 3, "x\n")));
    EXPECT_FALSE(ParseOffer(OfferRecord(kQuentaBuild, '3', "x\n")));
    for (const int digit : {'0', '1', '2'}) {
        const auto offer = ParseOffer(OfferRecord(kQuentaBuild, digit, "x\n"));
        ASSERT_TRUE(offer) << "the kind as its digit " << char(digit);
        // The digits '0'..'2' read as the kinds 0..2.
        EXPECT_EQ(static_cast<int>(offer->Kind), digit - '0');
    }
    const Record offer = OfferRecord(kQuentaBuild, 0, "x\n");
    // An offer needs at least 20 bytes: 19 are refused, 20 are enough.
    EXPECT_FALSE(ParseOffer(RecordView(offer).first(19)));
    EXPECT_TRUE(ParseOffer(RecordView(offer).first(20)));
    // ")" is a one-byte reply of another kind, not an offer.
    EXPECT_FALSE(ParseOffer(Bytes(")")));
}

TEST(UpdateRecords, ChunksAreReadOnlyWithinWhatArrived) {
    // Status 0 reads as More, and Data holds exactly the stated bytes.
    const Record record = ChunkRecord(kQuentaBuild, 0, "data");
    const auto chunk = ParseChunk(record);
    ASSERT_TRUE(chunk);
    EXPECT_EQ(chunk->Build, kQuentaBuild);
    EXPECT_EQ(chunk->Status, ChunkStatus::More);
    EXPECT_EQ(std::string(chunk->Data.begin(), chunk->Data.end()), "data");
    ASSERT_TRUE(ParseChunk(ChunkRecord(kQuentaBuild, 1, "")));
    EXPECT_TRUE(ParseChunk(ChunkRecord(kQuentaBuild, 1, ""))->Data.empty());
    // 1000 bytes of data is accepted, while 1001 (below) is refused, since the record would then
    // pass the largest reply.
    EXPECT_TRUE(ParseChunk(ChunkRecord(kQuentaBuild, 2, std::string(1000, 'x'))));

    const struct {
        const char* what;
        Record record;
    } refused[] = {
        {"negative length", ChunkRecordStating(kQuentaBuild, 0, -1, "data")},
        {"length beyond the bytes received", ChunkRecordStating(kQuentaBuild, 0, 5, "data")},
        {"length beyond a reply", ChunkRecord(kQuentaBuild, 0, std::string(1001, 'x'))},
        {"header cut short", Record(record.begin(), record.begin() + 23)},
    };
    for (const auto& c : refused) EXPECT_FALSE(ParseChunk(c.record)) << c.what;
}

// The replies as the stream delivers them, whole and one by one.
std::vector<Record> Frame(const std::vector<Record>& sent, size_t piece) {
    Record stream;
    for (const Record& r : sent) stream.insert(stream.end(), r.begin(), r.end());
    // The framer tells the assembler where each reply ends inside the stream.
    const UpdateReplyFramer framer;
    suite::net::RecordAssembler assembler(framer);
    std::vector<Record> received;
    for (size_t at = 0; at < stream.size(); at += piece) {
        // The last piece takes what is left: a 10-byte stream in pieces of 7 arrives as 7 then 3.
        const size_t size = std::min(piece, stream.size() - at);
        assembler.Feed(RecordView(stream).subspan(at, size),
                       [&](RecordView r) { received.emplace_back(r.begin(), r.end()); });
    }
    return received;
}

TEST(UpdateRecords, RepliesSplitOrJoinedByTheStreamComeOutWhole) {
    const std::vector<Record> sent = {
        Bytes(","),
        OfferRecord(kQuentaBuild, 0, Big5("更新\n")),
        ChunkRecord(kQuentaBuild, 0, std::string(1000, '\0')),
        ChunkRecord(kQuentaBuild, 1, ""),
        Bytes(")"),
    };
    // Pieces of 1 split every byte. The stream stays under 5000 bytes (at most 1 + 1024 + 1024 +
    // 24 + 1), so 5000 delivers it all at once.
    for (size_t piece : {size_t{1}, size_t{7}, size_t{100}, size_t{5000}})
        EXPECT_EQ(Frame(sent, piece), sent) << "pieces of " << piece;
}

// Replies as the client reads them, one received block each.
std::vector<Record> ReadBlocks(const std::vector<Record>& blocks) {
    const UpdateReplyFramer framer;
    // Unlike Frame, each block is read as one received block, and an offer block may end without
    // its zero.
    suite::net::ReplyAssembler assembler(framer);
    std::vector<Record> replies;
    for (const Record& block : blocks)
        assembler.Feed(block, [&](RecordView r) { replies.emplace_back(r.begin(), r.end()); });
    return replies;
}

TEST(UpdateRecords, AnOfferBlockWithoutItsZeroIsReadWhole) {
    Record open = OfferRecord(kQuentaBuild, 1, "有新版本");
    // Without the zero, the end of the offer is where the block ends.
    open.pop_back();  // no zero after the message
    const Record closed = OfferRecord(kQuentaBuild, 1, "有新版本");
    Record padded = closed;
    // Fills with 'x' up to the largest reply after the closed offer's zero.
    padded.resize(kMaxUpdateReply, 'x');
    // The first 12 bytes stop before the kind, so the assembler has to wait for `rest`.
    const Record head(open.begin(), open.begin() + 12);
    const Record rest(open.begin() + 12, open.end());
    const struct {
        const char* what;
        std::vector<Record> blocks;
        std::vector<Record> replies;
    } cases[] = {
        {"a short block without the zero is the whole offer",
         {open, Bytes(")")},
         {open, Bytes(")")}},
        {"an offer ends at its zero, the padding dropped", {padded}, {closed}},
        {"a block too short to hold the kind waits for the rest", {head, rest}, {open}},
    };
    // Every case must yield a first reply that parses as a kind-1 (Tell) offer.
    for (const auto& c : cases) {
        const std::vector<Record> replies = ReadBlocks(c.blocks);
        EXPECT_EQ(replies, c.replies) << c.what;
        ASSERT_FALSE(replies.empty()) << c.what;
        const auto offer = ParseOffer(replies.front());
        ASSERT_TRUE(offer) << c.what;
        EXPECT_EQ(offer->Kind, InstallerKind::Tell) << c.what;
    }
}

TEST(UpdateRecords, FramingBoundsHostileReplies) {
    // A chunk header stating an impossible length comes alone, to be
    // refused; an offer that never ends its message stops at 1024 bytes.
    const Record hostile = ChunkRecordStating(kQuentaBuild, 0, -5, "");
    Record endless = OfferRecord(kQuentaBuild, 0, std::string(2000, 'm'));
    // With its final zero removed the message never ends: 49 bytes ahead of it and 2000 'm'.
    endless.pop_back();
    // Delivered in pieces of 64, so the cap applies across many feeds.
    const std::vector<Record> received = Frame({hostile, endless, Bytes(")")}, 64);
    // The 1025 'm' beyond the 1024-byte reply make no reply of their own.
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0], hostile);
    EXPECT_EQ(received[1].size(), kMaxUpdateReply);
    // 1024 less the 49 bytes ahead of the message leaves 975 'm', and the last of them is not
    // shown.
    EXPECT_EQ(ParseOffer(received[1])->Message, std::string(1024 - 49 - 1, 'm'));
    // The rest of the endless message is skipped byte by byte up to ")".
    EXPECT_EQ(received[2], Bytes(")"));
}

}  // namespace
}  // namespace updater
