/*
 * Tests the registry helpers on a scratch key under HKEY_CURRENT_USER, which the fixture deletes
 * before and after each case, so every case starts without it. The cases cover turning a path into
 * a subkey, that Open never creates a key, typed values that round-trip and are checked by type,
 * binary reads capped at a limit, strings stored with odd terminations, and deleting a whole tree.
 * Some cases write raw values with RegSetValueExW to reach data that the wrapper's own writers do
 * not produce.
 */
#include <gtest/gtest.h>

#include "platform/win/Registry.h"

namespace platform::win {
namespace {

constexpr char kTestKey[] = "\\SOFTWARE\\OrvanaPlatformTest";

class RegistryTest : public ::testing::Test {
protected:
    // Asserted even though the key is usually absent: deleting a missing tree still succeeds, as
    // the last case checks.
    void SetUp() override { ASSERT_TRUE(DeleteRegistryTree(HKEY_CURRENT_USER, kTestKey, 0)); }
    void TearDown() override { EXPECT_TRUE(DeleteRegistryTree(HKEY_CURRENT_USER, kTestKey, 0)); }
};

TEST_F(RegistryTest, LeadingBackslashMeansFromTheRoot) {
    EXPECT_EQ(RegistrySubKey("\\SOFTWARE\\Velkor"), L"SOFTWARE\\Velkor");
    EXPECT_EQ(RegistrySubKey("SOFTWARE"), L"SOFTWARE");
    ASSERT_TRUE(RegistryKey::Create(HKEY_CURRENT_USER, kTestKey, KEY_ALL_ACCESS));
    EXPECT_TRUE(RegistryKey::Open(HKEY_CURRENT_USER, std::string(kTestKey), KEY_READ));
    // The same key opens with the leading backslash and without it.
    EXPECT_TRUE(RegistryKey::Open(HKEY_CURRENT_USER, std::string(kTestKey).substr(1), KEY_READ));
}

TEST_F(RegistryTest, OpenNeverCreates) {
    // SetUp deleted the key, so both opens fail; asking for full access does not make Open create
    // it.
    EXPECT_FALSE(RegistryKey::Open(HKEY_CURRENT_USER, kTestKey, KEY_ALL_ACCESS));
    EXPECT_FALSE(RegistryKey::Open(HKEY_CURRENT_USER, kTestKey, KEY_READ));
}

TEST_F(RegistryTest, ValuesRoundTripAndTypesAreChecked) {
    auto key =
        RegistryKey::Create(HKEY_CURRENT_USER, std::string(kTestKey) + "\\Sub", KEY_ALL_ACCESS);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->WriteString("Text", "記事"));
    ASSERT_TRUE(key->WriteString("Empty", ""));
    // The top bit is set, so this checks that the full unsigned 32-bit value comes back unchanged.
    ASSERT_TRUE(key->WriteDword("Number", 0xFFFF8001u));
    EXPECT_EQ(key->ReadString("Text"), "記事");
    EXPECT_EQ(key->ReadString("Empty"), "");
    EXPECT_EQ(key->ReadDword("Number"), 0xFFFF8001u);
    // Reads check the stored type: a DWORD is not returned as a string, nor a string as a DWORD.
    EXPECT_EQ(key->ReadString("Number"), std::nullopt);
    EXPECT_EQ(key->ReadDword("Text"), std::nullopt);
    EXPECT_EQ(key->ReadString("Missing"), std::nullopt);
    EXPECT_TRUE(key->DeleteValue("Text"));
    // Deleting a value that is already gone still returns true.
    EXPECT_TRUE(key->DeleteValue("Text"));
    EXPECT_EQ(key->ReadString("Text"), std::nullopt);
}

TEST_F(RegistryTest, BinaryValuesKeepTheirBytesUpToTheLimit) {
    auto key = RegistryKey::Create(HKEY_CURRENT_USER, kTestKey, KEY_ALL_ACCESS);
    ASSERT_TRUE(key);
    // The explicit length 8 keeps the embedded and trailing zero bytes that a C string would cut
    // off.
    const std::string bytes("\xB0\x4F\0tail\0", 8);
    ASSERT_TRUE(key->WriteBinary("Raw", bytes));
    EXPECT_EQ(key->ReadBinary("Raw", 1024), bytes);
    // The limit caps the result: 3 gives the first 3 bytes, and the 5000-byte value read with 1024
    // gives 1024.
    EXPECT_EQ(key->ReadBinary("Raw", 3), bytes.substr(0, 3));
    ASSERT_TRUE(key->WriteBinary("Big", std::string(5000, 'b')));
    EXPECT_EQ(key->ReadBinary("Big", 1024), std::string(1024, 'b'));
    ASSERT_TRUE(key->WriteString("Text", "not raw"));
    // A value written as a string is refused by ReadBinary, just like a missing one.
    EXPECT_EQ(key->ReadBinary("Text", 1024), std::nullopt);
    EXPECT_EQ(key->ReadBinary("Missing", 1024), std::nullopt);
}

TEST_F(RegistryTest, StringsWithoutTerminatorOrWithExtraZerosReadCleanly) {
    auto key = RegistryKey::Create(HKEY_CURRENT_USER, kTestKey, KEY_ALL_ACCESS);
    ASSERT_TRUE(key);
    const wchar_t unterminated[] = {L'a', L'b', L'c'};
    // Three wchar_t with no terminating zero: 6 bytes of data.
    ASSERT_EQ(RegSetValueExW(key->Get(), L"Raw", 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(unterminated), sizeof unterminated),
              ERROR_SUCCESS);
    EXPECT_EQ(key->ReadString("Raw"), "abc");
    const wchar_t padded[] = L"xy\0\0zz";
    ASSERT_EQ(RegSetValueExW(key->Get(), L"Padded", 0, REG_EXPAND_SZ,
                             reinterpret_cast<const BYTE*>(padded), sizeof padded),
              ERROR_SUCCESS);
    // sizeof padded is 7 wchar_t (x, y, two zeros, z, z and the literal's own zero); the read
    // stops at the first zero and gives "xy", and REG_EXPAND_SZ reads as a string.
    EXPECT_EQ(key->ReadString("Padded"), "xy");
    // An odd byte count cannot overrun the buffer.
    ASSERT_EQ(
        RegSetValueExW(key->Get(), L"Odd", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"pq"), 3),
        ERROR_SUCCESS);
    // Three bytes hold the whole 'p' and half of 'q'; only the whole character is kept.
    EXPECT_EQ(key->ReadString("Odd"), "p");
}

TEST_F(RegistryTest, DeleteTreeRemovesSubKeysAndToleratesAbsence) {
    ASSERT_TRUE(
        RegistryKey::Create(HKEY_CURRENT_USER, std::string(kTestKey) + "\\A\\B", KEY_ALL_ACCESS));
    // Removes the key together with its subkeys A and B; the second call, on a key already gone,
    // still succeeds.
    EXPECT_TRUE(DeleteRegistryTree(HKEY_CURRENT_USER, kTestKey, 0));
    EXPECT_FALSE(RegistryKey::Open(HKEY_CURRENT_USER, kTestKey, KEY_READ));
    EXPECT_TRUE(DeleteRegistryTree(HKEY_CURRENT_USER, kTestKey, 0));
}

}  // namespace
}  // namespace platform::win
