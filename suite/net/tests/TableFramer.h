#pragma once
// Record sets of the tests' own. TableFramer: each known type byte starts a
// record of a fixed length, any other byte is skipped.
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

// A framer for the assemblers' guards: "n" never knows its length, "0"
// states none, "L" states more than a record may hold, "z" is a 2-byte
// record; any other byte is skipped.
class StubbornFramer final : public RecordFramer {
public:
    Frame FrameAt(RecordView head) const override {
        switch (head[0]) {
            case 'n':
                return {Frame::kNeedMore};
            case '0':
                return {Frame::kRecord, 0};
            case 'L':
                return {Frame::kRecord, kMaxRecord + 1};
            case 'z':
                return {Frame::kRecord, 2};
        }
        return {Frame::kSkip};
    }
};

}  // namespace suite::net::testing
