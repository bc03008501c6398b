#pragma once
// Fields of the maker's service records, shared by the message records and
// the update and usage records. A text field is its code page 950 bytes and
// a zero inside a slot of fixed width (bytes after the zero are not
// significant; we send zeros); integers are 32-bit little-endian.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "suite/net/RecordAssembler.h"

namespace suite {
struct SYSTEM_VERSION_INFO;
}

namespace suite::net {

// The four version fields a program states to a service: "OVSQU",
// "090723", "01", "b" for the viewer.
struct VersionFields {
    std::string ServiceId;    // 5 characters
    std::string BuildDate;    // 6
    std::string BuildNumber;  // 2
    std::string BuildTag;     // 1

    // The four joined ("OVSQU09072301b").
    std::string Joined() const { return ServiceId + BuildDate + BuildNumber + BuildTag; }
    bool operator==(const VersionFields&) const = default;
};
VersionFields VersionFieldsOf(const suite::SYSTEM_VERSION_INFO& version);

// Slots of the version fields, each with its zero: 6, 7, 3 and 2 bytes, 18 in all.
inline constexpr size_t kVersionFieldsSize = 18;

// Writes `text` (code page 950 bytes) cut to `slot` - 1 bytes on a character
// boundary, and its zero, at `offset`.
void PutText(Record& record, size_t offset, size_t slot, std::string_view text);
// The version fields at `offset`; returns the offset just after them.
size_t PutVersion(Record& record, size_t offset, const VersionFields& version);
void PutInteger(Record& record, size_t offset, int32_t value);

// The bytes of a slot up to its first zero, or the whole slot.
std::string_view SlotBytes(RecordView record, size_t offset, size_t slot);
// The version fields at `offset` as bytes, never converted.
VersionFields VersionAt(RecordView record, size_t offset);
int32_t IntegerAt(RecordView record, size_t offset);

}  // namespace suite::net
