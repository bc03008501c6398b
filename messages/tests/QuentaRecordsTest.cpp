/*
 * Checks the byte layouts of the request records the viewer builds and the reply records it
 * parses. It then checks how the framers cut a byte stream into those records, and which reply
 * ends the wait of which request. Expected bytes are assembled from Slot pieces, so each
 * fixed-width, zero-padded field of a layout appears in order. Requests embed the version fields
 * from ViewerVersion, and replies come from the TestSupport builders, which write the offsets the
 * parsers read. Hostile cases feed short records, wrong type bytes, out-of-range counts and texts
 * that fill their slots with no zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "messages/QuentaRecords.h"
#include "messages/tests/TestSupport.h"
#include "suite/VersionInfo.h"

namespace messages {
namespace {

using suite::net::RecordAssembler;
using testing::Big5;
using testing::Bytes;
using testing::ChannelReplyRecord;
using testing::HelloReplyRecord;

// The version block every request carries, taken from what FillVersionInfo writes for this
// identity, so the expected bytes below follow that data.
VersionFields ViewerVersion() {
    suite::SYSTEM_VERSION_INFO info;
    suite::FillVersionInfo(info, suite::kQuentaIdentity);
    return VersionFieldsOf(info);
}

// `text` followed by zeros up to `width` bytes.
std::string Slot(std::string_view text, size_t width) {
    // resize also cuts a longer text to width, leaving no zero; width counts the zero, so
    // Slot("OVSQU", 6) is five letters and one zero.
    std::string slot(text);
    slot.resize(width, '\0');
    return slot;
}

// Comparing as strings keeps embedded zeros and gives a readable failure message.
std::string AsText(const Record& record) {
    return std::string(record.begin(), record.end());
}

// ---- requests ------------------------------------------------------------

TEST(RequestRecords, HandshakeHelloAndPollByteForByte) {
    EXPECT_EQ(AsText(BuildHandshake()), "-");
    // The version block is 6 + 7 + 3 + 2 = 18 bytes; with the type byte and the 29-byte key slot a
    // hello or a poll is 1 + 18 + 29 = 48 bytes.
    const std::string version = Slot("OVSQU", 6) + Slot("090723", 7) + Slot("01", 3) + Slot("b", 2);
    EXPECT_EQ(ViewerVersion().Joined(), "OVSQU09072301b");
    EXPECT_EQ(AsText(BuildSendHello(ViewerVersion(), "KEY-42")),
              "(" + version + Slot("KEY-42", 29));
    EXPECT_EQ(AsText(BuildPollUserMessages(ViewerVersion(), "")), "+" + version + Slot("", 29));
    EXPECT_EQ(BuildSendHello(ViewerVersion(), "").size(), kSendHelloSize);
}

TEST(RequestRecords, RequestChannelCarriesTheIndexAfterTheType) {
    // Here the index byte sits between the type and the version, and the key slot follows the
    // version: 1 + 1 + 18 + 29 = 49 bytes, with 69 written as the byte 0x45.
    const Record record = BuildRequestChannel(69, ViewerVersion(), "K");
    ASSERT_EQ(record.size(), kRequestChannelSize);
    EXPECT_EQ(AsText(record), std::string("%\x45", 2) + Slot("OVSQU", 6) + Slot("090723", 7) +
                                  Slot("01", 3) + Slot("b", 2) + Slot("K", 29));
}

TEST(RequestRecords, PostUserMessageByteForByte) {
    const std::string title = Big5("出售二手書");
    const std::string nickname = Big5("小明");
    const std::string content = Big5("第一行\n第二行");
    // Layout: type at 0, key 1..29, version 30..47, title 48..78, nickname 79..103, content
    // 104..804 and the days byte at 805, 806 bytes in all.
    const Record record = BuildPostUserMessage(ViewerVersion(), "KEY", title, nickname, content, 3);
    ASSERT_EQ(record.size(), kPostUserMessageSize);
    EXPECT_EQ(AsText(record), "*" + Slot("KEY", 29) + Slot("OVSQU", 6) + Slot("090723", 7) +
                                  Slot("01", 3) + Slot("b", 2) + Slot(title, 31) +
                                  Slot(nickname, 25) + Slot(content, 701) + "\x03");
    // The offsets of the layout.
    EXPECT_EQ(record[30], 'O');
    EXPECT_EQ(AsText(record).substr(48, title.size()), title);
    EXPECT_EQ(AsText(record).substr(79, nickname.size()), nickname);
    EXPECT_EQ(AsText(record).substr(104, content.size()), content);
}

TEST(RequestRecords, OverlongTextsAreCutToTheirSlotsOnCharacterBoundaries) {
    // Sixteen Chinese characters are 32 bytes: a 31-byte title slot holds 15
    // of them; behind one ASCII letter only 14 fit, never half a character.
    std::string sixteen;
    for (int i = 0; i < 16; ++i) sixteen += "買";
    const std::string big5 = Big5(sixteen);
    const std::string letterFirst = "a" + big5;
    std::string longContent;
    for (int i = 0; i < 400; ++i) longContent += "賣";
    const Record record = BuildPostUserMessage(ViewerVersion(), std::string(40, 'k'), letterFirst,
                                               big5, Big5(longContent), 9);
    const std::string text = AsText(record);
    // A 40-byte key keeps 28 bytes, and the slot's last byte stays zero.
    EXPECT_EQ(text.substr(1, 29), std::string(28, 'k') + '\0');
    // 'a' plus 15 characters would be 31 bytes, one more than the slot's 30 text bytes, so 1 + 14
    // * 2 = 29 bytes remain.
    EXPECT_EQ(text.substr(48, 31), Slot(letterFirst.substr(0, 29), 31));
    // The 25-byte nickname slot holds 24 text bytes, twelve whole characters.
    EXPECT_EQ(text.substr(79, 25), Slot(big5.substr(0, 24), 25));
    // 400 characters are 800 bytes; the content slot keeps 700 of them, 350 whole characters.
    EXPECT_EQ(text.substr(104, 701), Slot(Big5(longContent).substr(0, 700), 701));
    EXPECT_EQ(record[805], 7) << "days are 1..7";
    // Days below the range rise to 1, as 9 fell to 7 above.
    EXPECT_EQ(BuildPostUserMessage(ViewerVersion(), "", "", "", "", 0)[805], 1);
}

// ---- replies -------------------------------------------------------------

TEST(HelloReply, ReadsTheServiceTableAndTheTwoIntegers) {
    // Each table entry is 10 bytes from offset 1: a 7-byte stamp slot at 1 + 10 * i, then a 3-byte
    // revision slot at 8 + 10 * i.
    Record record =
        HelloReplyRecord(3, {{"090801", "02"}, {"090723", "01"}, {"0908", "1"}}, 300, 15);
    // Byte 6 of a stamp and byte 2 of a revision are not part of the text.
    record[1 + 10 * 2 + 6] = 'X';
    // Entry 2's revision is "1" followed by a zero, so the 'Y' behind it never reaches the text.
    record[8 + 10 * 2 + 2] = 'Y';
    // Writing bytes 4 and 5 of entry 2's stamp turns "0908" into "090809", while the 'X' at byte 6
    // stays outside the six text bytes.
    record[1 + 10 * 2 + 4] = '0';
    record[1 + 10 * 2 + 5] = '9';
    const auto reply = ParseHelloReply(record);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->ServerCount, 3);
    EXPECT_EQ(reply->Entries[0].Stamp, "090801");
    EXPECT_EQ(reply->Entries[0].Revision, "02");
    EXPECT_EQ(reply->Entries[2].Stamp, "090809");
    EXPECT_EQ(reply->Entries[2].Revision, "1");
    EXPECT_EQ(reply->PollIntervalSeconds, 300);
    EXPECT_EQ(reply->HighlightSeconds, 15);
}

TEST(HelloReply, HostileRecords) {
    // A record one byte short of the fixed size fails even with a plausible type byte, and a lone
    // '$' fails on its type.
    EXPECT_FALSE(ParseHelloReply(Record(kHelloReplySize - 1, '\'')));
    EXPECT_FALSE(ParseHelloReply(Bytes("$")));
    // The count byte 255 is clamped to the table's size, while the two integers are read as signed
    // and kept as they are; refusing them is the handler's work.
    const auto big = ParseHelloReply(HelloReplyRecord(255, {}, -1, INT32_MIN));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->ServerCount, kMaxChannels) << "the table holds 70";
    EXPECT_EQ(big->PollIntervalSeconds, -1);
    EXPECT_EQ(big->HighlightSeconds, INT32_MIN);
    // Stamps without any zero stop at their six bytes.
    Record full = HelloReplyRecord(1, {}, 0, 0);
    // Bytes 1..10 cover entry 0's whole stamp slot and revision slot.
    std::fill(full.begin() + 1, full.begin() + 11, 'Z');
    EXPECT_EQ(ParseHelloReply(full)->Entries[0].Stamp, "ZZZZZZ");
    EXPECT_EQ(ParseHelloReply(full)->Entries[0].Revision, "ZZ");
}

TEST(ChannelReply, ReadsEveryFieldAsUtf8) {
    const Record record =
        ChannelReplyRecord(4, 2, "090801", "03", Big5("Dorvel 新版"), Big5("Dorvel 訊息頻道"),
                           Big5("許功蓋\\n第二行"), "http://www.velkor.com.tw/?ow=QU");
    const auto reply = ParseChannelReply(record);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Index, 4);
    EXPECT_EQ(reply->PushFlag, 2);
    EXPECT_EQ(reply->Stamp, "090801");
    EXPECT_EQ(reply->Revision, "03");
    EXPECT_EQ(reply->Title, "Dorvel 新版");
    EXPECT_EQ(reply->Heading, "Dorvel 訊息頻道");
    // Parsing keeps a backslash and an n as two characters; turning them into a line break is done
    // by the handler.
    EXPECT_EQ(reply->Content, "許功蓋\\n第二行") << "backslash trail bytes are not backslashes";
    EXPECT_EQ(reply->Link, "http://www.velkor.com.tw/?ow=QU");
}

TEST(ChannelReply, HostileRecords) {
    EXPECT_FALSE(ParseChannelReply(Record(kChannelReplySize - 1, '$')));
    // A hello reply carries the wrong type byte for a channel reply.
    EXPECT_FALSE(ParseChannelReply(HelloReplyRecord(0, {}, 0, 0)));
    // Texts that fill their slots without a zero end at the slot; a lead
    // byte cut off from its trail byte is dropped.
    Record record = ChannelReplyRecord(255, 7, "", "", "", "", "", "");
    // Bytes 13..43 are the whole 31-byte title slot, and its last byte becomes a lone lead byte
    // 0xA4.
    std::fill(record.begin() + 13, record.begin() + 44, 'T');
    record[43] = '\xA4';
    // The link slot from 770 runs to the record's end and gets no zero, so its length comes from
    // the slot alone.
    std::fill(record.begin() + 770, record.end(), 'L');
    const auto reply = ParseChannelReply(record);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Index, 255);
    EXPECT_EQ(reply->PushFlag, 7);
    EXPECT_EQ(reply->Title, std::string(30, 'T'));
    EXPECT_EQ(reply->Link, std::string(254, 'L'));
    EXPECT_EQ(reply->Heading, "") << "the next slot is not read into the title";
}

// ---- framing -------------------------------------------------------------

TEST(ReplyMatching, AReplyEndsOnlyTheWaitOfTheRequestItAnswers) {
    // A hello reply answers only a hello. A channel reply answers only a request for its own
    // index, or a poll when it is pushed. '&' answers hello, channel and poll but not a post, and
    // ')' answers only a post.
    const VersionFields v = ViewerVersion();
    const Record hello = BuildSendHello(v, "K");
    const Record poll = BuildPollUserMessages(v, "K");
    const Record channel3 = BuildRequestChannel(3, v, "K");
    const Record post = BuildPostUserMessage(v, "K", "t", "n", "c", 3);
    const Record helloReply = HelloReplyRecord(8, {}, 300, 15);
    const Record reply3 = ChannelReplyRecord(3, 0, "090801", "01", "t", "", "", "");
    const Record reply4 = ChannelReplyRecord(4, 0, "090801", "01", "t", "", "", "");
    const Record pushed = ChannelReplyRecord(9, 2, "090801", "01", "t", "", "", "");
    // request is a reference because the records declared above outlive the array.
    const struct {
        const char* what;
        const Record& request;
        Record reply;
        bool answers;
    } cases[] = {
        {"hello reply, hello", hello, helloReply, true},
        {"hello reply, channel", channel3, helloReply, false},
        {"hello reply, poll", poll, helloReply, false},
        {"own channel", channel3, reply3, true},
        {"another channel (a late one)", channel3, reply4, false},
        {"channel reply, hello", hello, reply3, false},
        {"pushed channel, poll", poll, pushed, true},
        {"channel reply, post", post, reply3, false},
        {"& hello", hello, Bytes("&"), true},
        {"& channel", channel3, Bytes("&"), true},
        {"& poll", poll, Bytes("&"), true},
        {"& post", post, Bytes("&"), false},
        {") post", post, Bytes(")"), true},
        {") poll", poll, Bytes(")"), false},
        {"handshake reply", hello, Bytes(","), false},
        {"unknown type", channel3, Bytes("x"), false},
        {"empty reply", hello, Record{}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplyAnswersRequest(c.request, c.reply), c.answers) << c.what;
    // An empty request is answered by nothing.
    EXPECT_FALSE(ReplyAnswersRequest(Record{}, Bytes("&")));
}

TEST(ReplyFraming, SplitJoinedAndUnknownBytes) {
    // The framer names the length of each reply type, so the assembler can hold partial records
    // across reads.
    const QuentaReplyFramer framer;
    RecordAssembler assembler(framer);
    std::vector<Record> records;
    const auto collect = [&](RecordView r) { records.emplace_back(r.begin(), r.end()); };

    const Record hello = HelloReplyRecord(1, {{"090801", "01"}}, 60, 10);
    const Record channel = ChannelReplyRecord(0, 0, "090801", "01", "t", "h", "c", "");
    // One hello reply over three reads.
    assembler.Feed(RecordView(hello).first(1), collect);
    assembler.Feed(RecordView(hello).subspan(1, 400), collect);
    // After 401 bytes the hello reply is still incomplete, so nothing is emitted.
    EXPECT_TRUE(records.empty());
    assembler.Feed(RecordView(hello).subspan(401), collect);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], hello);

    // Unknown bytes, a channel reply and two one-byte replies in one read,
    // then the start of the next record.
    Record joined = Bytes(std::string_view("xyz\0", 4));
    joined.insert(joined.end(), channel.begin(), channel.end());
    joined.push_back('&');
    joined.push_back('?');
    joined.push_back(')');
    joined.push_back('$');
    records.clear();
    assembler.Feed(joined, collect);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], channel);
    EXPECT_EQ(records[1], Bytes("&"));
    EXPECT_EQ(records[2], Bytes(")"));
    EXPECT_EQ(assembler.PendingBytes(), 1u);
}

TEST(RequestFraming, KnowsEveryRequestLength) {
    const QuentaRequestFramer framer;
    RecordAssembler assembler(framer);
    std::vector<size_t> sizes;
    Record stream = BuildHandshake();
    for (const Record& r :
         {BuildSendHello(ViewerVersion(), "k"), BuildPollUserMessages(ViewerVersion(), "k"),
          BuildRequestChannel(1, ViewerVersion(), "k"),
          BuildPostUserMessage(ViewerVersion(), "k", "t", "n", "c", 1)})
        stream.insert(stream.end(), r.begin(), r.end());
    assembler.Feed(stream, [&](RecordView r) { sizes.push_back(r.size()); });
    // Handshake, hello, poll, channel and post arrive in one read and come out at 1, 48, 48, 49
    // and 806 bytes.
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 48, 48, 49, 806}));
}

}  // namespace
}  // namespace messages
