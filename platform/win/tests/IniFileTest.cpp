/*
 * Tests the INI helpers, both the free Read/WriteIni functions and the IniFile class, on a file
 * beside the test program that the fixture deletes before and after each case, so every case
 * starts with no file. The cases cover fallbacks, round trips, long values, telling a missing
 * value from an empty one, section order and removal, and that a removed file does not come back
 * with its old contents. FileText reads the raw bytes, so a test can check the disk and not only
 * what the read functions return.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win/Files.h"
#include "platform/win/IniFile.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"

namespace platform::win {
namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_file = JoinPath(ExecutableFolder(), "ini-file-test.ini");
        // Deleted first as well, so a file left by an earlier, interrupted run cannot leak values
        // into this case.
        DeleteFileW(Widen(m_file).c_str());
    }
    void TearDown() override { DeleteFileW(Widen(m_file).c_str()); }
    std::string m_file;
};

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheFallback) {
    EXPECT_EQ(ReadIniString(m_file, "S", "K", "fallback"), "fallback");
    EXPECT_EQ(ReadIniInteger(m_file, "S", "K", -32767), -32767);
    // After this write the file and section S exist, so the next two reads check a missing key in
    // an existing section and a missing section in an existing file.
    ASSERT_TRUE(WriteIniString(m_file, "S", "Other", "1"));
    EXPECT_EQ(ReadIniString(m_file, "S", "K", ""), "");
    EXPECT_EQ(ReadIniString(m_file, "T", "Other", "none"), "none");
}

TEST_F(IniFileTest, WritesAndReadsBack) {
    ASSERT_TRUE(WriteIniString(m_file, "Common_Quenta", "Path", "C:\\a b\\Quenta.exe"));
    ASSERT_TRUE(WriteIniInteger(m_file, "Dorvel", "Init", -3));
    EXPECT_TRUE(FileExists(m_file));
    EXPECT_EQ(ReadIniString(m_file, "Common_Quenta", "Path", ""), "C:\\a b\\Quenta.exe");
    EXPECT_EQ(ReadIniInteger(m_file, "Dorvel", "Init", 0), -3);
}

TEST_F(IniFileTest, LongValuesAreReadWhole) {
    const std::string value(100000, 'v');
    ASSERT_TRUE(WriteIniString(m_file, "S", "K", value));
    // A value this long checks that the read returns it whole rather than cut off.
    EXPECT_EQ(ReadIniString(m_file, "S", "K", ""), value);
    // Exactly at the first buffer's edge.
    ASSERT_TRUE(WriteIniString(m_file, "S", "K", std::string(511, 'e')));
    EXPECT_EQ(ReadIniString(m_file, "S", "K", "").size(), 511u);
}

// The file's bytes as they are on disk.
std::string FileText(const std::string& path) {
    const UniqueFile file(CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // One ReadFile of at most 64 KiB; the test files are small enough to come back whole, and a
    // failed open or read gives the empty string.
    std::string text(64 * 1024, '\0');
    DWORD read = 0;
    if (!file ||
        !ReadFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr))
        return "";
    text.resize(read);
    return text;
}

TEST_F(IniFileTest, ReadTellsAMissingValueFromAnEmptyOne) {
    IniFile file(m_file);
    // Read gives nullopt, not an empty string, when no value is there; the stream text labels this
    // first check.
    EXPECT_EQ(file.Read("S", "K"), std::nullopt) << "no file";
    ASSERT_TRUE(file.Write("S", "Empty", ""));
    ASSERT_TRUE(file.Write("S", "Odd", "\x01"));
    EXPECT_EQ(file.Read("S", "Empty"), "");
    EXPECT_EQ(file.Read("S", "Odd"), "\x01");
    EXPECT_EQ(file.Read("S", "K"), std::nullopt);
    EXPECT_EQ(file.Read("T", "Empty"), std::nullopt);
    // ReadString uses its fallback only where Read finds no value.
    EXPECT_EQ(file.ReadString("S", "K", "fallback"), "fallback");
}

TEST_F(IniFileTest, SectionsInFileOrderAndRemovingOne) {
    IniFile file(m_file);
    EXPECT_TRUE(file.Sections().empty());
    for (const char* section : {"Zeta", "Alpha", "Mid"}) ASSERT_TRUE(file.Write(section, "A", "1"));
    // Sections come back in the order they were first written, not sorted: Zeta before Alpha.
    EXPECT_EQ(file.Sections(), (std::vector<std::string>{"Zeta", "Alpha", "Mid"}));
    EXPECT_TRUE(file.RemoveSection("Alpha"));
    EXPECT_EQ(file.Sections(), (std::vector<std::string>{"Zeta", "Mid"}));
    EXPECT_EQ(file.Read("Alpha", "A"), std::nullopt);
    EXPECT_EQ(FileText(m_file).find("Alpha"), std::string::npos) << "gone from the disk too";
}

// A write after the deletion starts an empty file: no cached copy of the
// profile functions brings the deleted values back.
TEST_F(IniFileTest, ARemovedFileStaysRemovedWhenWrittenAgain) {
    IniFile file(m_file);
    ASSERT_TRUE(file.Write("Old", "K", "1"));
    EXPECT_EQ(file.Read("Old", "K"), "1");
    EXPECT_TRUE(file.Remove());
    EXPECT_FALSE(file.Exists());
    EXPECT_EQ(file.Read("Old", "K"), std::nullopt);

    ASSERT_TRUE(file.Write("New", "K", "2"));
    EXPECT_EQ(file.Sections(), std::vector<std::string>{"New"});
    EXPECT_EQ(file.Read("Old", "K"), std::nullopt);
    // The file's whole text is printed on failure, so the leftover contents show in the test
    // output.
    EXPECT_EQ(FileText(m_file).find("Old"), std::string::npos) << FileText(m_file);
}

}  // namespace
}  // namespace platform::win
