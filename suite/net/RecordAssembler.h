#pragma once
// Records of the maker's services out of a TCP byte stream. The services
// send fixed or self-describing records with no length field of their own,
// and TCP may split one record over several reads or join several into one;
// the record set's framer tells from a record's first bytes how long it is.
// Shared by the message client and the update client.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace suite::net {

using Record = std::vector<uint8_t>;
using RecordView = std::span<const uint8_t>;

class RecordFramer {
public:
    virtual ~RecordFramer() = default;

    struct Frame {
        enum Kind {
            kSkip,      // unknown type byte: drop that one byte and look at the next
            kNeedMore,  // the length is not known from the bytes so far
            kRecord,    // a record of `length` bytes (perhaps more than have arrived)
        } kind;
        size_t length = 0;
    };
    // `head` holds at least the type byte. A length above kMaxRecord is
    // taken as kSkip.
    virtual Frame FrameAt(RecordView head) const = 0;

    // A reply received as one block and read the way the services' own
    // clients read it, from a buffer cleared before the read: the length of
    // the reply the whole `block` makes when FrameAt cannot yet tell where
    // it ends (an end marker missing), or nothing to wait for more bytes.
    // Only record types ended by a marker have one.
    virtual std::optional<size_t> LengthOfWholeBlock(RecordView /*block*/) const {
        return std::nullopt;
    }

    static constexpr size_t kMaxRecord = 64 * 1024;
};

class RecordAssembler {
public:
    explicit RecordAssembler(const RecordFramer& framer) : m_framer(framer) {}

    // Appends received bytes and hands every record now complete to
    // `record`, in order. Bytes of an unfinished record wait for the next call.
    void Feed(RecordView bytes, const std::function<void(RecordView)>& record);

    size_t PendingBytes() const { return m_buffer.size(); }

private:
    const RecordFramer& m_framer;
    std::vector<uint8_t> m_buffer;
};

}  // namespace suite::net
