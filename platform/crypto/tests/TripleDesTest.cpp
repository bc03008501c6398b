/*
 * Google Test checks of the crypto functions. They cover the key derivation against fixed digests,
 * encryption against stored known answers in both directions, round trips over many lengths, the
 * inputs decryption must refuse, and Base64 in its standard form with its rejected variants.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/TripleDes.h"

namespace platform::crypto {
namespace {

// Renders the 16 key bytes as 32 lowercase hex digits, high nibble first, so a key can be compared
// with a literal.
std::string Hex(const Key128& key) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : key) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

TEST(GenerateLMDKey, IsTheFirstHalfOfTheSha256OfThePassPhrase) {
    EXPECT_EQ(Hex(GenerateLMDKey("OVSQU")), "22df588a3a9b139c2e5752828c644cdb");
    EXPECT_EQ(Hex(GenerateLMDKey("TobrelXQ")), "16b53904d05ac5d4f3f9ea983abbce86");
}

// Known answers from an independent implementation (OpenSSL's des-ede-cbc
// with a zero IV and PKCS#7 padding): the channel files written by one build
// must stay readable by the next.
TEST(TripleDESEncryptString, MatchesTwoKeyEdeCbcKnownAnswers) {
    struct Case {
        const char* passPhrase;
        const char* plain;
        const char* text;
    } cases[] = {
        {"OVSQU", "", "okeR2NZEGJs="},
        {"OVSQU", "0", "IEyT5TN0amQ="},
        {"OVSQU", "OVSQU09072301b", "JWEQ3RWaQ7Bf0X3WrSCzfA=="},
        {"OVSQU", "12345678", "D9KJGOGogEOH/wcoRtMuyg=="},
        {"TobrelXQ", "0", "JE5BRUtDX+0="},
        {"TobrelXQ", "12345678", "QQYCJPh2931R8Mz0zFN2+Q=="},
    };
    // Each case is checked both ways: the plain text must encrypt to exactly the stored text, and
    // that text must decrypt back to the plain text.
    for (const Case& c : cases) {
        // Labels any failure with the pass phrase and plain text of the case it came from.
        SCOPED_TRACE(std::string(c.passPhrase) + " / " + c.plain);
        const Key128 key = GenerateLMDKey(c.passPhrase);
        EXPECT_EQ(TripleDESEncryptString(c.plain, key), c.text);
        // The comparison is between std::optional<std::string> and a C string, so a nullopt result
        // fails instead of matching.
        EXPECT_EQ(TripleDESDecryptString(c.text, key), c.plain);
    }
}

TEST(TripleDESEncryptString, RoundTripsAnyBytesOfAnyLength) {
    const Key128 key = GenerateLMDKey("OVSQU");
    std::string plain;
    for (int length = 0; length <= 40; ++length) {
        plain.assign(static_cast<size_t>(length), '\0');
        // The bytes vary with both position and length, so each length gets different content,
        // including bytes above 0x7F.
        for (int i = 0; i < length; ++i) plain[i] = static_cast<char>(i * 37 + length);
        const std::string text = TripleDESEncryptString(plain, key);
        // Padding always adds 1 to 8 bytes: length 7 gives 8 cipher bytes, and length 8 gives 16.
        const size_t cipherBytes = (static_cast<size_t>(length) / 8 + 1) * 8;
        // The Base64 length of those bytes: 8 cipher bytes give 12 characters, and 16 give 24.
        EXPECT_EQ(text.size(), (cipherBytes + 2) / 3 * 4) << length;
        EXPECT_EQ(TripleDESDecryptString(text, key), plain) << length;
    }
}

TEST(TripleDESDecryptString, RefusesWhatNoEncryptionUnderThisKeyGave) {
    const Key128 key = GenerateLMDKey("OVSQU");
    // Six plain bytes pad to one 8-byte block, so good is 12 Base64 characters.
    const std::string good = TripleDESEncryptString("Quenta", key);
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not Base64", "!!!!!!!!!!!!"},
        {"cut Base64", good.substr(0, good.size() - 1)},
        {"less than a block", EncodeBase64("1234567")},
        {"not whole blocks", EncodeBase64("123456789")},
        {"line break inside", good.substr(0, 4) + "\n" + good.substr(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(TripleDESDecryptString(c.text, key));
    }
    // Another key: the padding check fails, or at least the text is not ours.
    EXPECT_NE(TripleDESDecryptString(good, GenerateLMDKey("TobrelXQ")), "Quenta");
}

TEST(Base64, EncodesAndDecodesTheStandardForm) {
    struct Case {
        const char* bytes;
        const char* text;
    } cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                 {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe\x00", "//4A"}};
    for (const Case& c : cases) {
        // The last case holds a zero byte.
        const size_t size = c.bytes[0] == '\xff' ? 3 : std::string_view(c.bytes).size();
        const std::string bytes(c.bytes, size);
        EXPECT_EQ(EncodeBase64(bytes), c.text);
        EXPECT_EQ(DecodeBase64(c.text), bytes);
    }
    // Each text breaks one rule: a short group, non-zero padding bits, '=' in a data position, '='
    // inside the text, and a character outside the alphabet.
    for (const char* bad : {"Zg=", "Zh==", "Z===", "Zm9v=Zg=", "Zm=v", "Zm9-"}) {
        EXPECT_FALSE(DecodeBase64(bad)) << bad;
    }
}

}  // namespace
}  // namespace platform::crypto
