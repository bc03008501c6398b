/*
 * Tests the path helpers against the real file system: how JoinPath joins two parts, creating and
 * recognizing nested folders and files in a scratch folder beside the test program, and the shape
 * of the known folder paths. The folder case removes everything it made, deepest first, and then
 * checks the scratch folder is gone.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win/Files.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/WideText.h"

namespace platform::win {
namespace {

TEST(JoinPath, PutsExactlyOneBackslashBetween) {
    EXPECT_EQ(JoinPath("C:\\Windows", "Orvana.ini"), "C:\\Windows\\Orvana.ini");
    EXPECT_EQ(JoinPath("C:\\Windows\\", "Orvana.ini"), "C:\\Windows\\Orvana.ini");
    // A trailing backslash on the first part and a leading one on the second collapse into a
    // single separator.
    EXPECT_EQ(JoinPath("C:\\", "\\profile"), "C:\\profile");
}

TEST(Files, FilesAndFoldersAreToldApart) {
    const std::string root = JoinPath(ExecutableFolder(), "files-test-記事");
    const std::string nested = JoinPath(root, "a\\b\\c");
    // The path ends in a backslash, and every missing level (a, b and c) is created in one call.
    ASSERT_TRUE(CreateFolders(nested + "\\"));
    EXPECT_TRUE(FolderExists(nested));
    EXPECT_FALSE(FileExists(nested));
    EXPECT_TRUE(CreateFolders(nested));  // already there

    const std::string file = JoinPath(nested, "note.txt");
    HANDLE h =
        CreateFileW(Widen(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FolderExists(file));
    EXPECT_FALSE(FileExists(JoinPath(nested, "missing.txt")));
    EXPECT_FALSE(FileExists(""));

    DeleteFileW(Widen(file).c_str());
    // RemoveDirectoryW removes only empty folders, so the deepest goes first; the empty entry
    // stands for the root itself.
    for (const char* sub : {"a\\b\\c", "a\\b", "a", ""})
        RemoveDirectoryW(Widen(*sub ? JoinPath(root, sub) : root).c_str());
    EXPECT_FALSE(FolderExists(root));
}

TEST(KnownFolders, AreAbsoluteWithoutTrailingBackslash) {
    for (const std::string& folder :
         {WindowsFolder(), ExecutableFolder(), KnownFolderPath(FOLDERID_ProgramFiles)}) {
        ASSERT_GE(folder.size(), 3u);
        EXPECT_EQ(folder[1], ':') << folder;
        EXPECT_NE(folder.back(), '\\') << folder;
        EXPECT_TRUE(FolderExists(folder)) << folder;
    }
    // rfind with position 0 can only match at the start, so this checks that ExecutablePath begins
    // with the folder and a backslash.
    EXPECT_EQ(ExecutablePath().rfind(ExecutableFolder() + "\\", 0), 0u);
}

}  // namespace
}  // namespace platform::win
