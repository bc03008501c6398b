#include "suite/net/ReplyAssembler.h"

#include <algorithm>

namespace suite::net {

void ReplyAssembler::Feed(RecordView block, const std::function<void(RecordView)>& reply) {
    if (block.empty()) return;
    RecordView head = block;
    if (!m_pending.empty()) {
        m_pending.insert(m_pending.end(), block.begin(), block.end());
        head = m_pending;
    }
    const RecordFramer::Frame frame = m_framer.FrameAt(head);
    const bool impossible = frame.kind == RecordFramer::Frame::kRecord &&
                            (frame.length == 0 || frame.length > RecordFramer::kMaxRecord);
    if (frame.kind == RecordFramer::Frame::kSkip || impossible) {
        m_pending.clear();
        return;
    }
    if (frame.kind == RecordFramer::Frame::kRecord && head.size() >= frame.length) {
        // The pending bytes leave the assembler before the handler runs
        // (swapping keeps `head` pointing at them).
        std::vector<uint8_t> done;
        done.swap(m_pending);
        reply(head.first(frame.length));
        return;
    }
    if (frame.kind == RecordFramer::Frame::kNeedMore) {
        if (const auto whole = m_framer.LengthOfWholeBlock(head)) {
            std::vector<uint8_t> done;
            done.swap(m_pending);
            reply(head.first(std::min(*whole, head.size())));
            return;
        }
    }
    // Too short yet. A framer that never decides cannot hold the connection:
    // past a record's greatest size the bytes are dropped.
    if (head.size() >= RecordFramer::kMaxRecord) {
        m_pending.clear();
        return;
    }
    if (m_pending.empty()) m_pending.assign(block.begin(), block.end());
}

}  // namespace suite::net
