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

}  // namespace
}  // namespace suite
