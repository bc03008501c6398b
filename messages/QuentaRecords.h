#pragma once
// The records of the message service, byte for byte. Every record starts
// with one type byte; the rest is fixed-width. A text field is its code page
// 950 bytes and a zero inside a slot of fixed width (bytes after the zero are
// not significant; we send zeros). Integers are 32-bit little-endian.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "suite/net/RecordAssembler.h"
#include "suite/net/RecordFields.h"

namespace messages {

// Records, framing and version fields as every service of the maker has them.
using suite::net::Record;
using suite::net::RecordFramer;
using suite::net::RecordView;
using suite::net::VersionFields;
using suite::net::VersionFieldsOf;

// Client to service.
inline constexpr uint8_t kHandshakeRecord = '-';
inline constexpr uint8_t kSendHelloRecord = '(';
inline constexpr uint8_t kPollUserMessagesRecord = '+';
inline constexpr uint8_t kRequestChannelRecord = '%';
inline constexpr uint8_t kPostUserMessageRecord = '*';
inline constexpr size_t kSendHelloSize = 48;
inline constexpr size_t kRequestChannelSize = 49;
inline constexpr size_t kPostUserMessageSize = 806;

// Service to client.
inline constexpr uint8_t kHandshakeReply = ',';
inline constexpr uint8_t kHelloReply = '\'';
inline constexpr uint8_t kChannelReply = '$';
inline constexpr uint8_t kReplyReceivedReply = '&';
inline constexpr uint8_t kPostAcknowledgedReply = ')';
inline constexpr size_t kHelloReplySize = 712;
inline constexpr size_t kChannelReplySize = 1024;

// Slots of the channel table and entries of the service's table.
inline constexpr int kMaxChannels = 70;

// Slot widths, the terminating zero included.
inline constexpr size_t kSuiteKeySlot = 29;
inline constexpr size_t kTitleSlot = 31;
inline constexpr size_t kNicknameSlot = 25;
inline constexpr size_t kContentSlot = 701;

// Texts are code page 950 bytes; each is cut to its slot on a character
// boundary. `suiteKey` holds at most 28 bytes.
Record BuildHandshake();
Record BuildSendHello(const VersionFields& version, std::string_view suiteKey);
Record BuildPollUserMessages(const VersionFields& version, std::string_view suiteKey);
Record BuildRequestChannel(uint8_t index, const VersionFields& version, std::string_view suiteKey);
// `days` outside 1..7 is brought to the nearer end.
Record BuildPostUserMessage(const VersionFields& version, std::string_view suiteKey,
                            std::string_view title, std::string_view nickname,
                            std::string_view content, int days);

// A channel's version: `Stamp` at most 6 bytes (a build date yymmdd),
// `Revision` at most 2; compared byte for byte, never converted.
struct ServerEntry {
    std::string Stamp;
    std::string Revision;
};

struct HelloReply {
    int ServerCount = 0;  // 0..70: a larger count is cut to the table
    std::array<ServerEntry, kMaxChannels> Entries;
    int32_t PollIntervalSeconds = 0;  // as sent: may be negative or huge
    int32_t HighlightSeconds = 0;     // as sent
};

struct ChannelReply {
    int Index = 0;     // 0..255 as sent; the handler refuses what the table cannot take
    int PushFlag = 0;  // 2 means pushed
    std::string Stamp;
    std::string Revision;
    // UTF-8, from the record's code page 950; a text without its zero ends
    // at its slot's end.
    std::string Title;
    std::string Heading;
    std::string Content;
    std::string Link;
};

// Nothing when the record is shorter than its type's length or of another
// type. Longer input is read only up to the record's length.
std::optional<HelloReply> ParseHelloReply(RecordView record);
std::optional<ChannelReply> ParseChannelReply(RecordView record);

// Whether `reply` answers `request`, so that it may end that request's
// wait: a hello reply answers the hello; a channel reply the request for
// its own index, and a poll (pushed channels come as channel replies); "&"
// any waiting request but a post; ")" the post. A reply that answers an
// earlier request, arriving late, is still handled but ends no other wait.
bool ReplyAnswersRequest(RecordView request, RecordView reply);

// Lengths of the service's replies by their type byte: "," "&" ")" 1,
// "'" 712, "$" 1024; any other byte is skipped.
class QuentaReplyFramer final : public RecordFramer {
public:
    Frame FrameAt(RecordView head) const override;
};

// Lengths of the client's requests, for a service (and the fake one of the
// tests) reading them: "-" 1, "(" and "+" 48, "%" 49, "*" 806.
class QuentaRequestFramer final : public RecordFramer {
public:
    Frame FrameAt(RecordView head) const override;
};

}  // namespace messages
