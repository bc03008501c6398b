/*
 * Drives UpdateReplyHandler with offers and chunks, writing to MemoryFiles and recording in a
 * RecordingChannel every chunk request and each count of a reply that ends the wait. An offer
 * fixes the partial file under the query folder's OVTUPTMP, named by the build's fields, and asks
 * for data from that file's size. Each later chunk of the same build appends to the file and asks
 * for the next offset. A final chunk renames the file with the kind digit and ".exe", and status 2
 * deletes it. The tests read the outcome from State() and from the files map.
 */
#include <gtest/gtest.h>

#include "platform/text/Big5.h"
#include "updater/UpdateReplies.h"
#include "updater/tests/CoreSupport.h"

namespace updater {
namespace {

using testing::Bytes;
using testing::ChunkRecord;
using testing::ChunkRecordStating;
using testing::kNewQuentaBuild;
using testing::kQuentaBuild;
using testing::MemoryFiles;
using testing::OfferRecord;
using testing::RecordingChannel;

constexpr char kFolder[] = "C:\\Orvana\\Quenta\\";
// The partial download of kNewQuentaBuild: its fields joined, under the folder's OVTUPTMP.
constexpr char kPartial[] = "C:\\Orvana\\Quenta\\OVTUPTMP\\OVSQU09080102b";

class UpdateRepliesTest : public ::testing::Test {
protected:
    // Each test starts with a query, which sets the folder that downloads go to.
    void SetUp() override { m_handler.BeginQuery(kFolder); }
    void Reply(const Record& record) { m_handler.HandleUpdateReply(record, m_channel); }
    void Offer(int kind = 0) {
        // The handler drops the final newline, leaving "有新版本" as the message.
        Reply(OfferRecord(kNewQuentaBuild, kind, platform::text::ToBig5("有新版本\n").Bytes));
    }
    int32_t LastOffset() const {
        // -1 means no chunk has been asked for yet.
        return m_channel.requests.empty() ? -1 : m_channel.requests.back().Offset;
    }

