// The note-files rule: which stored names become a path in the note's
// folder, and the paths of the folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "planner/notestore/NoteFiles.h"

namespace notestore {
namespace {

const std::string kSep(1, static_cast<char>(std::filesystem::path::preferred_separator));

TEST(NoteFiles, FoldersOfTheProgramAndOfANote) {
    EXPECT_EQ(ProfileFolder("C:\\Dorvel"), "C:\\Dorvel" + kSep + "profile");
    EXPECT_EQ(NoteFolder("C:\\Dorvel\\", {2009, 7, 23, 3}),
              "C:\\Dorvel" + kSep + "profile" + kSep + "2009_7_23_3");
    // A separator at either end never doubles, and a name starting with one
    // never takes the path to a root.
    EXPECT_EQ(JoinPath("/opt/dorvel/", "/Pick.mdb"), "/opt/dorvel" + kSep + "Pick.mdb");
    EXPECT_EQ(JoinPath("C:\\", "Pick.mdb"), "C:" + kSep + "Pick.mdb");
    EXPECT_EQ(JoinPath("", "Pick.mdb"), "Pick.mdb");
}

TEST(NoteFiles, OnlyPlainFileNamesBecomeAPathInTheNotesFolder) {
    struct Case {
        const char* name;
        bool accepted;
    };
    const Case cases[] = {
        {"海邊.JPG", true},
        {"photo.jpg", true},
        {"王's photo (2).jpg", true},
        {" leading space.jpg", true},
        {"song.mp3", true},
        {"a..b.jpg", true},     // dots inside a name are no folder
        {"console.jpg", true},  // a device name counts only as the whole base
        {"CONFIG.SYS", true},
        {"COM10.txt", true},  // ports run to 9
        {"LPT.txt", true},
        {"nul_file.jpg", true},
        {"", false},
        {".", false},
        {"..", false},
        {"..\\2009_7_23_4\\海邊.JPG", false},  // folder parts
        {"../x.jpg", false},
        {"sub\\photo.jpg", false},
        {"sub/photo.jpg", false},
        {"C:\\Windows\\win.ini", false},      // absolute, with a drive
        {"C:photo.jpg", false},               // drive-relative
        {"\\photo.jpg", false},               // root of the drive
        {"\\\\server\\share\\x.jpg", false},  // UNC
        {"//server/share/x.jpg", false},
        {"photo.jpg:stream", false},  // alternate data stream
        {"photo.jpg.", false},        // Windows drops trailing dots and spaces
        {"photo.jpg ", false},
        {"photo...", false},
        {"CON", false},  // devices, in any case, with or without an extension
        {"con.jpg", false},
        {"NUL", false},
        {"nul.tar.gz", false},
        {"Aux.mp3", false},
        {"PRN", false},
        {"COM1", false},
        {"com9.jpg", false},
        {"COM0", false},
        {"LPT1", false},
        {"lpt5.wav", false},
        {"COM\xC2\xB9.jpg", false},  // COM¹
        {"LPT\xC2\xB3", false},      // LPT³
        {"CON .jpg", false},         // spaces before the extension are dropped
        {"CONIN$", false},
        {"conout$.txt", false},
        {"a?.jpg", false},  // characters Windows refuses in a name
        {"a*.jpg", false},
        {"a<b>.jpg", false},
        {"a|b.jpg", false},
        {"a\"b.jpg", false},
        {"a\tb.jpg", false},
    };
    const NoteKey key{2005, 3, 15, 1};
    const std::string folder = NoteFolder("C:\\Dorvel", key);
    for (const Case& c : cases) {
        const std::optional<std::string> path = NoteFilePath("C:\\Dorvel", key, c.name);
        EXPECT_EQ(IsPlainFileName(c.name), c.accepted) << c.name;
        if (c.accepted) {
            ASSERT_TRUE(path) << c.name;
            EXPECT_EQ(*path, folder + kSep + c.name);
        } else {
            EXPECT_EQ(path, std::nullopt) << c.name;
        }
    }
    // A NUL inside a stored name is refused, not cut.
    EXPECT_FALSE(IsPlainFileName(std::string_view("a\0b.jpg", 7)));
    // The program folder's own files (the default alarm music) follow the
    // same rule.
    EXPECT_EQ(FileInFolder("C:\\Dorvel", "ring.wav"), "C:\\Dorvel" + kSep + "ring.wav");
    EXPECT_EQ(FileInFolder("C:\\Dorvel", "..\\Pick.mdb"), std::nullopt);
}

}  // namespace
}  // namespace notestore
