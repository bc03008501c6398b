/*
 * Unit tests that fix the install-list rules with example inputs: reading a value's text, the hex
 * stream form, count parsing, matching the uninstaller's file name, comparing folders, deciding
 * which paths may be removed (both on the entry as written and on what it resolves to) and
 * checking start-menu group names. The table tests stream each row's input or description on
 * failure, so a failing row names itself.
 */
#include <gtest/gtest.h>

#include "uninstaller/InstallListRules.h"

namespace uninstaller {
namespace {

TEST(ListValueText, TakesTheTextBeforeTheFirstZeroWithinTheLimit) {
    using namespace std::string_literals;
    // The text stops at the first zero byte; anything after it, including further text, is
    // dropped.
    EXPECT_EQ(ListValueText("Dorvel\0"s), "Dorvel");
    EXPECT_EQ(ListValueText("a\0b\0"s), "a");
    EXPECT_EQ(ListValueText("\0"s), "");
    // kListValueLimit - 1 characters plus their zero fit within the limit, so the whole text is
    // kept.
    const std::string atLimit = std::string(kListValueLimit - 1, 'x') + '\0';
    EXPECT_EQ(ListValueText(atLimit), std::string(kListValueLimit - 1, 'x'));
}

TEST(ListValueText, AValueWithoutItsZeroReadsAsTheClearedBufferHoldsIt) {
    // The reader's buffer is cleared before each read: a shorter value
    // ends where the value does, a longer one at the buffer's end.
    EXPECT_EQ(ListValueText("no zero"), "no zero");
    EXPECT_EQ(ListValueText(""), "");
    const std::string beyond = std::string(kListValueLimit, 'x') + '\0';
    // This zero sits at index kListValueLimit, just past the bytes read, so the result is the
    // limit's worth of x characters.
    EXPECT_EQ(ListValueText(beyond), std::string(kListValueLimit, 'x'))
        << "a zero beyond the bytes a reader looks at does not count";
    // A 3000-byte value is cut to kListValueLimit characters.
    EXPECT_EQ(ListValueText(std::string(3000, 'y')), std::string(kListValueLimit, 'y'));
}

TEST(StreamValue, RoundTripsAndRefusesDamagedText) {
    const std::string bytes("C:\\\xB3\x5C\0", 6);  // a Big5 character whose second byte is '\'
    // Each byte becomes two uppercase hex digits, so 6 bytes give 12 characters.
    EXPECT_EQ(EncodeStreamValue(bytes), "433A5CB35C00");
    EXPECT_EQ(DecodeStreamValue("433A5CB35C00"), bytes);
    // Decoding accepts lowercase digits as well; an empty text decodes to an empty value.
    EXPECT_EQ(DecodeStreamValue("433a5cb35c00"), bytes);
    EXPECT_EQ(DecodeStreamValue(""), "");
    // An odd length, a non-hex character, blanks or a "0x" prefix makes the whole value refused,
    // not partly decoded.
    for (const char* damaged : {"4", "433", "4G", "  ", "0x41"})
        EXPECT_EQ(DecodeStreamValue(damaged), std::nullopt) << damaged;
}

TEST(ParseListCount, AcceptsOnlyPlainDecimalCounts) {
    EXPECT_EQ(ParseListCount("0"), 0);
    EXPECT_EQ(ParseListCount("12"), 12);
    EXPECT_EQ(ParseListCount("100000"), 100000);
    // Only plain digits from 0 to 100000 are accepted; signs, blanks and exponents are refused,
    // and so are values above the limit, whether just above it or far beyond it.
    for (const char* bad : {"", "-1", "+3", " 3", "3 ", "1e3", "abc", "100001", "99999999999"})
        EXPECT_EQ(ParseListCount(bad), std::nullopt) << '"' << bad << '"';
}

// Matches the last path component as a whole name in any letter case; a bare file name counts, but
// a longer name or a folder of that name does not.
TEST(IsUninstallerFile, AnyLetterCase) {
    EXPECT_TRUE(IsUninstallerFile("C:\\Program Files\\Orvana\\Dorvel\\UnInstall.exe"));
    EXPECT_TRUE(IsUninstallerFile("C:\\Dorvel\\UNINSTALL.EXE"));
    EXPECT_TRUE(IsUninstallerFile("c:\\dorvel\\uninstall.exe"));
    EXPECT_TRUE(IsUninstallerFile("UnInstall.exe"));
    EXPECT_FALSE(IsUninstallerFile("C:\\Dorvel\\UnInstall.exe.bak"));
    EXPECT_FALSE(IsUninstallerFile("C:\\Dorvel\\MyUnInstall.exe"));
    EXPECT_FALSE(IsUninstallerFile("C:\\UnInstall.exe\\Dorvel.exe"));
}

TEST(SameFolder, IgnoresCaseAndTrailingBackslashes) {
    EXPECT_TRUE(
        SameFolder("C:\\Program Files\\Orvana\\Dorvel\\", "c:\\program files\\orvana\\DORVEL"));
    EXPECT_TRUE(SameFolder("C:\\a\\記事\\", "c:\\A\\記事"));
    // Folders are compared by whole components, so "b" is not the same folder as "bc" even though
    // it is a prefix of it.
    EXPECT_FALSE(SameFolder("C:\\a\\b", "C:\\a\\bc"));
    EXPECT_FALSE(SameFolder("C:\\a\\記事", "C:\\a\\便利"));
}

TEST(IsRemovableListPath, TrustsOnlyWhatAnInstallerCanHaveWritten) {
    // The first list holds folders that are refused only as themselves; the second holds trees in
    // which everything is refused.
    const ProtectedPaths protectedFolders = {
        {"C:\\Program Files", "C:\\Program Files (x86)", "C:\\users\\me\\Desktop"},
        {"C:\\windows\\"}};
    struct Case {
        const char* path;
        bool removable;
    } cases[] = {
        {"C:\\Program Files (x86)\\Velkor\\Orvana\\Dorvel\\Dorvel.exe", true},
        {"C:\\Program Files (x86)\\Velkor\\Orvana\\Dorvel\\profile\\", true},
        {"D:\\記事\\Pick.mdb", true},
        // Network and device paths, whatever they name.
        {"\\\\server\\share\\Dorvel\\Pick.mdb", false},
        {"\\\\localhost\\C$\\Program Files (x86)\\Velkor\\Orvana\\Dorvel\\Pick.mdb", false},
        {"\\\\127.0.0.1\\admin$\\win.ini", false},
        {"\\\\?\\C:\\Dorvel\\Pick.mdb", false},
        {"\\\\.\\C:\\Dorvel\\Pick.mdb", false},
        {"\\\\?\\UNC\\server\\share\\Pick.mdb", false},
        {"\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1\\Windows\\win.ini", false},
        {"\\\\.\\PhysicalDrive0", false},
        {"\\??\\C:\\Dorvel\\Pick.mdb", false},
        {"C:\\Dorvel\\NUL", false},
        {"C:\\Dorvel\\com1.txt", false},
        {"C:\\Dorvel\\CONOUT$", false},
        {"C:\\Dorvel\\LPT9 .log", false},
        {"C:\\Dorvel\\COM10.txt", true},
        {"C:\\Dorvel\\Console.txt", true},
        {"C:\\", false},
        {"C:", false},
        {"\\\\server\\share", false},
        {"\\\\server\\share\\", false},
        {"\\\\server", false},
        // Server and share are names: no ".." there, no device namespace
        // (found by fuzzing).
        {"\\\\ta\\..\\nd", false},
        {"\\\\..\\share\\Pick.mdb", false},
        {"\\\\.\\PhysicalDrive0\\x", false},
        {"C:\\WINDOWS", false},
        {"C:\\Windows\\win.ini", false},
        {"c:\\windows\\Orvana.ini", false},
        {"C:\\Windows2\\x.ini", true},
        {"C:\\users\\me\\Desktop\\Dorvel.lnk", true},
        {"C:\\users\\me\\desktop\\", false},
        {"c:\\windows\\", false},
        {"C:\\Windows\\System32", false},
        {"C:\\program files", false},
        {"C:\\Program Files (x86)\\", false},
        {"Dorvel.exe", false},
        {"\\Dorvel\\Dorvel.exe", false},
        {"C:Dorvel.exe", false},
        {"C:\\Dorvel\\*.*", false},
        {"C:\\Dorvel\\Pick?.mdb", false},
        {"C:\\Dorvel\\..\\Windows\\win.ini", false},
        {"C:\\Dorvel\\.\\Pick.mdb", false},
        {"C:\\Dorvel\\\\Pick.mdb", false},
        {"C:\\Dorvel/Pick.mdb", false},
        {"C:\\Dorvel\\Pick.mdb:stream", false},
        {"C:\\Windows.\\win.ini", false},
        {"C:\\Windows \\win.ini", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsRemovableListPath(c.path, protectedFolders), c.removable) << c.path;
}

TEST(RemovableFinalPath, DecidesOnTheEntryAndOnWhatItResolvesTo) {
    // RemovableFinalPath returns the final path without its leading backslashes and question mark,
    // and only when both the entry and its final form pass the rules.
    const ProtectedPaths protectedFolders = {{"C:\\Program Files (x86)", "C:\\users\\me\\Desktop"},
                                             {"C:\\windows"}};
    const std::string program = "C:\\Program Files (x86)\\Velkor\\Orvana\\Dorvel\\Pick.mdb";
    const struct {
        const char* what;
        std::string listed;
        ResolvedListPath resolved;
        std::optional<std::string> removed;
    } cases[] = {
        {"a file of the program", program, {true, false, "\\\\?\\" + program}, program},
        {"short names made long",
         "C:\\PROGRA~2\\Velkor\\Orvana\\Dorvel\\Pick.mdb",
         {true, false, "\\\\?\\" + program},
         program},
        {"gone already", program, {false, false, ""}, std::nullopt},
        {"itself a link", program, {true, true, "\\\\?\\" + program}, std::nullopt},
        {"into the Windows folder through a link in its folders",
         "C:\\Program Files (x86)\\Velkor\\Orvana\\Dorvel\\data\\win.ini",
         {true, false, "\\\\?\\C:\\Windows\\win.ini"},
         std::nullopt},
        {"another drive's name for the Windows folder",
         "Z:\\prefix\\drive_c\\windows\\win.ini",
         {true, false, "\\\\?\\C:\\windows\\win.ini"},
         std::nullopt},
        {"onto a protected folder itself",
         "D:\\Dorvel\\desk",
         {true, false, "\\\\?\\C:\\Users\\ME\\Desktop"},
         std::nullopt},
        {"onto a network share",
         "D:\\Dorvel\\Pick.mdb",
         {true, false, "\\\\?\\UNC\\server\\share\\Pick.mdb"},
         std::nullopt},
        {"onto a volume without a drive letter",
         "D:\\Dorvel\\Pick.mdb",
         {true, false, "\\\\?\\Volume{0b1c}\\Pick.mdb"},
         std::nullopt},
        {"a final path of an unknown form",
         "D:\\Dorvel\\Pick.mdb",
         {true, false, "C:\\Dorvel\\Pick.mdb"},
         std::nullopt},
        {"an entry refused as written",
         "C:\\Dorvel\\..\\Dorvel\\Pick.mdb",
         {true, false, "\\\\?\\C:\\Dorvel\\Pick.mdb"},
         std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemovableFinalPath(c.listed, c.resolved, protectedFolders), c.removed) << c.what;
}

TEST(IsPlainName, OnePathComponentOnly) {
    // A plain name is exactly one path component, with no separator, drive colon, wildcard or
    // reserved character, and no trailing dot or blank.
    for (const char* good : {"Dorvel", "Orvana tools", "記事本", "a.b"})
        EXPECT_TRUE(IsPlainName(good)) << good;
    for (const char* bad : {"", ".", "..", "a\\b", "a/b", "C:", "a*", "a?", "a\"", "a<", "a>", "a|",
                            "trailing.", "trailing ", "tab\t"})
        EXPECT_FALSE(IsPlainName(bad)) << bad;
}

TEST(IsGroupPath, PlainNamesJoinedByBackslashes) {
    EXPECT_TRUE(IsGroupPath("Orvana tools"));
    EXPECT_TRUE(IsGroupPath("Velkor\\Orvana tools"));
    // A group is one or more plain names joined by single backslashes, with no leading or trailing
    // backslash and no drive.
    for (const char* bad :
         {"", "\\Orvana", "Orvana\\", "a\\\\b", "..\\..\\Windows", "a\\..", "C:\\x"})
        EXPECT_FALSE(IsGroupPath(bad)) << bad;
}

}  // namespace
}  // namespace uninstaller
