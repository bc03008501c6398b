// Arbitrary bytes through the code page 950 codec, both ways. The contract:
// decoding gives valid UTF-8 and is stable through a re-encoding; encoding
// valid UTF-8 that code page 950 holds decodes back to the same text; a
// cut is the longest start of at most its size that ends on a character.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fuzz/FuzzCheck.h"
#include "platform/text/Big5.h"

namespace {

using namespace platform::text;

std::string Reencoded(std::string_view utf8) {
    std::string out;
    for (char32_t c : DecodeUtf8(utf8)) out += Utf8Of(c);
    return out;
}

bool IsLead(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}
bool IsTrail(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFE);
}

// Where the characters of `big5` end, as CutBig5 counts them.
bool EndsOnCharacter(std::string_view big5, size_t end) {
    size_t i = 0;
    while (i < end) {
        const bool pair = IsLead(static_cast<unsigned char>(big5[i])) && i + 1 < big5.size() &&
                          IsTrail(static_cast<unsigned char>(big5[i + 1]));
        i += pair ? 2 : 1;
    }
    return i == end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string decoded = FromBig5(bytes);
    ORV_FUZZ_CHECK(Reencoded(decoded) == decoded);
    ORV_FUZZ_CHECK(decoded.size() <= 3 * size);
    const Big5Text again = ToBig5(decoded);
    if (again.Complete()) ORV_FUZZ_CHECK(FromBig5(again.Bytes) == decoded);

    // The bytes as UTF-8 text to encode.
    const std::string text = Reencoded(bytes);
    const Big5Text encoded = ToBig5(text);
    if (encoded.Complete()) {
        ORV_FUZZ_CHECK(FromBig5(encoded.Bytes) == text);
    } else {
        for (char32_t missing : encoded.Missing)
            ORV_FUZZ_CHECK(text.find(Utf8Of(missing)) != std::string::npos);
    }

    const size_t limit = size == 0 ? 0 : data[0] % (size + 1);
    const std::string_view cut = CutBig5(bytes, limit);
    ORV_FUZZ_CHECK(cut.size() <= limit && cut.data() == bytes.data());
    ORV_FUZZ_CHECK(cut.size() + 1 >= limit);
    ORV_FUZZ_CHECK(EndsOnCharacter(bytes, cut.size()));
    return 0;
}
