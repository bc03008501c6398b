#pragma once
// The encryption role of the channel files and the user-message draft: a
// 128-bit key derived from a pass phrase, and Triple-DES with two keys over a
// string, whose encrypted form is text (Base64) so that it can be stored as a
// string value.
//
//   key     = the first 16 bytes of SHA-256(pass phrase bytes)
//   cipher  = Triple-DES EDE with two keys (K1 = key[0..7], K2 = key[8..15],
//             K3 = K1), CBC mode, an all-zero IV, PKCS#7 padding (1 to 8
//             bytes, so even the empty string gives one block)
//   text    = standard Base64 of the cipher bytes, with "=" padding
//
// The encryption is deterministic: one plain text under one key always gives
// the same text, which the programs that share a file rely on. It keeps
// casual eyes off the files; the keys are built into the programs, so it is
// no protection against a determined reader.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::crypto {

using Key128 = std::array<uint8_t, 16>;

// The key a pass phrase stands for (the role of LockBox's GenerateLMDKey with
// key size 16).
Key128 GenerateLMDKey(std::string_view passPhrase);

// The two directions of TripleDESEncryptStringEx. `plain` is any bytes.
std::string TripleDESEncryptString(std::string_view plain, const Key128& key);
// Nothing when `text` is not Base64 of whole blocks or its padding is wrong
// (a corrupt value or one written under another key).
std::optional<std::string> TripleDESDecryptString(std::string_view text, const Key128& key);

// Base64 of any bytes, and back; Decode refuses anything but whole
// four-character groups of the standard alphabet with correct "=" padding.
std::string EncodeBase64(std::string_view bytes);
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace platform::crypto
