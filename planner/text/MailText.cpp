/*
 * Turns a note into a mailto address: MailSubject names it, MailAddress appends the footer to the
 * text, and MailtoEncode percent-encodes subject and body separately, so no character in them can
 * start another field of the address.
 */
#include "planner/text/MailText.h"

namespace planner {

namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string MailSubject(int year, int month, int day, int buildId) {
    return "Dorvel 傳送記事(" + std::to_string(year) + "/" + std::to_string(month) + "/" +
           std::to_string(day) + "-" + std::to_string(buildId) + ")";
}

std::string MailtoEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The CR of a CR LF pair is dropped so the pair becomes one %0A; a lone CR still encodes
        // as %0D.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // "\r\n": one break
        // Bytes from 0x80 up are copied unchanged, so UTF-8 text passes through.
        if (c >= 0x80 || Unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // '&' (0x26) becomes %26: the high nibble 2, then the low nibble 6.
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string MailAddress(std::string_view subject, std::string_view noteText,
                        std::string_view sentAt) {
    const std::string dashes(35, '-');
    std::string body(noteText);
    body += "\n\n\n" + dashes + "\nby Dorvel 傳送\n" + std::string(kMakerWebAddress) + "\n" +
            dashes + "\n" + std::string(sentAt);
    return "mailto:?att:filename=&subject=" + MailtoEncode(subject) + "&body=" + MailtoEncode(body);
}

}  // namespace planner
