/*
 * Applies parsed replies to a ChannelTable and two in-memory INI files, then checks both the table
 * and what the files hold when read back through EncryptedIni with the channel pass phrase. Hello
 * replies set the service table, the poll interval and the highlight seconds. Channel replies
 * replace or append slots, store their fields in both files and report pop-up, append and push
 * outcomes. Channel keys in the files are one-based, so slot 8 is written under names ending in 9.
 */
#include <gtest/gtest.h>

#include <string>

#include "messages/ReplyHandler.h"
#include "messages/tests/TestSupport.h"

namespace messages {
namespace {

using testing::Big5;
using testing::ChannelReplyRecord;
using testing::HelloReplyRecord;
using testing::MemoryIni;

// Builds a ChannelReply without parsing, so its texts go in as UTF-8; the heading is always the
// same.
ChannelReply Reply(int index, int pushFlag, std::string stamp, std::string revision,
                   std::string title, std::string content = "內容", std::string link = "") {
    ChannelReply reply;
    reply.Index = index;
    reply.PushFlag = pushFlag;
    reply.Stamp = std::move(stamp);
    reply.Revision = std::move(revision);
    reply.Title = std::move(title);
    reply.Heading = "標題";
    reply.Content = std::move(content);
    reply.Link = std::move(link);
    return reply;
}

class ReplyHandlerTest : public ::testing::Test {
protected:
    // What the files hold, read back as the panel and the viewer would.
    std::optional<int> DataInteger(const char* section, const std::string& key) {
        return EncryptedIni(m_data, kChannelFilePassPhrase).ReadInteger(section, key);
    }
    std::optional<std::string> DataText(const char* section, const std::string& key) {
        return EncryptedIni(m_data, kChannelFilePassPhrase).ReadText(section, key);
    }
    std::optional<int> TitleInteger(const char* section, const std::string& key) {
        return EncryptedIni(m_title, kChannelFilePassPhrase).ReadInteger(section, key);
    }

