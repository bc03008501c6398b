// WriteFileDurably and CopyFileDurably: the whole new file or the old one,
// and no scratch file left behind either way.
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

// One target path is reused through the cases, so each case starts from the file the previous one
// left. The bytes include CRLF and an embedded NUL, which must be stored whole.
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
        // Afterwards the target must exist if it was written, or if it existed beforehand. A write
        // into a missing folder leaves nothing at that path.
        EXPECT_EQ(FileExists(c.path), c.written || !c.before.empty()) << c.what;
        if (c.written) {
            EXPECT_EQ(TempFolder::ReadFile(c.path), c.bytes) << c.what;
        }
        // No scratch file may remain, whether the write succeeded or failed.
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

// The copy cases cover a new target and an existing longer target. They also cover a scratch file
// left by a killed copy, and a missing source.
TEST(DurableFileTest, CopiesReplaceTheTargetWholeOrLeaveIt) {
    TempFolder folder;
    const std::string source = folder.File("晨歌.mp3");
    const std::string target = folder.File("目標/晨歌.mp3");
    std::filesystem::create_directory(PathFromUtf8(folder.File("目標")));
    TempFolder::WriteFile(source, "ID3 new song");
    const std::string scratch = SiblingPath(target, kDurableScratchSuffix);
    const struct {
        const char* what;
        std::string from;
        std::string before;    // the target's bytes first; empty: none
        std::string leftover;  // a scratch file a killed copy left; empty: none
        bool copied;
    } cases[] = {
        {"new target", source, "", "", true},
        // The system library's copy refuses any existing target here.
        {"over an existing target", source, "ID3 old song, longer than the new", "", true},
        {"over a killed copy's scratch file", source, "old", "ID3 n", true},
        {"missing source", folder.File("沒有的.mp3"), "old", "", false},
    };
    for (const auto& c : cases) {
        // Each case starts with no target, then creates the "before" file and the leftover scratch
        // file when the case has them.
        RemoveFile(target);
        if (!c.before.empty()) TempFolder::WriteFile(target, c.before);
        if (!c.leftover.empty()) TempFolder::WriteFile(scratch, c.leftover);
        EXPECT_EQ(CopyFileDurably(c.from, target), c.copied) << c.what;
        // A successful copy holds exactly the source's bytes. A failed copy keeps the earlier
        // content, and no scratch file remains either way.
        EXPECT_EQ(TempFolder::ReadFile(target), c.copied ? "ID3 new song" : c.before) << c.what;
        EXPECT_FALSE(FileExists(scratch)) << c.what;
    }
}

}  // namespace
}  // namespace platform::db
