#pragma once
// Note and memo texts are stored as the upper-case hexadecimal of their
// code page 950 (Big5) bytes. This is the one place that encodes them, and
// the one place that enforces what a stored text may be.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace notestore {

// The most bytes a note or memo text may take in code page 950: the
// program reads a text back into 120,000 bytes with its terminator.
inline constexpr size_t kMaxTextBytes = 119'999;

// Two upper-case hexadecimal digits per byte.
std::string HexOfBytes(std::string_view bytes);
// The bytes of hexadecimal text, up to the first character that is not a
// hexadecimal digit (a last odd digit is ignored).
std::string BytesOfHex(std::string_view hex);
// Only hexadecimal digits, an even number of them.
bool IsHexText(std::string_view text);

// Whether `key` (hexadecimal of a text's bytes) occurs in `text`
// (hexadecimal of a stored text) starting at one of the text's characters.
// A LIKE on the stored form also matches across a byte ("B77C" holds "77")
// and inside a two-byte character (會 is B7 7C, and 7C is "|"): both name
// characters the text does not have. Letters compare without case, as LIKE
// compares them.
bool HexMatchAtCharacter(std::string_view text, std::string_view key);

// What stands in the way of storing a text.
struct NoteTextCheck {
    size_t Bytes = 0;                  // its size in code page 950
    std::vector<std::string> Missing;  // characters code page 950 lacks (UTF-8, each once)
    bool TooLong() const { return Bytes > kMaxTextBytes; }
    bool Storable() const { return Missing.empty() && !TooLong(); }
};
NoteTextCheck CheckNoteText(std::string_view utf8);

// A text the store refuses; what() says why, for the user.
class NoteTextError : public std::runtime_error {
public:
    explicit NoteTextError(const NoteTextCheck& check);
    const NoteTextCheck& Check() const { return m_check; }

private:
    NoteTextCheck m_check;
};

// UTF-8 text -> hexadecimal of its Big5 bytes. Refuses (NoteTextError) a
// text longer than kMaxTextBytes or holding characters Big5 cannot hold:
// nothing is cut or replaced silently.
std::string EncodeHexText(std::string_view utf8);
// Hexadecimal of Big5 bytes -> UTF-8 text (stops at the first character
// that is not a hexadecimal digit).
std::string DecodeHexText(std::string_view hex);

// The same encoding without the length limit, for the short texts of
// transfer files (a file name, a colour); still refuses missing characters.
std::string EncodeHexField(std::string_view utf8);

}  // namespace notestore
