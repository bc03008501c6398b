// Arbitrary bytes as the values of an install list: a raw registry value,
// the same in the INI file's stream form, a count, a path to delete and a
// start-menu group. The contract: a value's text is the bytes before its
// zero within the limit; a stream value decodes only from pairs of hex
// digits and encodes back to them; a count is 0..kListCountLimit; a path
// allowed for removal is absolute, below its root, without wildcard or
// "." / ".." part and outside the protected folders; a group is plain names.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/fuzz/FuzzCheck.h"
#include "uninstaller/InstallListRules.h"

namespace {

using namespace uninstaller;

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool HasDotPart(std::string_view path) {
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find_first_of("\\/", start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part == "." || part == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string text = ListValueText(bytes);
    ORV_FUZZ_CHECK(text.size() <= kListValueLimit && text.find('\0') == std::string::npos);
    ORV_FUZZ_CHECK(bytes.substr(0, text.size()) == text);

    if (const auto decoded = DecodeStreamValue(bytes)) {
        ORV_FUZZ_CHECK(decoded->size() * 2 == size);
        ORV_FUZZ_CHECK(EncodeStreamValue(*decoded) == Upper(std::string(bytes)));
    }
    ORV_FUZZ_CHECK(DecodeStreamValue(EncodeStreamValue(bytes)) == std::string(bytes));

    if (const auto count = ParseListCount(text)) {
        ORV_FUZZ_CHECK(*count >= 0 && *count <= kListCountLimit);
        ORV_FUZZ_CHECK(!text.empty() && std::all_of(text.begin(), text.end(),
                                                    [](char c) { return c >= '0' && c <= '9'; }));
    }

    const ProtectedPaths folders{{"C:\\Program Files", "C:\\Windows\\System32"}, {"C:\\Windows"}};
    if (IsRemovableListPath(text, folders)) {
        const bool drive = text.size() > 3 && std::isalpha(static_cast<unsigned char>(text[0])) &&
                           text[1] == ':' && text[2] == '\\';
        // Network and device paths ("\\...") are never removable.
        ORV_FUZZ_CHECK(drive);
        ORV_FUZZ_CHECK(text.find_first_of("*?") == std::string::npos);
        ORV_FUZZ_CHECK(!HasDotPart(text));
        ORV_FUZZ_CHECK(!IsInsideFolder(text, "C:\\Windows"));
        ORV_FUZZ_CHECK(!SameFolder(text, "C:\\Program Files") &&
                       !SameFolder(text, "C:\\Windows\\System32"));
    }

    if (IsGroupPath(text)) {
        size_t start = 0;
        while (true) {
            const size_t end = text.find('\\', start);
            ORV_FUZZ_CHECK(IsPlainName(std::string_view(text).substr(start, end - start)));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    return 0;
}
