/*
 * Converts note text between UTF-8 and the stored form, which is upper-case hexadecimal of its
 * Big5 bytes. CheckEncoded turns one Big5 conversion into a NoteTextCheck. EncodeHexText uses that
 * check to refuse text, and Describe turns it into the error's message. HexMatchAtCharacter
 * searches stored hex one character at a time, so matches cannot start inside a byte or a two-byte
 * character.
 */
#include "planner/notestore/HexText.h"

#include "platform/text/Big5.h"

namespace notestore {

namespace text = platform::text;

namespace {

// Returns -1 for anything that is not a hex digit; every caller treats a negative value as a stop.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Missing characters are reported first; the length is reported only when none are missing.
std::string Describe(const NoteTextCheck& check) {
    if (!check.Missing.empty()) {
        std::string message = "Big5 cannot hold these characters:";
        for (const std::string& c : check.Missing) message += " " + c;
        return message;
    }
    // For example, Bytes = 120000 gives "the text takes 120000 bytes, more than 119999".
    return "the text takes " + std::to_string(check.Bytes) + " bytes, more than " +
           std::to_string(kMaxTextBytes);
}

NoteTextCheck CheckEncoded(const text::Big5Text& encoded) {
    NoteTextCheck check;
    check.Bytes = encoded.Bytes.size();
    // Each missing code point is turned back into UTF-8 so the message can show it.
    for (char32_t c : encoded.Missing) check.Missing.push_back(text::Utf8Of(c));
    return check;
}

}  // namespace

std::string HexOfBytes(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (char b : bytes) {
        const auto value = static_cast<unsigned char>(b);
        // The high nibble comes first: byte 0xB7 gives "B7", and byte 0x0A gives "0A".
        hex.push_back(kDigits[value >> 4]);
        hex.push_back(kDigits[value & 0x0F]);
    }
    return hex;
}

std::string BytesOfHex(std::string_view hex) {
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    // The condition i + 1 < size drops a final unpaired digit, so "4142F" decodes to two bytes.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        // Decoding stops at the first pair containing a non-hex character; the bytes decoded so
        // far are kept.
        if (high < 0 || low < 0) break;
        bytes.push_back(static_cast<char>(high << 4 | low));
    }
    return bytes;
}

bool IsHexText(std::string_view text) {
    if (text.size() % 2 != 0) return false;
    for (char c : text) {
        if (HexDigit(c) < 0) return false;
    }
    return true;
}

NoteTextCheck CheckNoteText(std::string_view utf8) {
    return CheckEncoded(text::ToBig5(utf8));
}

NoteTextError::NoteTextError(const NoteTextCheck& check)
    : std::runtime_error(Describe(check)), m_check(check) {}

std::string EncodeHexText(std::string_view utf8) {
    const text::Big5Text encoded = text::ToBig5(utf8);
    const NoteTextCheck check = CheckEncoded(encoded);
    // Storable rejects both missing characters and a length above kMaxTextBytes.
    if (!check.Storable()) throw NoteTextError(check);
    return HexOfBytes(encoded.Bytes);
}

std::string EncodeHexField(std::string_view utf8) {
    const text::Big5Text encoded = text::ToBig5(utf8);
    // Only completeness is checked here; there is no length limit.
    if (!encoded.Complete()) throw NoteTextError(CheckEncoded(encoded));
    return HexOfBytes(encoded.Bytes);
}

std::string DecodeHexText(std::string_view hex) {
    return text::FromBig5(BytesOfHex(hex));
}

}  // namespace notestore

namespace notestore {

bool HexMatchAtCharacter(std::string_view text, std::string_view key) {
    // An empty key matches any text, even an empty one.
    if (key.empty()) return true;
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    const auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    // Each position needs two digits to read the byte that starts there.
    for (size_t at = 0; at + 1 < text.size();) {
        // The comparison is tried only where the whole key still fits in the text.
        if (at + key.size() <= text.size()) {
            size_t i = 0;
            while (i < key.size() && fold(text[at + i]) == fold(key[i])) ++i;
            if (i == key.size()) return true;
        }
        // The next character: a Big5 lead byte (0x81-0xFE) takes its trail
        // byte with it.
        const int high = digit(text[at]), low = digit(text[at + 1]);
        // A pair that is not hex ends the search with no match.
        if (high < 0 || low < 0) return false;
        const int byte = high * 16 + low;
        // Example: for text "B77C41" and key "7C", the byte at 0 is 0xB7, a lead byte, so the
        // search jumps to offset 4 and never tries the "7C" at offset 2.
        at += byte >= 0x81 && byte <= 0xFE ? 4 : 2;
    }
    return false;
}

}  // namespace notestore
