/*
 * Builds the usage and update service records in zero-filled buffers of fixed size and reads the
 * update service's replies back. ParseOffer and ParseChunk check a record's type byte and bounds
 * before reading any field. The two framers cut a TCP byte stream into the records that these
 * parsers, or a service reading requests, expect.
 */
#include "updater/UpdateRecords.h"

#include <algorithm>
#include <cstring>

#include "platform/text/Big5.h"

namespace updater {

using suite::net::IntegerAt;
using suite::net::PutInteger;
using suite::net::PutText;
using suite::net::PutVersion;
using suite::net::SlotBytes;
using suite::net::VersionAt;

namespace {

// The offer's kind and the chunk's status share byte 19, and the chunk's data length and a
// request's suite key both start at 20; each pair belongs to a different record type.
constexpr size_t kKindOffset = 19;
constexpr size_t kStatusOffset = 19;
constexpr size_t kLengthOffset = 20;
constexpr size_t kUpdateKeyOffset = 20;
constexpr size_t kResumeOffsetAt = 116;

// Byte 0 is the type, the version fields start at 1, and the suite key takes bytes 20 to 48 (29
// bytes). The rest stays zero unless BuildChunkRequest puts its offset in bytes 116 to 119.
Record BuildUpdateRequest(uint8_t type, const VersionFields& version, std::string_view suiteKey) {
    Record record(kUpdateRequestSize, 0);
    record[0] = type;
    PutVersion(record, 1, version);
    PutText(record, kUpdateKeyOffset, kSuiteKeySlot, suiteKey);
    return record;
}

// The kind and the status are small numbers; a service may send each as the
// number or as its ASCII digit.
uint8_t NumberOrDigit(uint8_t byte) {
    // Both 1 and '1' give 1. A byte outside '0'..'9' is returned as it is, so 'A' stays 65 and is
    // later refused as a kind above 2.
    return byte >= '0' && byte <= '9' ? static_cast<uint8_t>(byte - '0') : byte;
}

// Drops the last code point of UTF-8 text.
void DropLastCharacter(std::string& utf8) {
    if (utf8.empty()) return;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte of the last character.
    // For "ab" followed by a three-byte character, the erase starts at 2 and removes three bytes;
    // text made only of continuation bytes is emptied.
    size_t end = utf8.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    utf8.erase(end);
}

}  // namespace

Record BuildProbe() {
    return Record{kProbeRecord};
}

Record BuildUsageReport(const VersionFields& updater, std::string_view suiteKey,
                        const VersionFields& program, int32_t runCount) {
    Record record(kUsageReportSize, 0);
    record[0] = kUsageReportRecord;
    // The suite key follows the updater's version at the offset PutVersion returns; the program's
    // version starts at 48 and the run count takes bytes 68 to 71.
    PutText(record, PutVersion(record, 1, updater), kSuiteKeySlot, suiteKey);
    PutVersion(record, 48, program);
    PutInteger(record, 68, runCount);
    return record;
}

Record BuildUpdateQuery(const VersionFields& program, std::string_view suiteKey) {
    return BuildUpdateRequest(kUpdateQueryRecord, program, suiteKey);
}

Record BuildChunkRequest(const VersionFields& offered, std::string_view suiteKey, int32_t offset) {
    Record record = BuildUpdateRequest(kChunkRequestRecord, offered, suiteKey);
    PutInteger(record, kResumeOffsetAt, offset);
    return record;
}

std::optional<UpdateOffer> ParseOffer(RecordView record) {
    if (record.size() <= kKindOffset || record[0] != kOfferReply) return std::nullopt;
    const uint8_t kind = NumberOrDigit(record[kKindOffset]);
    if (kind > 2) return std::nullopt;
    UpdateOffer offer;
    offer.Build = VersionAt(record, 1);
    offer.Kind = static_cast<InstallerKind>(kind);
    if (record.size() > kOfferMessageOffset) {
        // The message runs from byte 49 to the record's end but never past byte 1023, so a 60-byte
        // record gives an 11-byte slot.
        const size_t slot = std::min(record.size(), kMaxUpdateReply) - kOfferMessageOffset;
        const std::string_view bytes = SlotBytes(record, kOfferMessageOffset, slot);
        offer.Message = platform::text::FromBig5(platform::text::CutBig5(bytes, bytes.size()));
        DropLastCharacter(offer.Message);
    }
    return offer;
}

std::optional<UpdateChunk> ParseChunk(RecordView record) {
    if (record.size() < kChunkHeaderSize || record[0] != kChunkReply) return std::nullopt;
    const uint8_t status = NumberOrDigit(record[kStatusOffset]);
    const int32_t length = IntegerAt(record, kLengthOffset);
    // The size check above keeps the subtraction from wrapping; a 124-byte record admits a length
    // of at most 100.
    if (length < 0 || length > kMostChunkBytes ||
        static_cast<size_t>(length) > record.size() - kChunkHeaderSize)
        return std::nullopt;
    UpdateChunk chunk;
    chunk.Build = VersionAt(record, 1);
    // Only 1 and 2 end the download: any other status asks for more.
    chunk.Status = status == 1   ? ChunkStatus::Last
                   : status == 2 ? ChunkStatus::Abandon
                                 : ChunkStatus::More;
    chunk.Data = record.subspan(kChunkHeaderSize, static_cast<size_t>(length));
    return chunk;
}

suite::net::RecordFramer::Frame UpdateReplyFramer::FrameAt(RecordView head) const {
    switch (head[0]) {
        case kHandshakeReply:
        case kNoUpdateReply:
            return {Frame::kRecord, 1};
        case kOfferReply: {
            const size_t scanned = std::min(head.size(), kMaxUpdateReply);
            if (scanned > kOfferMessageOffset) {
                // The record ends with the zero after the message, counted in, so a zero at byte
                // 60 makes a 61-byte record; only the first 1024 bytes are searched.
                const void* zero = std::memchr(head.data() + kOfferMessageOffset, 0,
                                               scanned - kOfferMessageOffset);
                if (zero)
                    return {
                        Frame::kRecord,
                        static_cast<size_t>(static_cast<const uint8_t*>(zero) - head.data()) + 1};
            }
            // With no zero in 1024 bytes the offer is cut there; with fewer bytes buffered, the
            // framer waits for more.
            if (scanned == kMaxUpdateReply) return {Frame::kRecord, kMaxUpdateReply};
            return {Frame::kNeedMore};
        }
        case kChunkReply: {
            if (head.size() < kChunkHeaderSize) return {Frame::kNeedMore};
            const int32_t length = IntegerAt(head, kLengthOffset);
            // A stated length outside 0..1000 makes a 24-byte record of the header alone, which
            // ParseChunk then refuses for that same length.
            if (length < 0 || length > kMostChunkBytes) return {Frame::kRecord, kChunkHeaderSize};
            return {Frame::kRecord, kChunkHeaderSize + static_cast<size_t>(length)};
        }
        default:
            return {Frame::kSkip};
    }
}

std::optional<size_t> UpdateReplyFramer::LengthOfWholeBlock(RecordView block) const {
    // An offer gets the whole block, capped at 1024 bytes, once the block reaches past the kind
    // byte; any other block gets nothing.
    if (block.empty() || block[0] != kOfferReply || block.size() <= kKindOffset)
        return std::nullopt;
    return std::min(block.size(), kMaxUpdateReply);
}

suite::net::RecordFramer::Frame UpdateRequestFramer::FrameAt(RecordView head) const {
    switch (head[0]) {
        case kHandshakeRecord:
            return {Frame::kRecord, 1};
        case kUpdateQueryRecord:
        case kChunkRequestRecord:
            return {Frame::kRecord, kUpdateRequestSize};
        default:
            return {Frame::kSkip};
    }
}

}  // namespace updater
