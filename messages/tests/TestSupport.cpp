/*
 * Builds reply records with the exact offsets the parsers read. Each record starts zero-filled at
 * its fixed size, gets its type byte, and then has each field copied into its slot. Texts are cut
 * to the full slot width, so a text that long fills the slot with no zero, which the hostile tests
 * rely on; shorter texts end at the zeros already there.
 */
#include "messages/tests/TestSupport.h"

#include <algorithm>
#include <stdexcept>

#include "messages/QuentaRecords.h"
#include "platform/text/Big5.h"

namespace messages::testing {

namespace {

// No bounds check is made, so callers cut their bytes to keep the copy inside the record.
void Put(Record& record, size_t offset, std::string_view bytes) {
    std::copy(bytes.begin(), bytes.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace

std::string Big5(std::string_view utf8) {
    return platform::text::ToBig5(utf8).Bytes;
}

Record HelloReplyRecord(int serverCount,
                        const std::vector<std::pair<std::string, std::string>>& entries,
                        int32_t pollSeconds, int32_t highlightSeconds) {
    Record record(kHelloReplySize, 0);
    record[0] = kHelloReply;
    // The table holds 70 entries; further ones are dropped.
    for (size_t i = 0; i < entries.size() && i < 70; ++i) {
        Put(record, 1 + 10 * i, entries[i].first.substr(0, 7));
        Put(record, 8 + 10 * i, entries[i].second.substr(0, 3));
    }
    // Only the low byte of the count is kept, so 255 reaches the parser as 255.
    record[701] = static_cast<uint8_t>(serverCount);
    for (int i = 0; i < 4; ++i) {
        // Little-endian: 300 (0x012C) becomes 2C 01 00 00 at 704, and -1 becomes four FF bytes.
        record[704 + i] = static_cast<uint8_t>(static_cast<uint32_t>(pollSeconds) >> (8 * i));
        record[708 + i] = static_cast<uint8_t>(static_cast<uint32_t>(highlightSeconds) >> (8 * i));
    }
    return record;
}

Record ChannelReplyRecord(int index, int pushFlag, std::string_view stamp,
                          std::string_view revision, std::string_view title,
                          std::string_view heading, std::string_view content,
                          std::string_view link) {
    Record record(kChannelReplySize, 0);
    record[0] = kChannelReply;
    record[1] = static_cast<uint8_t>(index);
    record[2] = static_cast<uint8_t>(pushFlag);
    Put(record, 3, stamp.substr(0, 7));
    Put(record, 10, revision.substr(0, 3));
    Put(record, 13, title.substr(0, 31));
    Put(record, 44, heading.substr(0, 25));
    Put(record, 69, content.substr(0, 701));
    Put(record, 770, link.substr(0, 254));
    return record;
}

}  // namespace messages::testing
