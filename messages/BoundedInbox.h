#pragma once
// The replies a receiver thread hands to the window thread, with a bound:
// a service that sends replies faster than the window applies them (each
// may write the channel files) has the surplus dropped and counted, so the
// viewer's memory never grows with what a service chooses to send.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace messages {

// Room for every reply of one exchange many times over: a refresh has one
// request waiting at a time, a poll at most a table of pushed channels.
inline constexpr size_t kReplyInboxCapacity = 256;

template <typename Item>
class BoundedInbox {
public:
    explicit BoundedInbox(size_t capacity = kReplyInboxCapacity) : m_capacity(capacity) {}

    enum class Pushed { First, Queued, Dropped };
    // First: the inbox was empty (the window needs telling once); Queued:
    // it waits behind others already told; Dropped: the inbox was full.
    Pushed Push(Item item) {
        std::lock_guard hold(m_lock);
        if (m_items.size() >= m_capacity) {
            ++m_dropped;
            return Pushed::Dropped;
        }
        m_items.push_back(std::move(item));
        return m_items.size() == 1 ? Pushed::First : Pushed::Queued;
    }
    // The oldest item; nothing when empty.
    std::optional<Item> Pop() {
        std::lock_guard hold(m_lock);
        if (m_items.empty()) return std::nullopt;
        Item item = std::move(m_items.front());
        m_items.pop_front();
        return item;
    }
    // Items dropped since the inbox was made.
    uint64_t Dropped() const {
        std::lock_guard hold(m_lock);
        return m_dropped;
    }

private:
    const size_t m_capacity;
    mutable std::mutex m_lock;
    std::deque<Item> m_items;
    uint64_t m_dropped = 0;
};

}  // namespace messages
