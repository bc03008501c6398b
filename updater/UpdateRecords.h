#pragma once
// The records of the maker's usage service (UDP) and update service (TCP),
// byte for byte. Layouts as every service record (suite/net/RecordFields.h):
// each starts with its type byte; texts are code page 950 bytes and a zero
// in a slot of fixed width; integers are 32-bit little-endian.
//
// Usage service:  "1" probe (1 byte)            -> "0" online (first byte only)
//                 "2" usage report (72 bytes)   -> nothing
// Update service: "-" handshake                 -> ","
//                 "+" update query (120 bytes)  -> ")" nothing new, or "*" offer
//                 "(" chunk request (120 bytes) -> "'" chunk
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "suite/net/RecordAssembler.h"
#include "suite/net/RecordFields.h"

namespace updater {

using suite::net::Record;
using suite::net::RecordView;
using suite::net::VersionFields;

// Usage service.
inline constexpr uint8_t kProbeRecord = '1';
inline constexpr uint8_t kOnlineReply = '0';
inline constexpr uint8_t kUsageReportRecord = '2';
inline constexpr size_t kUsageReportSize = 72;

// Update service.
inline constexpr uint8_t kHandshakeRecord = '-';
inline constexpr uint8_t kHandshakeReply = ',';
inline constexpr uint8_t kUpdateQueryRecord = '+';
inline constexpr uint8_t kChunkRequestRecord = '(';
inline constexpr size_t kUpdateRequestSize = 120;
inline constexpr uint8_t kNoUpdateReply = ')';
inline constexpr uint8_t kOfferReply = '*';
inline constexpr uint8_t kChunkReply = '\'';

// A reply of the update service is at most 1024 bytes: an offer's message
// starts at 49, a chunk's data at 24, so a chunk carries at most 1000 bytes.
inline constexpr size_t kMaxUpdateReply = 1024;
inline constexpr size_t kOfferMessageOffset = 49;
inline constexpr size_t kChunkHeaderSize = 24;
inline constexpr int32_t kMostChunkBytes = static_cast<int32_t>(kMaxUpdateReply - kChunkHeaderSize);

// The suite key's slot: 28 bytes and the zero.
inline constexpr size_t kSuiteKeySlot = 29;

// Installer kinds of an offer, and statuses of a chunk.
enum class InstallerKind : uint8_t { Ask = 0, Tell = 1, Run = 2 };
enum class ChunkStatus : uint8_t { More = 0, Last = 1, Abandon = 2 };

// Texts (versions and suite key) are code page 950 bytes, cut to their
// slots on a character boundary.
Record BuildProbe();
Record BuildUsageReport(const VersionFields& updater, std::string_view suiteKey,
                        const VersionFields& program, int32_t runCount);
Record BuildUpdateQuery(const VersionFields& program, std::string_view suiteKey);
// `offered` as the offer sent it; `offset`: the bytes already on disk.
Record BuildChunkRequest(const VersionFields& offered, std::string_view suiteKey, int32_t offset);

// The offered build's fields are kept as the service sent them (bytes up to
// each slot's zero, never converted): they name the download file and go
// back in every chunk request.
struct UpdateOffer {
    VersionFields Build;
    InstallerKind Kind = InstallerKind::Ask;
    // UTF-8 of the message at 49, without its last character (the service
    // ends it with one that is not shown).
    std::string Message;
};

struct UpdateChunk {
    VersionFields Build;
    ChunkStatus Status = ChunkStatus::More;
    RecordView Data;  // inside the record
};

// Nothing for a record of another type, one too short for its fields, or
// one whose kind is not 0, 1 or 2 (as the number or its ASCII digit). A message without its zero
// ends at the record's end (at most 1024 bytes).
std::optional<UpdateOffer> ParseOffer(RecordView record);
// Nothing for a record of another type, a header cut short, or a data
// length that is negative, above 1000 or more than the record holds. The
// status is read as the number or its ASCII digit: 1 last, 2 abandon, any
// other value more.
std::optional<UpdateChunk> ParseChunk(RecordView record);

// The update service's replies out of the TCP stream: ")" and "," one byte;
// "*" up to the zero that ends its message (at most 1024 bytes); "'" its
// 24-byte header and the data length it states. A chunk header stating a
// length outside 0..1000 is handed on alone, to be refused.
class UpdateReplyFramer final : public suite::net::RecordFramer {
public:
    Frame FrameAt(RecordView head) const override;
    // An offer whose message has no zero in its block ends with the block,
    // once the block holds the offer's kind.
    std::optional<size_t> LengthOfWholeBlock(RecordView block) const override;
};

// The client's requests, for a service reading them (the tests' fake
// one): "-" one byte, "+" and "(" 120.
class UpdateRequestFramer final : public suite::net::RecordFramer {
public:
    Frame FrameAt(RecordView head) const override;
};

}  // namespace updater
