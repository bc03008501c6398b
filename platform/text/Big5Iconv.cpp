// Code page 950 on the native build: iconv's CP950, corrected where glibc's
// table differs from the one Windows uses, so that both builds write and
// read the same bytes. The differences, found by comparing every code of
// both tables:
//  - Windows maps the user-defined areas 0x8140-0xA0FE and 0xFA40-0xFEFE to
//    the private-use code points U+E000-U+F6B0; glibc leaves them undefined.
//  - Windows writes U+2550, U+255E, U+2561 and U+256A as 0xF9F9, 0xF9E9,
//    0xF9EB and 0xF9EA; glibc picks their duplicates 0xA2A4-0xA2A7.
//  - Windows writes U+F8F8 as the single byte 0xFF (it never reads it back).
// The tests check both builds against one digest of the Windows table.
#include <array>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <stdexcept>

#include "platform/text/Big5Codec.h"

namespace platform::text::detail {

namespace {

struct UserDefinedArea {
    unsigned firstLead, lastLead;
    char32_t firstCodePoint;
};
constexpr std::array<UserDefinedArea, 3> kUserDefinedAreas{{
    {0xFA, 0xFE, 0xE000},
    {0x8E, 0xA0, 0xE311},
    {0x81, 0x8D, 0xEEB8},
}};
constexpr unsigned kTrailsPerLead = 157;  // 0x40-0x7E and 0xA1-0xFE

struct EncodeOverride {
    char32_t codePoint;
    uint16_t code;
};
constexpr std::array<EncodeOverride, 5> kEncodeOverrides{{
    {0x2550, 0xF9F9},
    {0x255E, 0xF9E9},
    {0x2561, 0xF9EB},
    {0x256A, 0xF9EA},
    {0xF8F8, 0x00FF},
}};

unsigned TrailIndex(unsigned trail) {
    return trail <= 0x7E ? trail - 0x40 : trail - 0xA1 + 63;
}

class Tables {
public:
    Tables() : m_decode(0x10000, 0), m_encode(0x10000, 0) {
        iconv_t cd = iconv_open("UTF-32LE", "CP950");
        if (cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv has no CP950 converter");
        for (unsigned c = 0; c < 0x80; ++c) m_decode[c] = c;
        for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
            const char single = static_cast<char>(lead);
            m_decode[lead] = ConvertUnit(cd, {&single, 1});
            if (lead < 0x81 || lead > 0xFE) continue;
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail > 0x7E && trail < 0xA1) continue;
                const char unit[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                m_decode[lead << 8 | trail] = ConvertUnit(cd, {unit, 2});
            }
        }
        iconv_close(cd);
        for (const UserDefinedArea& area : kUserDefinedAreas) {
            for (unsigned lead = area.firstLead; lead <= area.lastLead; ++lead) {
                for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                    if (trail > 0x7E && trail < 0xA1) continue;
                    m_decode[lead << 8 | trail] = area.firstCodePoint +
                                                  (lead - area.firstLead) * kTrailsPerLead +
                                                  TrailIndex(trail);
                }
            }
        }
        // The reverse table: the first code of a character wins, as in
        // glibc; then the corrections.
        for (unsigned code = 0xFFFF; code > 0; --code) {
            const char32_t c = m_decode[code];
            if (c != 0 && c < 0x10000 && (code < 0x100 || code >= 0x8140)) m_encode[c] = code;
        }
        EncodeWithIconv();
        for (const EncodeOverride& o : kEncodeOverrides) m_encode[o.codePoint] = o.code;
    }

    char32_t Decode(unsigned unit) const { return m_decode[unit]; }
    uint16_t Encode(char32_t c) const { return c < 0x10000 ? m_encode[c] : 0; }

private:
    static char32_t ConvertUnit(iconv_t cd, std::string_view unit) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char in[2];
        std::memcpy(in, unit.data(), unit.size());
        char* inPtr = in;
        size_t inLeft = unit.size();
        char out[16];
        char* outPtr = out;
        size_t outLeft = sizeof out;
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
            inLeft != 0 || sizeof out - outLeft != 4)
            return 0;
        uint32_t value;
        std::memcpy(&value, out, 4);
        return value;
    }

    // glibc's own choice for every character it can write (where a
    // character has two codes, the one glibc writes).
    void EncodeWithIconv() {
        iconv_t cd = iconv_open("CP950", "UTF-32LE");
        if (cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv has no CP950 converter");
        for (char32_t c = 0x80; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF) continue;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char in[4];
            const uint32_t value = c;
            std::memcpy(in, &value, 4);
            char* inPtr = in;
            size_t inLeft = 4;
            char out[8];
            char* outPtr = out;
            size_t outLeft = sizeof out;
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) continue;
            const size_t n = sizeof out - outLeft;
            const auto b0 = static_cast<unsigned char>(out[0]);
            const auto b1 = static_cast<unsigned char>(out[1]);
            if (n == 2) m_encode[c] = static_cast<uint16_t>(b0 << 8 | b1);
            if (n == 1) m_encode[c] = b0;
        }
        iconv_close(cd);
    }

    std::vector<char32_t> m_decode;  // unit (byte, or lead << 8 | trail) -> code point
    std::vector<uint16_t> m_encode;  // code point -> unit, 0 for none
};

const Tables& TheTables() {
    static const Tables tables;
    return tables;
}

}  // namespace

std::u32string DecodeBig5(std::string_view bytes) {
    const Tables& tables = TheTables();
    std::u32string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const size_t length = UnitLength(bytes);
        unsigned unit = static_cast<unsigned char>(bytes[0]);
        if (length == 2) unit = unit << 8 | static_cast<unsigned char>(bytes[1]);
        const char32_t c = tables.Decode(unit);
        out.push_back(c != 0 || unit == 0 ? c : kReplacement);
        bytes.remove_prefix(length);
    }
    return out;
}

std::string EncodeBig5(std::u32string_view text, std::vector<char32_t>& missing) {
    const Tables& tables = TheTables();
    std::string out;
    out.reserve(text.size() * 2);
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        const uint16_t code = tables.Encode(c);
        if (code == 0) {
            missing.push_back(c);
            out.push_back('?');
        } else if (code < 0x100) {
            out.push_back(static_cast<char>(code));
        } else {
            out.push_back(static_cast<char>(code >> 8));
            out.push_back(static_cast<char>(code & 0xFF));
        }
    }
    return out;
}

}  // namespace platform::text::detail
