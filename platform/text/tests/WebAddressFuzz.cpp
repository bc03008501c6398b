// Arbitrary bytes as an address from data (a channel's link, a link in a
// note). The contract of what SafeWebAddress lets reach the shell: a web
// or mail address (http, https or mailto, the scheme in any case) with a
// host where it needs one, valid UTF-8 without a control character, a
// backslash or an invisible mark, no space at either end; the text itself
// or "http://" + a "www." text; and accepted again as it is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fuzz/FuzzCheck.h"
#include "platform/text/Big5.h"
#include "platform/text/WebAddress.h"

namespace {

using namespace platform::text;

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return Lower(text.substr(0, prefix.size())) == prefix;
}

bool Shown(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool mark = (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
                      (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
    return !control && !mark && c != '\\';
}

bool Blank(char32_t c) {
    return c == ' ' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto address = SafeWebAddress(text);
    if (!address) return 0;

    // The text itself, or a "www." text made a web address.
    const bool www = StartsWith(text, "www.");
    ORV_FUZZ_CHECK(*address == (www ? "http://" + std::string(text) : std::string(text)));

    // Valid UTF-8 (it decodes and encodes back the same), every character
    // one a reader sees, no white space at either end.
    const std::u32string characters = DecodeUtf8(*address);
    std::string again;
    for (const char32_t c : characters) {
        ORV_FUZZ_CHECK(Shown(c));
        again += Utf8Of(c);
    }
    ORV_FUZZ_CHECK(again == *address);
    ORV_FUZZ_CHECK(!characters.empty() && !Blank(characters.front()) && !Blank(characters.back()));

    // Only web and mail addresses, with something after the scheme.
    if (StartsWith(*address, "mailto:")) {
        ORV_FUZZ_CHECK(address->size() > 7);
    } else {
        const size_t scheme = StartsWith(*address, "https://")  ? 8
                              : StartsWith(*address, "http://") ? 7
                                                                : 0;
        ORV_FUZZ_CHECK(scheme != 0);
        const std::string_view rest = std::string_view(*address).substr(scheme);
        ORV_FUZZ_CHECK(!rest.empty() && rest.find_first_of("/?#") != 0);
    }

    // What is opened is accepted again as it is.
    ORV_FUZZ_CHECK(SafeWebAddress(*address) == address);
    return 0;
}
