// WriteFileDurably: the whole new file or the old one, and no scratch file
// left behind either way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/db/DurableFile.h"
#include "platform/db/FileOps.h"
#include "platform/db/tests/TempFolder.h"

namespace platform::db {
namespace {

using testing::TempFolder;
using namespace std::string_literals;

TEST(DurableFileTest, WritesWholeFilesAndLeavesNoScratchFile) {
    TempFolder folder;
    const std::string target = folder.File("記事.draft");
    const std::string scratch = SiblingPath(target, kDurableScratchSuffix);
    const struct {
        const char* what;
        std::string path;
        std::string before;  // empty: no file there
        std::string bytes;
        bool written;
    } cases[] = {
        {"new file", target, "", "第一版\r\n\0bytes"s, true},
        {"replaces a longer file", target, std::string(5000, 'x'), "短", true},
        {"empty content", target, "old", "", true},
        {"missing folder", folder.File("沒有的資料夾/記事.draft"), "", "text", false},
    };
    for (const auto& c : cases) {
        if (!c.before.empty()) TempFolder::WriteFile(c.path, c.before);
        EXPECT_EQ(WriteFileDurably(c.path, c.bytes), c.written) << c.what;
        EXPECT_EQ(FileExists(c.path), c.written || !c.before.empty()) << c.what;
        if (c.written) {
            EXPECT_EQ(TempFolder::ReadFile(c.path), c.bytes) << c.what;
        }
        EXPECT_FALSE(FileExists(SiblingPath(c.path, kDurableScratchSuffix))) << c.what;
    }
    EXPECT_FALSE(FileExists(scratch));
}

TEST(DurableFileTest, AFailedWriteKeepsTheOldFile) {
    TempFolder folder;
    const std::string target = folder.File("記事.draft");
    TempFolder::WriteFile(target, "the old draft");
    // A folder in the scratch file's place: the new bytes cannot be written.
    std::filesystem::create_directory(PathFromUtf8(SiblingPath(target, kDurableScratchSuffix)));
    EXPECT_FALSE(WriteFileDurably(target, "the new draft"));
    EXPECT_EQ(TempFolder::ReadFile(target), "the old draft");
}

}  // namespace
}  // namespace platform::db
