/*
 * Writes and reads the fixed-width fields of service records. PutText, PutVersion and PutInteger
 * write into a Record already large enough to hold them, and SlotBytes, VersionAt and IntegerAt
 * read without bounds checks. The version slots sit at offsets 0, 6, 13 and 16 from the given
 * offset.
 */
#include "suite/net/RecordFields.h"

#include <algorithm>
#include <cstring>

#include "platform/text/Big5.h"
#include "suite/VersionInfo.h"

namespace suite::net {

VersionFields VersionFieldsOf(const suite::SYSTEM_VERSION_INFO& version) {
    return {version.ServiceId, version.BuildDate, version.BuildNumber, version.BuildTag};
}

void PutText(Record& record, size_t offset, size_t slot, std::string_view text) {
    // Cutting to slot - 1 bytes keeps the following zero inside the slot; for a slot of 6, at most
    // 5 text bytes are written.
    const std::string_view cut = platform::text::CutBig5(text, slot - 1);
    std::copy(cut.begin(), cut.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
    record[offset + cut.size()] = 0;
}

size_t PutVersion(Record& record, size_t offset, const VersionFields& version) {
    PutText(record, offset, 6, version.ServiceId);
    PutText(record, offset + 6, 7, version.BuildDate);
    PutText(record, offset + 13, 3, version.BuildNumber);
    PutText(record, offset + 16, 2, version.BuildTag);
    return offset + kVersionFieldsSize;
}

void PutInteger(Record& record, size_t offset, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    // Byte i holds bits 8i to 8i+7, so 0x01020304 is written as 04 03 02 01.
    for (size_t i = 0; i < 4; ++i) record[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

std::string_view SlotBytes(RecordView record, size_t offset, size_t slot) {
    const auto* begin = reinterpret_cast<const char*>(record.data() + offset);
    // strnlen stops at the first zero or after `slot` bytes, whichever comes first.
    return std::string_view(begin, strnlen(begin, slot));
}

VersionFields VersionAt(RecordView record, size_t offset) {
    // Each slot is read one byte short of its width (5, 6, 2, 1), which leaves out the
    // terminator's position.
    return {std::string(SlotBytes(record, offset, 5)),
            std::string(SlotBytes(record, offset + 6, 6)),
            std::string(SlotBytes(record, offset + 13, 2)),
            std::string(SlotBytes(record, offset + 16, 1))};
}

int32_t IntegerAt(RecordView record, size_t offset) {
    uint32_t value = 0;
    // The inverse of PutInteger: byte i is shifted back by 8i, and the result is read as signed.
    for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(record[offset + i]) << (8 * i);
    return static_cast<int32_t>(value);
}

}  // namespace suite::net
