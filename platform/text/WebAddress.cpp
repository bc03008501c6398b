#include "platform/text/WebAddress.h"

#include <cstdint>

namespace platform::text {

namespace {

// This value lies above every scalar value, so it never collides with a decoded code point.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// The code points of UTF-8 `text`, one at a time; kInvalid for a byte
// sequence that is no shortest-form UTF-8 of a scalar value.
class Utf8Reader {
public:
    explicit Utf8Reader(std::string_view text) : m_text(text) {}
    bool AtEnd() const { return m_at >= m_text.size(); }
    char32_t Next() {
        const auto byte = [&](size_t i) { return static_cast<uint8_t>(m_text[i]); };
        const uint8_t lead = byte(m_at);
        size_t length = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            ++m_at;
            return lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
        } else {
            // A malformed lead, short tail or bad continuation jumps to the end, so AtEnd stops
            // the caller. An out-of-range value found below still advances by its length.
            m_at = m_text.size();
            return kInvalid;
        }
        if (m_text.size() - m_at < length) {
            m_at = m_text.size();
            return kInvalid;
        }
        for (size_t i = 1; i < length; ++i) {
            const uint8_t next = byte(m_at + i);
            if ((next & 0xC0) != 0x80) {
                m_at = m_text.size();
                return kInvalid;
            }
            value = (value << 6) | (next & 0x3F);
        }
        m_at += length;
        // The table is indexed by length: E0 80 80 decodes to 0, which is under 0x800, so it is
        // refused as overlong.
        const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < shortest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return kInvalid;
        return value;
    }

private:
    std::string_view m_text;
    size_t m_at = 0;
};

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Marks a reader does not see that change how an address looks or reads.
bool IsInvisibleMark(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        // Only the text is folded, so the prefix must be written in lowercase.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The text between "//" and the first "/", "?" or "#".
bool HasHost(std::string_view afterSlashes) {
    const size_t end = afterSlashes.find_first_of("/?#");
    // Example: "a/b" gives 1, a host; "/x" or "" gives 0, no host.
    return (end == std::string_view::npos ? afterSlashes.size() : end) > 0;
}

// Every character may stand in an address: valid UTF-8, no control
// character or invisible mark, no backslash, no space at either end.
bool CharactersAllowed(std::string_view text) {
    Utf8Reader reader(text);
    char32_t first = kInvalid, last = kInvalid;
    while (!reader.AtEnd()) {
        const char32_t c = reader.Next();
        if (c == kInvalid || c == '\\' || IsControl(c) || IsInvisibleMark(c)) return false;
        if (first == kInvalid) first = c;
        last = c;
    }
    // Empty text leaves first at kInvalid and is refused. Spaces between other characters are
    // allowed.
    return first != kInvalid && !IsSpace(first) && !IsSpace(last);
}

}  // namespace

std::optional<std::string> SafeWebAddress(std::string_view text) {
    if (!CharactersAllowed(text)) return std::nullopt;
    for (std::string_view scheme : {"http://", "https://"}) {
        if (StartsWithNoCase(text, scheme)) {
            if (!HasHost(text.substr(scheme.size()))) return std::nullopt;
            return std::string(text);
        }
    }
    if (StartsWithNoCase(text, "mailto:")) {
        // "mailto:" alone has nothing after the colon.
        if (text.size() == 7) return std::nullopt;
        return std::string(text);
    }
    if (StartsWithNoCase(text, "www.")) {
        if (!HasHost(text.substr(4))) return std::nullopt;
        return "http://" + std::string(text);
    }
    return std::nullopt;
}

}  // namespace platform::text