    MemoryFiles m_files;
    RecordingChannel m_channel;
    // Declared after m_files, so the handler is given an already-built MemoryFiles.
    UpdateReplyHandler m_handler{m_files};
};

TEST_F(UpdateRepliesTest, AnOfferResumesFromTheBytesAlreadyOnDisk) {
    m_files.files[kPartial] = std::string(5000, 'p');
    // 5000 bytes are already in the partial file, so the first request starts there, with a 15000
    // ms timeout.
    Offer(1);
    ASSERT_EQ(m_channel.requests.size(), 1u);
    EXPECT_EQ(m_channel.requests[0].Offered, kNewQuentaBuild);
    EXPECT_EQ(m_channel.requests[0].Offset, 5000);
    EXPECT_EQ(m_channel.requests[0].TimeoutMs, 15000u);
    const UpdateState state = m_handler.State();
    EXPECT_EQ(state.InstallerKind, 1);
    EXPECT_EQ(state.InstallerMessage, "有新版本");
    EXPECT_EQ(m_channel.replyReceived, 0) << "the download keeps the wait going";
}

TEST_F(UpdateRepliesTest, ChunksAreAppendedUntilTheLastRenamesTheInstaller) {
    Offer(2);
    // The offsets track the partial file's size: 0, then 4, then 1004.
    EXPECT_EQ(LastOffset(), 0);
    Reply(ChunkRecord(kNewQuentaBuild, 0, std::string("MZ\0\x01", 4)));
    EXPECT_EQ(LastOffset(), 4);
    Reply(ChunkRecord(kNewQuentaBuild, 0, std::string(1000, 'x')));
    EXPECT_EQ(LastOffset(), 1004);
    EXPECT_TRUE(m_handler.State().KeepChecking);
    Reply(ChunkRecord(kNewQuentaBuild, 1, "end"));

    // The final name is the partial name plus the kind digit 2 and ".exe".
    const std::string installer = std::string(kPartial) + "2.exe";
    EXPECT_EQ(m_files.files,
              (std::map<std::string, std::string>{
                  {installer, std::string("MZ\0\x01", 4) + std::string(1000, 'x') + "end"}}));
    const UpdateState state = m_handler.State();
    EXPECT_EQ(state.InstallerPath, installer);
    EXPECT_EQ(state.InstallerKind, 2);
    EXPECT_TRUE(state.DownloadCompleted);
    EXPECT_FALSE(state.KeepChecking);
    EXPECT_EQ(m_channel.replyReceived, 1);
    // One request from the offer and one from each of the two More chunks; the final chunk asks
    // for nothing.
    EXPECT_EQ(m_channel.requests.size(), 3u);
}

TEST_F(UpdateRepliesTest, AFinalChunkOfLengthZeroCompletesWithTheBytesOnDisk) {
    m_files.files[kPartial] = std::string(5000, 'p');
    Offer(0);
    Reply(ChunkRecord(kNewQuentaBuild, 1, ""));
    // A final chunk with no data still renames the 5000 bytes already on disk.
    EXPECT_EQ(m_files.files[std::string(kPartial) + "0.exe"], std::string(5000, 'p'));
    EXPECT_FALSE(m_files.files.contains(kPartial));
    EXPECT_TRUE(m_handler.State().DownloadCompleted);
}

TEST_F(UpdateRepliesTest, AnAbandonedDownloadIsDeleted) {
    m_files.files[kPartial] = "partial";
    Offer(0);
    // Status 2 deletes the partial file, including bytes that were there before, and writes
    // nothing of its data.
    Reply(ChunkRecord(kNewQuentaBuild, 2, "ignored"));
    EXPECT_TRUE(m_files.files.empty());
    const UpdateState state = m_handler.State();
    EXPECT_FALSE(state.KeepChecking);
    EXPECT_FALSE(state.DownloadCompleted);
    EXPECT_EQ(state.InstallerPath, "");
    EXPECT_EQ(m_channel.replyReceived, 1);
}

TEST_F(UpdateRepliesTest, NothingNewEndsTheWait) {
    // ")" means nothing new, which ends the wait.
    Reply(Bytes(")"));
    EXPECT_TRUE(m_handler.State().NothingNew);
    EXPECT_EQ(m_channel.replyReceived, 1);
    m_handler.BeginQuery("D:\\Dorvel");
    EXPECT_FALSE(m_handler.State().NothingNew);
    // A new query clears NothingNew and adds a backslash to a folder that lacks one.
    EXPECT_EQ(m_handler.State().UpdateFolder, "D:\\Dorvel\\");
}

TEST_F(UpdateRepliesTest, HostileOffersAreIgnored) {
    const struct {
        const char* what;
        VersionFields build;
        int kind;
    } offers[] = {
        {"a parent folder", {"..", "..", "", "x"}, 0},
        {"a path", {"..\\..\\W", "indows", "", ""}, 0},
        {"a drive", {"C:", "x", "", ""}, 0},
        {"a blank", {"OVSQU", "0907 3", "01", "b"}, 0},
        {"a dot", {"OVSQU", "090723", "01", "."}, 0},
        {"code page 950 bytes", {"\xA7\xF3", "090723", "01", "b"}, 0},
        {"no name at all", {"", "", "", ""}, 0},
        {"a device", {"CON", "", "", ""}, 0},
        {"a device once the kind is added", {"com", "", "", ""}, 1},
        {"an unknown kind", kNewQuentaBuild, 3},
    };
    // Each refused offer asks for nothing, so no download is open and the chunk that follows has
    // nowhere to go. "com" with kind 1 would form the device name COM1.
    for (const auto& o : offers) {
        Reply(OfferRecord(o.build, o.kind, "x\n"));
        EXPECT_TRUE(m_channel.requests.empty()) << o.what;
        // A chunk of the refused offer writes nothing either.
        Reply(ChunkRecord(o.build, 1, "data"));
        EXPECT_TRUE(m_files.files.empty()) << o.what;
    }
    EXPECT_EQ(m_channel.replyReceived, 0);
    // The message of a refused offer is not kept.
    EXPECT_EQ(m_handler.State().InstallerMessage, "");
}

TEST_F(UpdateRepliesTest, HostileChunksWriteNothing) {
    // A chunk with no offer before it is dropped.
    Reply(ChunkRecord(kNewQuentaBuild, 1, "before any offer"));
    EXPECT_TRUE(m_files.files.empty());
    Offer(0);
    // Stands in the partial file so the test can show that the refused chunks leave it untouched.
    m_files.files[kPartial] = "kept";
    const struct {
        const char* what;
        Record record;
    } chunks[] = {
        {"another build", ChunkRecord(kQuentaBuild, 1, "other")},
        {"length beyond the bytes", ChunkRecordStating(kNewQuentaBuild, 1, 50, "short")},
        {"negative length", ChunkRecordStating(kNewQuentaBuild, 1, -3, "short")},
    };
    for (const auto& c : chunks) {
        Reply(c.record);
        EXPECT_EQ(m_files.files, (std::map<std::string, std::string>{{kPartial, "kept"}}))
            << c.what;
    }
    EXPECT_EQ(m_channel.requests.size(), 1u) << "only the offer asked for a chunk";
    EXPECT_EQ(m_channel.replyReceived, 0);
    // The offer's download is still open after the refused chunks.
    EXPECT_TRUE(m_handler.State().KeepChecking);
}

TEST_F(UpdateRepliesTest, AnyOtherStatusAsksForTheNextChunkAndDigitsCountAsNumbers) {
    // The ASCII '1' counts as kind 1.
    Offer('1');  // the kind as its ASCII digit
    EXPECT_EQ(m_handler.State().InstallerKind, 1);
    ASSERT_EQ(LastOffset(), 0);
    const struct {
        int status;
        const char* data;
        int32_t nextOffset;
    } more[] = {{3, "ab", 2}, {255, "cd", 4}, {'0', "ef", 6}, {'7', "gh", 8}};
    for (const auto& c : more) {
        Reply(ChunkRecord(kNewQuentaBuild, c.status, c.data));
        EXPECT_EQ(LastOffset(), c.nextOffset) << "status " << c.status;
    }
    EXPECT_EQ(m_channel.replyReceived, 0);
    // The digit '1' ends the download like the number 1.
    Reply(ChunkRecord(kNewQuentaBuild, '1', "ij"));
    EXPECT_EQ(
        m_files.files,
        (std::map<std::string, std::string>{{std::string(kPartial) + "1.exe", "abcdefghij"}}));
    EXPECT_EQ(m_channel.replyReceived, 1);

    // "2" as a digit abandons the download like the number.
    m_handler.BeginQuery(kFolder);
    Offer(2);
    Reply(ChunkRecord(kNewQuentaBuild, 0, "part"));
    Reply(ChunkRecord(kNewQuentaBuild, '2', "more"));
    EXPECT_FALSE(m_files.files.contains(kPartial));
    EXPECT_EQ(m_channel.replyReceived, 2);
}

TEST_F(UpdateRepliesTest, WriteFailuresLeaveTheStateAsItWas) {
    Offer(0);
    // With every append failing, nothing is written and no next chunk is requested; even the final
    // chunk completes nothing.
    m_files.failAppend = true;
    Reply(ChunkRecord(kNewQuentaBuild, 0, "data"));
    Reply(ChunkRecord(kNewQuentaBuild, 1, "data"));
    EXPECT_EQ(m_channel.requests.size(), 1u) << "no chunk is asked for after a failed write";
    EXPECT_TRUE(m_files.files.empty());

    m_files.failAppend = false;
    m_files.failRename = true;
    // Appends work again, so "data" is written, but the rename fails and the file stays partial.
    Reply(ChunkRecord(kNewQuentaBuild, 1, "data"));
    EXPECT_EQ(m_files.files, (std::map<std::string, std::string>{{kPartial, "data"}}))
        << "a partial file is never made an installer";
    const UpdateState state = m_handler.State();
    EXPECT_FALSE(state.DownloadCompleted);
    EXPECT_EQ(state.InstallerPath, "");
    EXPECT_TRUE(state.KeepChecking);
    EXPECT_EQ(m_channel.replyReceived, 0);
}

TEST_F(UpdateRepliesTest, TheDownloadGoesIntoTheFolderOfTheQueryThatGotTheOffer) {
    m_handler.BeginQuery("D:\\Tools");
    Offer(0);
    // The download folder was fixed when the offer arrived, and this later query does not move it.
    m_handler.BeginQuery(kFolder);  // a late chunk of the earlier offer
    Reply(ChunkRecord(kNewQuentaBuild, 0, "abc"));
    EXPECT_EQ(m_files.files,
              (std::map<std::string, std::string>{{"D:\\Tools\\OVTUPTMP\\OVSQU09080102b", "abc"}}));
}

}  // namespace
}  // namespace updater
