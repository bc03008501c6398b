#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win/Files.h"
#include "platform/win/IniFile.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/WideText.h"

namespace platform::win {
namespace {

TEST(ParseIniInteger, AcceptsDecimalAndHexadecimalInThe32BitRange) {
    struct Case {
        const char* text;
        std::optional<int32_t> expected;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-12", -12},
        {"+7", 7},
        {"0x1F", 31},
        {"$1f", 31},
        {"-0x10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"0x", std::nullopt},
        {"12a", std::nullopt},
        {"abc", std::nullopt},
        {" 5", std::nullopt},
        {"--5", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseIniInteger(c.text), c.expected) << '"' << c.text << '"';
    }
}

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_file = JoinPath(ExecutableFolder(), "ini-file-test.ini");
        DeleteFileW(Widen(m_file).c_str());
    }
    void TearDown() override { DeleteFileW(Widen(m_file).c_str()); }
    std::string m_file;
};

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheFallback) {
    EXPECT_EQ(ReadIniString(m_file, "S", "K", "fallback"), "fallback");
    EXPECT_EQ(ReadIniInteger(m_file, "S", "K", -32767), -32767);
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
    EXPECT_EQ(ReadIniString(m_file, "S", "K", ""), value);
    // Exactly at the first buffer's edge.
    ASSERT_TRUE(WriteIniString(m_file, "S", "K", std::string(511, 'e')));
    EXPECT_EQ(ReadIniString(m_file, "S", "K", "").size(), 511u);
}

}  // namespace
}  // namespace platform::win
