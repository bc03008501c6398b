/*
 * Appends each fed block to m_buffer, then walks it from `start` and asks the framer about each
 * position. Rejected bytes are skipped one at a time, complete records are delivered in order, and
 * the walk stops at the first record not yet complete. Consumed bytes are erased once at the end,
 * and the views handed to `record` point into m_buffer.
 */
#include "suite/net/RecordAssembler.h"

namespace suite::net {

void RecordAssembler::Feed(RecordView bytes, const std::function<void(RecordView)>& record) {
    m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
    size_t start = 0;
    while (start < m_buffer.size()) {
        const RecordView head(m_buffer.data() + start, m_buffer.size() - start);
        RecordFramer::Frame frame = m_framer.FrameAt(head);
        if (frame.kind == RecordFramer::Frame::kRecord &&
            (frame.length == 0 || frame.length > RecordFramer::kMaxRecord))
            frame.kind = RecordFramer::Frame::kSkip;
        if (frame.kind == RecordFramer::Frame::kSkip) {
            ++start;
            continue;
        }
        if (frame.kind == RecordFramer::Frame::kNeedMore) {
            // A framer that never decides would hold the stream forever.
            if (head.size() >= RecordFramer::kMaxRecord) {
                ++start;
                continue;
            }
            break;
        }
        // When a record is longer than the bytes that have arrived, it and everything after it
        // stay buffered for the next Feed.
        if (head.size() < frame.length) break;
        record(head.first(frame.length));
        start += frame.length;
    }
    // Only the consumed prefix is erased, so the unfinished record now begins at index 0.
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(start));
}

}  // namespace suite::net
