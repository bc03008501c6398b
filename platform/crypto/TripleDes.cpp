/*
 * Builds the Triple-DES string encryption and its Base64 text form on top of libgcrypt. Each call
 * that reaches libgcrypt first runs the once-only library set-up. Encrypt and decrypt each open a
 * fresh CBC handle through OpenCipher, so every message starts from the zero IV and no chaining
 * state carries from one call to the next. Encryption pads, encrypts in place and then
 * Base64-encodes; decryption decodes, checks the length, decrypts, and verifies the padding before
 * trimming it. Base64 is done here by hand rather than by the library.
 */
#include "platform/crypto/TripleDes.h"

#include <gcrypt.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace platform::crypto {

namespace {

// The DES block size in bytes; the padding, the whole-block length check and the IV size all use
// it.
constexpr size_t kBlock = 8;

// libgcrypt must be initialised once per process before its first use.
void InitialiseLibrary() {
    static std::once_flag once;
    // std::call_once runs the lambda exactly once even when several threads race here. If the
    // lambda throws, the flag stays unset and the next call tries again.
    std::call_once(once, [] {
        if (!gcry_check_version(GCRYPT_VERSION)) throw std::runtime_error("libgcrypt too old");
        // Secure memory is turned off before initialisation is declared finished; libgcrypt
        // expects these two controls in this order.
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    });
}

// Deleter for UniqueCipher, so that every early return in OpenCipher and every throw in the
// callers closes the handle.
struct CipherCloser {
    void operator()(gcry_cipher_hd_t handle) const noexcept { gcry_cipher_close(handle); }
};
using UniqueCipher = std::unique_ptr<std::remove_pointer_t<gcry_cipher_hd_t>, CipherCloser>;

// A CBC cipher under the two-key form of `key` (K1 K2 K1), or null.
UniqueCipher OpenCipher(const Key128& key) {
    InitialiseLibrary();
    gcry_cipher_hd_t raw = nullptr;
    // On failure raw is not wrapped, so nothing is closed; the caller only sees null.
    if (gcry_cipher_open(&raw, GCRY_CIPHER_3DES, GCRY_CIPHER_MODE_CBC, 0) != 0) return nullptr;
    UniqueCipher cipher(raw);
    // The 24-byte schedule is K1 K2 K1. The 16 key bytes fill bytes 0–15, and the first 8 are
    // copied again into bytes 16–23.
    uint8_t threeKeys[24];
    std::copy(key.begin(), key.end(), threeKeys);
    std::copy(key.begin(), key.begin() + 8, threeKeys + 16);
    const uint8_t iv[kBlock] = {};
    if (gcry_cipher_setkey(cipher.get(), threeKeys, sizeof threeKeys) != 0 ||
        gcry_cipher_setiv(cipher.get(), iv, sizeof iv) != 0)
        return nullptr;
    // The handle is returned with its key and IV already set; one encrypt or decrypt call then
    // uses it from the start of the chain.
    return cipher;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps one character of kAlphabet back to its index. The result is -1 for anything else, '='
// included, so DecodeBase64 only accepts '=' in the padding positions it has worked out itself.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

Key128 GenerateLMDKey(std::string_view passPhrase) {
    InitialiseLibrary();
    uint8_t digest[32];
    // The whole 32-byte SHA-256 digest is computed; only its first key.size() = 16 bytes are kept
    // below.
    gcry_md_hash_buffer(GCRY_MD_SHA256, digest, passPhrase.data(), passPhrase.size());
    Key128 key;
    std::copy(digest, digest + key.size(), key.begin());
    return key;
}

std::string TripleDESEncryptString(std::string_view plain, const Key128& key) {
    const UniqueCipher cipher = OpenCipher(key);
    if (!cipher) throw std::runtime_error("Triple-DES is not available");
    // Yields 1 to 8, never 0: a 13-byte input gets pad 3 (16 bytes total), while an 8-byte input
    // gets a full extra block of eight 0x08 bytes.
    const size_t pad = kBlock - plain.size() % kBlock;
    std::string bytes(plain);
    bytes.append(pad, static_cast<char>(pad));
    // libgcrypt encrypts in place when the output buffer is given and the input is null with
    // length 0.
    if (gcry_cipher_encrypt(cipher.get(), bytes.data(), bytes.size(), nullptr, 0) != 0)
        throw std::runtime_error("Triple-DES encryption failed");
    return EncodeBase64(bytes);
}

std::optional<std::string> TripleDESDecryptString(std::string_view text, const Key128& key) {
    std::optional<std::string> bytes = DecodeBase64(text);
    // Base64 that decodes to zero bytes, or to a length that is not a multiple of 8, cannot be a
    // ciphertext. It is refused before any handle is opened.
    if (!bytes || bytes->empty() || bytes->size() % kBlock != 0) return std::nullopt;
    const UniqueCipher cipher = OpenCipher(key);
    if (!cipher) return std::nullopt;
    if (gcry_cipher_decrypt(cipher.get(), bytes->data(), bytes->size(), nullptr, 0) != 0)
        return std::nullopt;
    // The last decrypted byte gives the pad length. It is read as unsigned so that bytes above
    // 0x7F do not turn negative.
    const size_t pad = static_cast<uint8_t>(bytes->back());
    if (pad < 1 || pad > kBlock) return std::nullopt;
    // Every one of the last pad bytes must equal pad. For example, a trailing 03 03 03 is accepted
    // and 02 03 03 is refused. Because pad ≤ 8 ≤ size, the start index cannot underflow.
    for (size_t i = bytes->size() - pad; i < bytes->size(); ++i) {
        if (static_cast<uint8_t>((*bytes)[i]) != pad) return std::nullopt;
    }
    bytes->resize(bytes->size() - pad);
    return bytes;
}

std::string EncodeBase64(std::string_view bytes) {
    std::string text;
    // The output is four characters per started group of three bytes. For 16 bytes that is
    // (16+2)/3*4 = 24.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Only the final group can be short, with 1 or 2 bytes; missing bytes are shifted in as
        // zeros.
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t j = 0; j < 3; ++j)
            group = group << 8 | (j < n ? static_cast<uint8_t>(bytes[i + j]) : 0u);
        for (size_t j = 0; j < 4; ++j)
            text += j <= n ? kAlphabet[(group >> (18 - 6 * j)) & 63] : '=';
    }
    return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    // Only whole four-character groups are accepted, so an unpadded or cut text fails here. The
    // empty text passes and decodes to an empty string.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        size_t padding = 0;
        // Padding is looked for only in the last group; '=' anywhere earlier reaches Base64Value
        // and is refused. "==" gives padding 2, a lone trailing "=" gives 1.
        if (i + 4 == text.size()) padding = text[i + 3] != '=' ? 0 : text[i + 2] != '=' ? 1 : 2;
        uint32_t group = 0;
        for (size_t j = 0; j < 4; ++j) {
            // Padding positions contribute zero bits; the others must be alphabet characters. For
            // "Zg==": 25<<18 | 32<<12 = 0x660000.
            const int value = j < 4 - padding ? Base64Value(text[i + j]) : 0;
            if (value < 0) return std::nullopt;
            group = group << 6 | static_cast<uint32_t>(value);
        }
        // The bits the padding stands for must be zero: "QQ==" only, not "QR==".
        if (padding > 0 && (group & ((1u << (8 * padding)) - 1)) != 0) return std::nullopt;
        // A group yields 3 minus padding bytes, taken from the top: 0x660000 with padding 2 gives
        // the single byte 0x66.
        for (size_t j = 0; j < 3 - padding; ++j)
            bytes += static_cast<char>((group >> (16 - 8 * j)) & 0xFF);
    }
    return bytes;
}

}  // namespace platform::crypto
