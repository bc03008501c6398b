/*
 * Applies the service's hello and channel replies to the channel table and its files, returning
 * outcomes for the window to act on; the text helpers clean each channel field before it is
 * stored.
 */
#include "messages/ReplyHandler.h"

#include <algorithm>

namespace messages {

namespace {

std::string WithoutTrailingLineFeed(std::string text) {
    // Only one line feed goes: "a\n\n" keeps "a\n".
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

std::string ExpandLineBreaks(std::string_view content) {
    // The replacement is a line feed, which can never form a new backslash-n
    // pair, so one pass from the left leaves none, as repeating would.
    std::string text;
    text.reserve(content.size());
    for (size_t i = 0; i < content.size(); ++i) {
        // Example: backslash, n, backslash, n becomes two line feeds; a lone trailing backslash is
        // copied as it stands.
        if (content[i] == '\\' && i + 1 < content.size() && content[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += content[i];
        }
    }
    return text;
}

HelloOutcome HandleHelloReply(ChannelTable& table, const HelloReply& reply, ChannelFiles& files) {
    // The count is clamped to 0..kMaxChannels before it bounds the copy, so the loop runs at most
    // kMaxChannels times.
    table.ServerCount = std::clamp(reply.ServerCount, 0, kMaxChannels);
    for (int i = 0; i < table.ServerCount; ++i)
        table.ServerTable[static_cast<size_t>(i)] = reply.Entries[static_cast<size_t>(i)];

    HelloOutcome outcome;
    if (reply.PollIntervalSeconds >= 0)
        outcome.PollIntervalMs =
            static_cast<uint32_t>(std::min(reply.PollIntervalSeconds, kMostSeconds)) * 1000u;
    if (reply.HighlightSeconds >= 0)
        table.HighlightSeconds = std::min(reply.HighlightSeconds, kMostSeconds);
    // Written even when the reply's value was negative, so the file gets the value the table
    // keeps.
    files.WriteHighlightSeconds(table.HighlightSeconds);
    return outcome;
}

ChannelOutcome HandleChannelReply(ChannelTable& table, const ChannelReply& reply, int shownIndex,
                                  ChannelFiles& files) {
    ChannelOutcome outcome;
    const int k = reply.Index;
    // k equal to ChannelCount is allowed and appends; with 5 channels, index 5 adds a sixth and
    // index 6 is refused.
    if (k < 0 || k > table.ChannelCount || k >= kMaxChannels) return outcome;
    outcome.Applied = true;
    outcome.Index = k;
    outcome.ClosePopup = shownIndex == k;

    Channel& slot = table.Slots[static_cast<size_t>(k)];
    slot.Stamp = reply.Stamp.substr(0, 6);
    slot.Revision = reply.Revision.substr(0, 2);
    slot.Title = WithoutTrailingLineFeed(reply.Title);
    slot.Heading = WithoutTrailingLineFeed(reply.Heading);
    slot.Content = ExpandLineBreaks(WithoutTrailingLineFeed(reply.Content));
    slot.Link = WithoutTrailingLineFeed(reply.Link);
    slot.Icon = ChooseIcon(slot.Title, slot.Content, true);
    outcome.Pushed = reply.PushFlag == kPushFlagPushed;
    slot.Highlight = outcome.Pushed ? kHighlightPushed : kHighlightNormal;
    files.WriteChannel(k, slot, reply.PushFlag);

    // The count grows only after the slot is written, and then the files get the new count.
    if (k == table.ChannelCount) {
        ++table.ChannelCount;
        outcome.Appended = true;
        files.WriteChannelCount(table.ChannelCount);
    }
    return outcome;
}

}  // namespace messages
