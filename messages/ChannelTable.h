#pragma once
// The viewer's table of up to 70 channels and the service's table of channel
// versions that a hello reply brings. Held by the viewer's main window and
// changed on its thread only.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "messages/QuentaRecords.h"

namespace messages {

// The sixteen icon pictures of the viewer, in the order of the icon rule.
enum class ChannelIcon : uint8_t {
    Webbrix,
    UD,
    Velkor,
    Orvana,
    SALE,
    DM,
    PAY,
    ORDER,
    HX,
    DV,
    BR,
    ZK,
    FN,
    UL,
    QU,
    NONE,
};

// Values of `Channel::Highlight`.
inline constexpr int8_t kHighlightNormal = 0;
inline constexpr int8_t kHighlightRead = 1;
inline constexpr int8_t kHighlightPushed = 2;
// The push flag of a channel reply that marks a pushed channel.
inline constexpr int kPushFlagPushed = 2;

struct Channel {
    int8_t Highlight = kHighlightNormal;
    std::string Stamp;     // at most 6 bytes
    std::string Revision;  // at most 2 bytes
    std::string Title;     // UTF-8 from here on
    std::string Heading;
    std::string Content;  // may hold line feeds
    std::string Link;     // may be empty
    ChannelIcon Icon = ChannelIcon::NONE;
};

struct ChannelTable {
    std::array<Channel, kMaxChannels> Slots;
    int ChannelCount = 0;  // slots in use, 0..70
    std::array<ServerEntry, kMaxChannels> ServerTable;
    int ServerCount = 0;            // entries of ServerTable from the last hello reply
    int32_t HighlightSeconds = 15;  // how long a panel shows a pushed title
};

// The icon rule: the first matching row wins. `fromReply` adds the content
// test of user messages (" 天後到期 ]"), which only a channel reply applies.
ChannelIcon ChooseIcon(std::string_view title, std::string_view content, bool fromReply);

// Whether channel `index` differs from the service's entry for it (stamp or
// revision, byte for byte) and must be requested.
bool NeedsRequest(const ChannelTable& table, int index);

// The page label: "3 / 8 頻道" (number 0 when no detail pop-up shows).
std::string PageLabelText(int shownNumber, int channelCount);

// Fills the table with the eight built-in channels: stamp "090723",
// revision "01", nothing read, icons as listed. ServerTable is untouched.
void FillBuiltinChannels(ChannelTable& table);

}  // namespace messages