    MemoryIni m_title;
    MemoryIni m_data;
    // m_files holds m_title and m_data, which are declared first and so are built before it.
    ChannelFiles m_files{m_title, m_data};
    ChannelTable m_table;
};

TEST_F(ReplyHandlerTest, HelloReplyTakesTheServiceTableAndHighlightSeconds) {
    const auto reply =
        ParseHelloReply(HelloReplyRecord(2, {{"090801", "02"}, {"090723", "01"}}, 300, 20));
    const HelloOutcome outcome = HandleHelloReply(m_table, *reply, m_files);
    EXPECT_EQ(m_table.ServerCount, 2);
    EXPECT_EQ(m_table.ServerTable[0].Stamp, "090801");
    EXPECT_EQ(m_table.ServerTable[1].Revision, "01");
    // 300 seconds become 300,000 milliseconds.
    EXPECT_EQ(outcome.PollIntervalMs, 300000u);
    EXPECT_EQ(m_table.HighlightSeconds, 20);
    // The highlight seconds are also written to the title file.
    EXPECT_EQ(TitleInteger("QUENTA_S", "QUENTA_S"), 20);
}

TEST_F(ReplyHandlerTest, HelloReplyIntervalsAreRefusedOrCut) {
    struct Case {
        int32_t poll, highlight;
        std::optional<uint32_t> pollMs;
        int32_t highlightAfter;
    } cases[] = {
        {0, 0, 0u, 0},                                 // 0 stops the poll timer
        {-1, -1, std::nullopt, 15},                    // refused: both stay
        {INT32_MAX, INT32_MAX, 2147483000u, 2147483},  // cut to a 32-bit interval
        {2147483, 7, 2147483000u, 7},
    };
    // The largest interval kept is 2,147,483 seconds, since times 1,000 that is 2,147,483,000,
    // under 2,147,483,647. A negative value is refused, and the fresh table keeps its highlight of
    // 15.
    for (const Case& c : cases) {
        // A fresh table per case, so each case starts from the default highlight.
        ChannelTable table;
        const auto reply = ParseHelloReply(HelloReplyRecord(0, {}, c.poll, c.highlight));
        EXPECT_EQ(HandleHelloReply(table, *reply, m_files).PollIntervalMs, c.pollMs) << c.poll;
        EXPECT_EQ(table.HighlightSeconds, c.highlightAfter) << c.highlight;
    }
}

TEST_F(ReplyHandlerTest, OnlyAChangedStampOrRevisionIsRequested) {
    // NeedsRequest compares each service entry with the slot of the same index; index 70 is past
    // the table and never needs a request.
    FillBuiltinChannels(m_table);
    const auto reply = ParseHelloReply(
        HelloReplyRecord(3, {{"090723", "01"}, {"090723", "02"}, {"090724", "01"}}, 300, 15));
    HandleHelloReply(m_table, *reply, m_files);
    EXPECT_FALSE(NeedsRequest(m_table, 0));
    EXPECT_TRUE(NeedsRequest(m_table, 1)) << "the revision alone differs";
    EXPECT_TRUE(NeedsRequest(m_table, 2));
    EXPECT_FALSE(NeedsRequest(m_table, 70));
}

TEST_F(ReplyHandlerTest, ReplyAtTheCountAppendsAndOneAboveIsIgnored) {
    FillBuiltinChannels(m_table);
    // Eight built-in channels fill slots 0..7, so index 8 appends, while 9 would leave a gap and
    // is ignored.
    ASSERT_EQ(m_table.ChannelCount, 8);

    const ChannelOutcome above =
        HandleChannelReply(m_table, Reply(9, 0, "090801", "01", "x"), -1, m_files);
    EXPECT_FALSE(above.Applied);
    EXPECT_EQ(m_table.ChannelCount, 8);
    // A refused reply writes no file value.
    EXPECT_EQ(m_data.Size(), 0u) << "nothing written";

    const ChannelOutcome added =
        HandleChannelReply(m_table, Reply(8, 0, "090801", "03", "Dorvel 新版本"), -1, m_files);
    EXPECT_TRUE(added.Applied);
    EXPECT_TRUE(added.Appended);
    EXPECT_EQ(m_table.ChannelCount, 9);
    const Channel& slot = m_table.Slots[8];
    EXPECT_EQ(slot.Stamp, "090801");
    EXPECT_EQ(slot.Revision, "03");
    EXPECT_EQ(slot.Title, "Dorvel 新版本");
    // The icon follows the title, as ChooseIcon picks it.
    EXPECT_EQ(slot.Icon, ChannelIcon::DV);
    EXPECT_EQ(TitleInteger("QUENTA_C", "QUENTA_C"), 9);
    // Both files keep the count 9 under different sections, and the texts of slot 8 go under names
    // ending in 9.
    EXPECT_EQ(DataInteger("QUENTA_A", "QUENTA_C"), 9) << "the data file's count sits in QUENTA_A";
    EXPECT_EQ(DataText("QUENTA_T", "QUENTA_T9"), "Dorvel 新版本");
    EXPECT_EQ(DataText("QUENTA_D", "QUENTA_D9"), "090801");
    EXPECT_EQ(DataText("QUENTA_N", "QUENTA_N9"), "03");
    EXPECT_EQ(DataText("QUENTA_H", "QUENTA_H9"), "標題");
    EXPECT_EQ(DataText("QUENTA_C", "QUENTA_C9"), "內容");
    EXPECT_EQ(DataText("QUENTA_U", "QUENTA_U9"), "");
    EXPECT_EQ(EncryptedIni(m_title, kChannelFilePassPhrase).ReadText("QUENTA_A", "QUENTA_A9"),
              "Dorvel 新版本");

    // Replacing a channel keeps the count.
    const ChannelOutcome replaced =
        HandleChannelReply(m_table, Reply(2, 0, "090802", "01", "新"), 2, m_files);
    // Index 2 is below the count, so it replaces; passing 2 as the pop-up's channel makes the
    // outcome ask for the pop-up to close.
    EXPECT_TRUE(replaced.Applied);
    EXPECT_FALSE(replaced.Appended);
    EXPECT_TRUE(replaced.ClosePopup) << "the detail pop-up showed channel 2";
    EXPECT_EQ(m_table.ChannelCount, 9);
}

TEST_F(ReplyHandlerTest, IndexesTheTableCannotHoldAreIgnored) {
    // Indexes 0..69 in order each append, filling all 70 slots, so 70 and 255 then have no slot.
    for (int i = 0; i < kMaxChannels; ++i)
        ASSERT_TRUE(HandleChannelReply(m_table, Reply(i, 0, "1", "1", "t"), -1, m_files).Applied);
    EXPECT_EQ(m_table.ChannelCount, 70);
    EXPECT_FALSE(HandleChannelReply(m_table, Reply(70, 0, "1", "1", "t"), -1, m_files).Applied);
    EXPECT_FALSE(HandleChannelReply(m_table, Reply(255, 0, "1", "1", "t"), -1, m_files).Applied);
    EXPECT_EQ(m_table.ChannelCount, 70);
}

// A backslash only escapes an n: "\\\\nn" keeps the first backslash and turns the second with its
// n into a line break, and a final lone backslash stays.
TEST_F(ReplyHandlerTest, LineFeedRules) {
    struct Case {
        const char* content;
        const char* shown;
    } cases[] = {
        {"a\\nb", "a\nb"},                         // backslash and n: two lines
        {"x\n\n", "x\n"},                          // exactly one trailing line feed goes
        {"x\n", "x"},        {"end\\n", "end\n"},  // the trailing rule looks before the expansion
        {"\\\\nn", "\\\nn"}, {"a\\", "a\\"},
    };
    // Title and link lose their trailing line feed too; slot 0 is stored under names ending in 1.
    for (const Case& c : cases) {
        HandleChannelReply(m_table, Reply(0, 0, "1", "1", "t\n", c.content, "http://x/\n"), -1,
                           m_files);
        EXPECT_EQ(m_table.Slots[0].Content, c.shown) << c.content;
        EXPECT_EQ(DataText("QUENTA_C", "QUENTA_C1"), c.shown);
    }
    EXPECT_EQ(m_table.Slots[0].Title, "t");
    EXPECT_EQ(m_table.Slots[0].Link, "http://x/");
}

TEST_F(ReplyHandlerTest, PushFlagTwoMarksTheChannelPushed) {
    const ChannelOutcome pushed =
        HandleChannelReply(m_table, Reply(0, 2, "1", "1", "Quenta 快訊"), -1, m_files);
    EXPECT_TRUE(pushed.Pushed);
    // Flag 2 marks the slot pushed and is stored in two data sections and in the title file.
    EXPECT_EQ(m_table.Slots[0].Highlight, kHighlightPushed);
    EXPECT_EQ(DataInteger("QUENTA_F", "QUENTA_F1"), 2);
    EXPECT_EQ(DataInteger("QUENTA_P", "QUENTA_P1"), 2);
    EXPECT_EQ(TitleInteger("QUENTA_P", "QUENTA_P1"), 2);

    // Any other flag is stored as received and leaves the channel unread.
    const ChannelOutcome other =
        HandleChannelReply(m_table, Reply(0, 5, "1", "1", "Quenta 快訊"), -1, m_files);
    EXPECT_FALSE(other.Pushed);
    EXPECT_EQ(m_table.Slots[0].Highlight, kHighlightNormal);
    EXPECT_EQ(DataInteger("QUENTA_F", "QUENTA_F1"), 5);
}

// The third argument lets the content, here the expiry note, be matched, which happens only for
// user replies; otherwise the first title row that matches decides.
TEST(ChooseIcon, FirstMatchingRowWinsAndOnlyRepliesLookAtTheContent) {
    EXPECT_EQ(ChooseIcon("Webbrix 的「買賣」訊息", "", true), ChannelIcon::Webbrix);
    EXPECT_EQ(ChooseIcon("網友「買賣」訊息 Velkor", "", false), ChannelIcon::UD);
    EXPECT_EQ(ChooseIcon("出售二手書", "[ 3 天後到期 ]", true), ChannelIcon::UD);
    EXPECT_EQ(ChooseIcon("出售二手書", "[ 3 天後到期 ]", false), ChannelIcon::NONE);
    EXPECT_EQ(ChooseIcon("Velkor資訊科技股份有限公司", "", false), ChannelIcon::Velkor);
    EXPECT_EQ(ChooseIcon("Orvana 促銷", "", false), ChannelIcon::Orvana);
    EXPECT_EQ(ChooseIcon("線上訂票服務", "", false), ChannelIcon::ORDER);
    EXPECT_EQ(ChooseIcon("Tradora Quenta", "", false), ChannelIcon::QU);
    // The page label is its two numbers around a slash, followed by the word for channels.
    EXPECT_EQ(PageLabelText(0, 8), "0 / 8 頻道");
}

}  // namespace
}  // namespace messages
