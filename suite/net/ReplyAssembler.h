#pragma once
// The replies of a service out of the blocks its TCP connection delivers.
// The services send each reply in one write and read it back as one block:
// a reply may be padded (to 1,024 bytes, or with whatever its buffer held),
// and nothing after its type's length belongs to another reply. So a block
// that starts a reply and holds its whole length is that reply, the rest of
// the block dropped; only a block shorter than its reply waits for the
// blocks that follow (TCP split it), and the block that completes it ends
// there too. A block whose first byte starts no reply is ignored whole.
#include <cstddef>
#include <functional>
#include <vector>

#include "suite/net/RecordAssembler.h"

namespace suite::net {

class ReplyAssembler {
public:
    explicit ReplyAssembler(const RecordFramer& framer) : m_framer(framer) {}

    // One received block; hands the reply it completes, if any, to `reply`.
    void Feed(RecordView block, const std::function<void(RecordView)>& reply);

    size_t PendingBytes() const { return m_pending.size(); }

private:
    const RecordFramer& m_framer;
    std::vector<uint8_t> m_pending;  // a reply's first blocks, waiting for the rest
};

}  // namespace suite::net
