#include <gtest/gtest.h>

#include <string>

#include "messages/ChannelFiles.h"
#include "messages/ReplyHandler.h"
#include "messages/tests/TestSupport.h"

namespace messages {
namespace {

using testing::MemoryIni;
namespace crypto = platform::crypto;

constexpr char kVersionKey[] = "OVSQU09072301b";

TEST(FileValue, IsUpperCaseHexOfTheEncryptedTextAndItsZero) {
    const crypto::Key128 key = crypto::GenerateLMDKey(kChannelFilePassPhrase);
    // "0" encrypts to "IEyT5TN0amQ=" under the channel-file key.
    EXPECT_EQ(EncodeFileValue("0", key), "4945795435544E30616D513D00");
    EXPECT_EQ(DecodeFileValue("4945795435544E30616D513D00", key), "0");
    EXPECT_EQ(DecodeFileValue("4945795435544e30616d513d00", key), "0") << "lower case reads too";
    EXPECT_EQ(DecodeFileValue("4945795435544E30616D513D", key), "0") << "the zero may be missing";
    EXPECT_EQ(DecodeFileValue("4945795435544E30616D513D00FFFF", key), "0") << "after the zero";
    for (const char* bad :
         {"", "00", "4945795435544E30616D513", "49457954ZZ544E30616D513D00", "494579543554"}) {
        EXPECT_FALSE(DecodeFileValue(bad, key)) << bad;
    }
    // Only the first 1024 bytes count: the longest value written (a content
    // of 700 bytes) fits, a longer one never reads back.
    EXPECT_EQ(DecodeFileValue(EncodeFileValue(std::string(700, 'x'), key), key),
              std::string(700, 'x'));
    EXPECT_FALSE(DecodeFileValue(EncodeFileValue(std::string(800, 'x'), key), key));
}

class ChannelFilesTest : public ::testing::Test {
protected:
    MemoryIni m_title;
    MemoryIni m_data;
    ChannelFiles m_files{m_title, m_data};
};

TEST_F(ChannelFilesTest, NoDataFileBuildsTheDefaultTableAndBothFiles) {
    ChannelTable table;
    EXPECT_FALSE(LoadOrBuildChannelTable(table, m_files, kVersionKey));
    ASSERT_EQ(table.ChannelCount, 8);
    EXPECT_EQ(table.Slots[0].Title, "網址評比留言 - Webbrix Webbrix");
    EXPECT_EQ(table.Slots[1].Icon, ChannelIcon::UD);
    EXPECT_EQ(table.Slots[7].Title, "線上訂票服務");
    EXPECT_EQ(table.Slots[7].Stamp, "090723");
    EXPECT_EQ(table.Slots[7].Revision, "01");

    // The panel's reading of the title file.
    const auto titles = ReadTitleFile(m_title);
    ASSERT_TRUE(titles);
    EXPECT_EQ(titles->HighlightSeconds, 15);
    ASSERT_EQ(titles->Entries.size(), 8u);
    EXPECT_EQ(titles->Entries[4].Title, "促銷商品介紹");
    EXPECT_FALSE(titles->Entries[4].Read);
    EXPECT_EQ(ReadTitleOf(m_title, 6), "線上繳費服務");

    // A second start loads what the first wrote.
    ChannelTable again;
    EXPECT_TRUE(LoadOrBuildChannelTable(again, m_files, kVersionKey));
    EXPECT_EQ(again.ChannelCount, 8);
    EXPECT_EQ(again.Slots[1].Content, table.Slots[1].Content);
    EXPECT_EQ(again.Slots[3].Link, "http://www.velkor.com.tw/?ow=QU&to=OVT&on=HX");
}

TEST_F(ChannelFilesTest, WhatRepliesWroteLoadsBackWithIconsFromTheTitle) {
    ChannelTable table;
    LoadOrBuildChannelTable(table, m_files, kVersionKey);
    ChannelReply reply;
    reply.Index = 8;
    reply.PushFlag = 2;
    reply.Stamp = "090801";
    reply.Revision = "02";
    reply.Title = "出售二手書";
    reply.Content = "好書\\n[ 3 天後到期 ]";
    HandleChannelReply(table, reply, -1, m_files);
    m_files.WriteHighlight(0, kHighlightRead);

    ChannelTable loaded;
    ASSERT_TRUE(LoadOrBuildChannelTable(loaded, m_files, kVersionKey));
    EXPECT_EQ(loaded.ChannelCount, 9);
    EXPECT_EQ(loaded.Slots[0].Highlight, kHighlightRead);
    EXPECT_EQ(loaded.Slots[8].Highlight, kHighlightPushed);
    EXPECT_EQ(loaded.Slots[8].Stamp, "090801");
    EXPECT_EQ(loaded.Slots[8].Content, "好書\n[ 3 天後到期 ]");
    EXPECT_EQ(table.Slots[8].Icon, ChannelIcon::UD) << "the reply looks at the content";
    EXPECT_EQ(loaded.Slots[8].Icon, ChannelIcon::NONE) << "loading looks at the title alone";
    EXPECT_TRUE(ReadTitleFile(m_title)->Entries[0].Read);
    EXPECT_TRUE(ReadTitleFile(m_title)->Entries[8].Read) << "pushed counts as not new";
}

TEST_F(ChannelFilesTest, DataFilesThatCannotBeTrustedAreRebuilt) {
    struct Case {
        const char* name;
        void (*spoil)(MemoryIni& data);
    } cases[] = {
        {"another build's version key",
         [](MemoryIni& data) {
             EncryptedIni(data, kChannelFilePassPhrase)
                 .WriteBytes("QUENTA_K", "QUENTA_K", "OVSQU09010101a");
         }},
        {"a value that does not decrypt",
         [](MemoryIni& data) { data.Put("QUENTA_T", "QUENTA_T3", "41414141"); }},
        {"a missing value", [](MemoryIni& data) { data.Put("QUENTA_U", "QUENTA_U8", ""); }},
        {"count 0",
         [](MemoryIni& data) {
             EncryptedIni(data, kChannelFilePassPhrase).WriteInteger("QUENTA_A", "QUENTA_C", 0);
         }},
        {"count 71",
         [](MemoryIni& data) {
             EncryptedIni(data, kChannelFilePassPhrase).WriteInteger("QUENTA_A", "QUENTA_C", 71);
         }},
        {"count above the channels",
         [](MemoryIni& data) {
             EncryptedIni(data, kChannelFilePassPhrase).WriteInteger("QUENTA_A", "QUENTA_C", 9);
         }},
        {"highlight out of range",
         [](MemoryIni& data) {
             EncryptedIni(data, kChannelFilePassPhrase).WriteInteger("QUENTA_P", "QUENTA_P1", 300);
         }},
        {"encrypted under another key",
         [](MemoryIni& data) {
             EncryptedIni(data, kDraftFilePassPhrase).WriteText("QUENTA_T", "QUENTA_T1", "x");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_title.Remove();
        m_data.Remove();
        ChannelTable table;
        LoadOrBuildChannelTable(table, m_files, kVersionKey);
        table.Slots[0].Title = "changed";
        m_files.WriteChannel(0, table.Slots[0], 0);
        c.spoil(m_data);

        ChannelTable loaded;
        EXPECT_FALSE(LoadOrBuildChannelTable(loaded, m_files, kVersionKey));
        EXPECT_EQ(loaded.ChannelCount, 8);
        EXPECT_EQ(loaded.Slots[0].Title, "網址評比留言 - Webbrix Webbrix") << "built in again";
        EXPECT_TRUE(LoadOrBuildChannelTable(loaded, m_files, kVersionKey)) << "and written afresh";
    }
}

TEST_F(ChannelFilesTest, TitleFilesThePanelCannotUse) {
    EXPECT_FALSE(ReadTitleFile(m_title)) << "no file";
    ChannelTable table;
    LoadOrBuildChannelTable(table, m_files, kVersionKey);
    EncryptedIni title(m_title, kChannelFilePassPhrase);
    title.WriteInteger("QUENTA_C", "QUENTA_C", 71);
    EXPECT_FALSE(ReadTitleFile(m_title));
    title.WriteInteger("QUENTA_C", "QUENTA_C", 9);
    EXPECT_FALSE(ReadTitleFile(m_title)) << "title 9 is missing";
    title.WriteInteger("QUENTA_C", "QUENTA_C", 8);
    m_title.Put("QUENTA_S", "QUENTA_S", "zz");
    EXPECT_FALSE(ReadTitleFile(m_title));
    EXPECT_FALSE(ReadTitleOf(m_title, 70));
    EXPECT_FALSE(ReadTitleOf(m_title, -1));
}

TEST(DraftFile, RoundTripsAndRefusesWhatItCannotRead) {
    MemoryIni file;
    EXPECT_FALSE(ReadDraft(file));
    WriteDraft(file, {"小明", "出售二手書", "第一行\n第二行", 6});
    const auto draft = ReadDraft(file);
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->Nickname, "小明");
    EXPECT_EQ(draft->Title, "出售二手書");
    EXPECT_EQ(draft->Content, "第一行\n第二行");
    EXPECT_EQ(draft->DayIndex, 6);
    // Its own key: the channel files' key does not read it.
    EXPECT_FALSE(EncryptedIni(file, kChannelFilePassPhrase).ReadText("QUENTA_H", "QUENTA_H"));

    EncryptedIni(file, kDraftFilePassPhrase).WriteInteger("QUENTA_D", "QUENTA_D", 7);
    EXPECT_FALSE(ReadDraft(file));
}

}  // namespace
}  // namespace messages
