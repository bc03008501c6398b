// Code page 950 through the system's own tables (Windows builds only).
#include <windows.h>

#include <climits>

#include "platform/text/Big5Codec.h"

namespace platform::text::detail {

namespace {

constexpr UINT kCodePage = 950;

// One unit of code page 950, or 0 when the system does not define it.
char32_t DecodeUnit(std::string_view unit) {
    // There are two UTF-16 slots, and any result other than exactly one unit counts as undefined.
    // MB_ERR_INVALID_CHARS makes the call return 0 for an undefined unit.
    wchar_t wide[2];
    const int n = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, unit.data(),
                                      static_cast<int>(unit.size()), wide, 2);
    return n == 1 ? static_cast<char32_t>(wide[0]) : 0;
}

// Whole-string conversion; false when any character has no code, so the
// caller can look for those one by one.
bool EncodeWhole(const std::wstring& wide, std::string& out) {
    // This keeps both the input length and the doubled output size within the int that the API
    // takes.
    if (wide.size() > INT_MAX / 2) return false;
    const int length = static_cast<int>(wide.size());
    // The buffer allows two bytes for each UTF-16 unit, the size of a lead/trail pair.
    out.resize(wide.size() * 2);
    BOOL usedDefault = FALSE;
    const int n =
        WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), length, out.data(),
                            static_cast<int>(out.size()), nullptr, &usedDefault);
    // usedDefault reports that some character was replaced by the default character, and
    // WC_NO_BEST_FIT_CHARS keeps lookalike substitutions from hiding such characters.
    if (n <= 0 || usedDefault) return false;
    out.resize(static_cast<size_t>(n));
    return true;
}

}  // namespace

std::u32string DecodeBig5(std::string_view bytes) {
    std::u32string out;
    if (bytes.size() <= INT_MAX) {
        const int length = static_cast<int>(bytes.size());
        // This is the sizing call. MB_ERR_INVALID_CHARS makes one undefined unit fail the whole
        // string, which sends it to the unit-by-unit loop below.
        const int needed =
            MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
        if (needed > 0) {
            std::wstring wide(static_cast<size_t>(needed), L'\0');
            MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), length, wide.data(),
                                needed);
            out.assign(wide.begin(), wide.end());
            return out;
        }
    }
    // Some unit is undefined: go unit by unit.
    while (!bytes.empty()) {
        const size_t length = UnitLength(bytes);
        const char32_t c = DecodeUnit(bytes.substr(0, length));
        out.push_back(c ? c : kReplacement);
        bytes.remove_prefix(length);
    }
    return out;
}

std::string EncodeBig5(std::u32string_view text, std::vector<char32_t>& missing) {
    std::string out;
    bool allBasic = true;
    std::wstring wide;
    wide.reserve(text.size());
    for (char32_t c : text) {
        // A wchar_t holds one UTF-16 unit, so the cast would truncate a code point above 0xFFFF;
        // text with such a code point skips the whole-string path.
        if (c > 0xFFFF) allBasic = false;
        wide.push_back(static_cast<wchar_t>(c));
    }
    if (allBasic && EncodeWhole(wide, out)) return out;

    // This drops whatever the failed whole-string attempt left in out.
    out.clear();
    for (char32_t c : text) {
        char bytes[4];
        BOOL usedDefault = FALSE;
        const wchar_t w = static_cast<wchar_t>(c);
        const int n = c > 0xFFFF ? 0
                                 : WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, &w, 1,
                                                       bytes, sizeof bytes, nullptr, &usedDefault);
        // Every failing character is appended, duplicates included, and ToBig5 removes the
        // duplicates.
        if (n <= 0 || usedDefault) {
            missing.push_back(c);
            out.push_back('?');
        } else {
            out.append(bytes, static_cast<size_t>(n));
        }
    }
    return out;
}

}  // namespace platform::text::detail
