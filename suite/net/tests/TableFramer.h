#pragma once
// A record set of the tests' own: each known type byte starts a record of
// a fixed length, any other byte is skipped.
#include <initializer_list>
#include <map>
#include <utility>

#include "suite/net/RecordAssembler.h"

namespace suite::net::testing {

class TableFramer final : public RecordFramer {
public:
    TableFramer(std::initializer_list<std::pair<const uint8_t, size_t>> lengths)
        : m_lengths(lengths) {}

    Frame FrameAt(RecordView head) const override {
        const auto found = m_lengths.find(head[0]);
        if (found == m_lengths.end()) return {Frame::kSkip};
        return {Frame::kRecord, found->second};
    }

private:
    std::map<uint8_t, size_t> m_lengths;
};

}  // namespace suite::net::testing
