#include <gtest/gtest.h>

#include <string>

#include "suite/VersionInfo.h"

namespace suite {
namespace {

TEST(FillVersionInfo, StoresNamesAndCutsEachFixedFieldToItsWidth) {
    SYSTEM_VERSION_INFO record;
    FillVersionInfo(record, "Dorvel", "Dorvel", "bx", "012", "0907231", "OVTDVEXTRA", "DV");
    EXPECT_EQ(record.DisplayName, "Dorvel");
    EXPECT_EQ(record.ProgramName, "Dorvel");
    EXPECT_EQ(record.ProductCode, "DV");
    EXPECT_STREQ(record.ServiceId, "OVTDV");
    EXPECT_STREQ(record.BuildDate, "090723");
    EXPECT_STREQ(record.BuildNumber, "01");
    EXPECT_STREQ(record.BuildTag, "b");
}

TEST(FillVersionInfo, ShorterTextsAreTerminatedAndClearWhatWasThere) {
    SYSTEM_VERSION_INFO record;
    FillVersionInfo(record, "a", "b", "c", "99", "123456", "ABCDE", "XY");
    FillVersionInfo(record, "a", "b", "", "1", "12", "AB", "XY");
    EXPECT_STREQ(record.ServiceId, "AB");
    EXPECT_STREQ(record.BuildDate, "12");
    EXPECT_STREQ(record.BuildNumber, "1");
    EXPECT_STREQ(record.BuildTag, "");
    // Every byte after the text is zero, not left over from the first fill.
    EXPECT_EQ(std::string(record.ServiceId, sizeof record.ServiceId), std::string("AB\0\0\0\0", 6));
}

TEST(FillVersionInfo, NeverCutsInsideACharacter) {
    SYSTEM_VERSION_INFO record;
    // "更新" is six UTF-8 bytes: the 5-byte field can hold only the first.
    FillVersionInfo(record, "x", "x", "更", "新x", "ab更新", "更新", "x");
    EXPECT_STREQ(record.ServiceId, "更");
    EXPECT_STREQ(record.BuildDate, "ab更");
    EXPECT_STREQ(record.BuildNumber, "");
    EXPECT_STREQ(record.BuildTag, "");
}

TEST(FillVersionInfo, FromAProgramIdentity) {
    SYSTEM_VERSION_INFO record;
    FillVersionInfo(record, kUpdaterIdentity);
    EXPECT_EQ(record.DisplayName, "Orvana tools 更新程式");
    EXPECT_EQ(record.ProgramName, "OVTupdate");
    EXPECT_EQ(record.ProductCode, "TUP");
    EXPECT_STREQ(record.ServiceId, "OVTUP");
    EXPECT_STREQ(record.BuildDate, "090723");
    EXPECT_STREQ(record.BuildNumber, "01");
    EXPECT_STREQ(record.BuildTag, "b");
}

TEST(UninstallerVersionText, IsABuildDateNumberAndTagThatFitTheRecordsFields) {
    EXPECT_EQ(kUninstallerVersionText, "090630-01-b");
    // Its three parts have the widths of the record's fixed fields, so the
    // uninstaller's version reads as the other programs' versions do.
    const std::string_view text = kUninstallerVersionText;
    const size_t first = text.find('-');
    const size_t second = text.find('-', first + 1);
    ASSERT_NE(second, std::string_view::npos);
    SYSTEM_VERSION_INFO record;
    FillVersionInfo(record, "", "", text.substr(second + 1),
                    text.substr(first + 1, second - first - 1), text.substr(0, first), "", "");
    EXPECT_EQ(std::string(record.BuildDate) + "-" + record.BuildNumber + "-" + record.BuildTag,
              text);
    EXPECT_EQ(std::string_view(record.BuildDate).size(), sizeof record.BuildDate - 1);
    EXPECT_EQ(std::string_view(record.BuildNumber).size(), sizeof record.BuildNumber - 1);
    EXPECT_EQ(std::string_view(record.BuildTag).size(), sizeof record.BuildTag - 1);
}

}  // namespace
}  // namespace suite
