/*
 * Tests of the usage queue against the in-memory MemoryQueueFile: QueueUsage counts runs per
 * ServiceId section, ReadUsageQueue turns the sections into entries and skips bad counts, and
 * FlushUsageQueue sends each entry once, removing what went out and the file once every entry has
 * been sent.
 */
#include <gtest/gtest.h>

#include "updater/UsageQueue.h"
#include "updater/tests/CoreSupport.h"

namespace updater {
namespace {

using testing::MemoryQueueFile;

// Two groups with distinct ServiceIds; the three version fields after the id are stored as keys A,
// B and C of the section.
const ProgramGroup kQuenta{{"OVSQU", "090723", "01", "b"}, "C:\\Quenta\\"};
const ProgramGroup kDorvel{{"OVTDV", "090801", "02", "c"}, "C:\\Dorvel\\"};

// Quenta is queued twice, so its D count is "2", while Dorvel's is "1".
TEST(UsageQueue, EveryOfflineRunAddsOneToItsProgram) {
    MemoryQueueFile file;
    QueueUsage(file, {kQuenta});
    QueueUsage(file, {kQuenta, kDorvel});
    ASSERT_EQ(file.sections.size(), 2u);
    EXPECT_EQ(file.sections[0].first, "OVSQU");
    EXPECT_EQ(file.sections[0].second, (std::map<std::string, std::string>{
                                           {"A", "090723"}, {"B", "01"}, {"C", "b"}, {"D", "2"}}));
    EXPECT_EQ(file.Read("OVTDV", "D"), "1");
    EXPECT_EQ(ReadUsageQueue(file), (std::vector<QueuedUsage>{{"OVSQU", kQuenta.Version, 2},
                                                              {"OVTDV", kDorvel.Version, 1}}));
}

// The section keeps the full id, but the entry read back has its ServiceId cut to the first five
// characters.
TEST(UsageQueue, AServiceIdLongerThanFiveComesBackCut) {
    MemoryQueueFile file;
    QueueUsage(file, {{{"OVSQUXYZ", "090723", "01", "b"}, "C:\\"}});
    EXPECT_EQ(file.Sections(), std::vector<std::string>{"OVSQUXYZ"});
    const std::vector<QueuedUsage> queued = ReadUsageQueue(file);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].Version, (VersionFields{"OVSQU", "090723", "01", "b"}));
}

// "many", "-4" and "0" are left out, while " 7 " reads as 7 with empty version fields; queueing
// then restarts OVSQU and OVTDV at 1, and the group with an empty id adds nothing, leaving four
// sections.
TEST(UsageQueue, UnreadableCountsAreStartedAfreshOrLeftOut) {
    MemoryQueueFile file;
    file.Write("OVSQU", "D", "many");
    file.Write("OVTDV", "D", "-4");
    file.Write("OVTUP", "D", "0");
    file.Write("OVSXX", "D", " 7 ");
    EXPECT_EQ(ReadUsageQueue(file),
              (std::vector<QueuedUsage>{{"OVSXX", {"OVSXX", "", "", ""}, 7}}));
    QueueUsage(file, {kQuenta, kDorvel, {{"", "1", "2", "3"}, "C:\\"}});
    EXPECT_EQ(file.Read("OVSQU", "D"), "1");
    EXPECT_EQ(file.Read("OVTDV", "D"), "1");
    EXPECT_EQ(file.sections.size(), 4u) << "a group without a ServiceId has no section";
}

// Quenta's two runs are merged into one entry with a count of 2.
TEST(UsageQueue, FlushingSendsEachEntryOnceAndDeletesTheFile) {
    MemoryQueueFile file;
    QueueUsage(file, {kQuenta, kDorvel});
    QueueUsage(file, {kQuenta});
    std::vector<QueuedUsage> sent;
    FlushUsageQueue(file, [&](const QueuedUsage& entry) {
        sent.push_back(entry);
        return true;
    });
    EXPECT_EQ(sent, (std::vector<QueuedUsage>{{"OVSQU", kQuenta.Version, 2},
                                              {"OVTDV", kDorvel.Version, 1}}));
    EXPECT_FALSE(file.Exists());
}

TEST(UsageQueue, EntriesThatCouldNotBeSentStayQueued) {
    MemoryQueueFile file;
    QueueUsage(file, {kQuenta, kDorvel});
    // Only OVTDV reports success, so OVSQU stays in the queue with its count of 1.
    FlushUsageQueue(file, [](const QueuedUsage& entry) { return entry.Section == "OVTDV"; });
    EXPECT_TRUE(file.Exists());
    EXPECT_EQ(ReadUsageQueue(file), (std::vector<QueuedUsage>{{"OVSQU", kQuenta.Version, 1}}));

    // A file that cannot be deleted keeps nothing that was sent.
    file.failRemove = true;
    int sends = 0;
    // The first flush sends OVSQU; its section is removed even though the file itself cannot be,
    // so the second flush finds nothing to send.
    FlushUsageQueue(file, [&](const QueuedUsage&) { return ++sends > 0; });
    FlushUsageQueue(file, [&](const QueuedUsage&) { return ++sends > 0; });
    EXPECT_EQ(sends, 1);
}

}  // namespace
}  // namespace updater
