/*
 * Fills a version record from separate texts or from a ProgramIdentity. The three names are stored
 * as strings, and the four fixed texts go through CopyFixed, which cuts and zero-fills each char
 * array.
 */
#include "suite/VersionInfo.h"

#include <cstring>

namespace suite {

namespace {

// Copies at most N-1 bytes and a terminating zero. A cut never splits a
// UTF-8 sequence, so the field always holds valid text.
template <size_t N>
void CopyFixed(char (&field)[N], std::string_view text) {
    // The cap keeps room for the zero: a 7-byte text copied into ServiceId (N = 6) keeps 5 bytes.
    size_t length = text.size() < N - 1 ? text.size() : N - 1;
    if (length < text.size()) {
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    }
    std::memcpy(field, text.data(), length);
    // This zeroes everything from the cut to the end, so the terminator and any unused bytes are
    // zero.
    std::memset(field + length, 0, N - length);
}

}  // namespace

void FillVersionInfo(SYSTEM_VERSION_INFO& record, std::string_view displayName,
                     std::string_view programName, std::string_view buildTag,
                     std::string_view buildNumber, std::string_view buildDate,
                     std::string_view serviceId, std::string_view productCode) {
    record.DisplayName = displayName;
    record.ProgramName = programName;
    record.ProductCode = productCode;
    CopyFixed(record.ServiceId, serviceId);
    CopyFixed(record.BuildDate, buildDate);
    CopyFixed(record.BuildNumber, buildNumber);
    CopyFixed(record.BuildTag, buildTag);
}

void FillVersionInfo(SYSTEM_VERSION_INFO& record, const ProgramIdentity& identity) {
    FillVersionInfo(record, identity.displayName, identity.programName, identity.buildTag,
                    identity.buildNumber, identity.buildDate, identity.serviceId,
                    identity.productCode);
}

}  // namespace suite
