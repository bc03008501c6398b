#pragma once
// What the service's hello and channel replies do to the viewer's channel
// table and channel files. Runs on the viewer's window thread; what it means
// for the window (the detail pop-up, the list lines, the page label, the
// poll timer, the panels of the registered programs) comes back as a result
// for the window to act on.
#include <cstdint>
#include <optional>

#include "messages/ChannelFiles.h"
#include "messages/ChannelTable.h"
#include "messages/QuentaRecords.h"

namespace messages {

// Timer intervals and highlight times are kept to what a 32-bit millisecond
// interval can hold.
inline constexpr int32_t kMostSeconds = INT32_MAX / 1000;

struct HelloOutcome {
    // The new interval of the user-message poll timer in ms (0 stops it);
    // nothing when the reply's interval was negative and the timer stays.
    std::optional<uint32_t> PollIntervalMs;
};

// Copies the service's table (ServerCount, entries), takes the poll interval
// and HighlightSeconds (negative values are refused, larger ones than
// kMostSeconds cut) and writes "QUENTA_S" to the title file.
HelloOutcome HandleHelloReply(ChannelTable& table, const HelloReply& reply, ChannelFiles& files);

struct ChannelOutcome {
    bool Applied = false;     // false: the index lay above ChannelCount or outside the table
    int Index = 0;            // the slot
    bool ClosePopup = false;  // the detail pop-up showed this channel
    bool Appended = false;    // a new channel: ChannelCount grew
    bool Pushed = false;      // push flag 2: the registered panels are to hear of it
};

// Stores the channel in slot reply.Index when that is at most ChannelCount
// (equal appends) and below 70: stamp and revision, the four texts (each
// loses one trailing line feed; "\" "n" in the content becomes a line feed),
// the icon, the highlight (2 when pushed, else 0); writes both files and,
// for a new channel, the count. `shownIndex` is the channel of the detail
// pop-up, -1 when none.
ChannelOutcome HandleChannelReply(ChannelTable& table, const ChannelReply& reply, int shownIndex,
                                  ChannelFiles& files);

// The content rule alone: every backslash followed by "n" becomes a line feed.
std::string ExpandLineBreaks(std::string_view content);

}  // namespace messages
