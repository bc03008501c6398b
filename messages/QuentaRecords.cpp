/*
 * Lays out and reads the service's fixed-width records. Builders start from a zero-filled record
 * of the type's size and write fields at fixed offsets, so unwritten bytes and every text's tail
 * stay zero. Parsers check the length and type byte, then read slots at fixed offsets and convert
 * code page 950 text to UTF-8. ReplyAnswersRequest pairs a reply with the pending request, and the
 * two framers give the length each type byte takes.
 */
#include "messages/QuentaRecords.h"

#include <algorithm>

#include "platform/text/Big5.h"

namespace messages {

using platform::text::CutBig5;
using suite::net::IntegerAt;
using suite::net::PutInteger;
using suite::net::PutText;
using suite::net::PutVersion;
using suite::net::SlotBytes;

namespace {

std::string SlotText(RecordView record, size_t offset, size_t slot) {
    // The slot's bytes are cut on a character boundary to the slot width before conversion, so no
    // half of a double-byte character reaches FromBig5.
    return platform::text::FromBig5(CutBig5(SlotBytes(record, offset, slot), slot));
}

Record BuildHelloLayout(uint8_t type, const VersionFields& version, std::string_view suiteKey) {
    Record record(kSendHelloSize, 0);
    record[0] = type;
    // Hello and poll share one layout: the type byte, the version fields from offset 1, then the
    // suite key slot where PutVersion stopped, ending at byte 47 of 48.
    PutText(record, PutVersion(record, 1, version), kSuiteKeySlot, suiteKey);
    return record;
}

// A stamp of 7 bytes whose seventh is taken as zero; a revision of 3 whose
// third is.
ServerEntry EntryAt(RecordView record, size_t offset) {
    // Stamp bytes offset..offset+5 and revision bytes offset+7..offset+8; the bytes at offset+6
    // and offset+9 are skipped. That gives the 10-byte entry stride ParseHelloReply relies on.
    return {std::string(SlotBytes(record, offset, 6)),
            std::string(SlotBytes(record, offset + 7, 2))};
}

}  // namespace

Record BuildHandshake() {
    return Record{kHandshakeRecord};
}

Record BuildSendHello(const VersionFields& version, std::string_view suiteKey) {
    return BuildHelloLayout(kSendHelloRecord, version, suiteKey);
}

Record BuildPollUserMessages(const VersionFields& version, std::string_view suiteKey) {
    return BuildHelloLayout(kPollUserMessagesRecord, version, suiteKey);
}

Record BuildRequestChannel(uint8_t index, const VersionFields& version, std::string_view suiteKey) {
    Record record(kRequestChannelSize, 0);
    record[0] = kRequestChannelRecord;
    record[1] = index;
    // Like the hello, but the index takes byte 1 and the version starts at 2, so the record is one
    // byte longer, 49.
    PutText(record, PutVersion(record, 2, version), kSuiteKeySlot, suiteKey);
    return record;
}

Record BuildPostUserMessage(const VersionFields& version, std::string_view suiteKey,
                            std::string_view title, std::string_view nickname,
                            std::string_view content, int days) {
    Record record(kPostUserMessageSize, 0);
    record[0] = kPostUserMessageRecord;
    // The post puts the suite key before the version, unlike the hello: key 1..29, version 30..47,
    // title 48..78, nickname 79..103, content 104..804, days at 805.
    PutText(record, 1, kSuiteKeySlot, suiteKey);
    PutVersion(record, 30, version);
    PutText(record, 48, kTitleSlot, title);
    PutText(record, 79, kNicknameSlot, nickname);
    PutText(record, 104, kContentSlot, content);
    // For example, 0 days becomes 1 and 9 becomes 7.
    record[805] = static_cast<uint8_t>(std::clamp(days, 1, 7));
    return record;
}

std::optional<HelloReply> ParseHelloReply(RecordView record) {
    if (record.size() < kHelloReplySize || record[0] != kHelloReply) return std::nullopt;
    HelloReply reply;
    // The count is one byte, so up to 255; above 70 it is cut to 70. The 70 entries of 10 bytes
    // from offset 1 end at byte 700, just before the count, and entries past the count stay empty.
    reply.ServerCount = std::min<int>(record[701], kMaxChannels);
    for (int i = 0; i < reply.ServerCount; ++i)
        reply.Entries[static_cast<size_t>(i)] = EntryAt(record, 1 + 10 * static_cast<size_t>(i));
    // Bytes 702 and 703 are skipped; the two integers fill 704..711, the last bytes of the
    // 712-byte record, and are not range-checked.
    reply.PollIntervalSeconds = IntegerAt(record, 704);
    reply.HighlightSeconds = IntegerAt(record, 708);
    return reply;
}

std::optional<ChannelReply> ParseChannelReply(RecordView record) {
    if (record.size() < kChannelReplySize || record[0] != kChannelReply) return std::nullopt;
    ChannelReply reply;
    // The index and push flag are single bytes (0..255), taken unchecked.
    reply.Index = record[1];
    reply.PushFlag = record[2];
    const ServerEntry version = EntryAt(record, 3);
    reply.Stamp = version.Stamp;
    reply.Revision = version.Revision;
    // Title 13..43, heading 44..68, content 69..769 and link 770..1023 fill the 1024-byte record
    // to its end.
    reply.Title = SlotText(record, 13, 31);
    reply.Heading = SlotText(record, 44, 25);
    reply.Content = SlotText(record, 69, 701);
    reply.Link = SlotText(record, 770, 254);
    return reply;
}

bool ReplyAnswersRequest(RecordView request, RecordView reply) {
    // An empty record on either side matches nothing.
    if (request.empty() || reply.empty()) return false;
    switch (reply[0]) {
        case kHelloReply:
            return request[0] == kSendHelloRecord;
        case kChannelReply:
            // A poll is answered by a channel reply of any index, since pushed channels arrive as
            // channel replies.
            if (request[0] == kPollUserMessagesRecord) return true;
            // For a channel request the index bytes must agree: a reply for index 5 does not end
            // the wait of a request for index 6.
            return request[0] == kRequestChannelRecord && request.size() > 1 && reply.size() > 1 &&
                   request[1] == reply[1];
        case kReplyReceivedReply:
            return request[0] == kSendHelloRecord || request[0] == kPollUserMessagesRecord ||
                   request[0] == kRequestChannelRecord;
        case kPostAcknowledgedReply:
            return request[0] == kPostUserMessageRecord;
        default:
            return false;
    }
}

RecordFramer::Frame QuentaReplyFramer::FrameAt(RecordView head) const {
    // Handshake and the two acknowledgements are just their type byte; an unknown byte is skipped
    // so the assembler can resynchronize.
    switch (head[0]) {
        case kHandshakeReply:
        case kReplyReceivedReply:
        case kPostAcknowledgedReply:
            return {Frame::kRecord, 1};
        case kHelloReply:
            return {Frame::kRecord, kHelloReplySize};
        case kChannelReply:
            return {Frame::kRecord, kChannelReplySize};
        default:
            return {Frame::kSkip};
    }
}

RecordFramer::Frame QuentaRequestFramer::FrameAt(RecordView head) const {
    switch (head[0]) {
        case kHandshakeRecord:
            return {Frame::kRecord, 1};
        // Hello and poll share one length, since BuildHelloLayout writes both.
        case kSendHelloRecord:
        case kPollUserMessagesRecord:
            return {Frame::kRecord, kSendHelloSize};
        case kRequestChannelRecord:
            return {Frame::kRecord, kRequestChannelSize};
        case kPostUserMessageRecord:
            return {Frame::kRecord, kPostUserMessageSize};
        default:
            return {Frame::kSkip};
    }
}

}  // namespace messages
