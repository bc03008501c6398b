// The inbox between the receiver thread and the window: bounded, in order,
// and telling the window once per batch.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>

#include "messages/BoundedInbox.h"

namespace messages {
namespace {

using Pushed = BoundedInbox<int>::Pushed;

TEST(BoundedInbox, DropsAndCountsWhatComesWhileItIsFull) {
    BoundedInbox<int> inbox(3);
    // Each step: push a value (>= 0) or pop (-1), and what it gives.
    const struct {
        int push;
        std::optional<Pushed> pushed;
        std::optional<int> popped;
        uint64_t dropped;
    } steps[] = {
        {-1, {}, std::nullopt, 0},   // empty
        {1, Pushed::First, {}, 0},   // the window is told
        {2, Pushed::Queued, {}, 0},  // it has been told already
        {3, Pushed::Queued, {}, 0},
        {4, Pushed::Dropped, {}, 1},  // full
        {5, Pushed::Dropped, {}, 2},
        {-1, {}, 1, 2},              // oldest first
        {6, Pushed::Queued, {}, 2},  // room again
        {-1, {}, 2, 2},
        {-1, {}, 3, 2},
        {-1, {}, 6, 2},
        {-1, {}, std::nullopt, 2},
        {7, Pushed::First, {}, 2},  // empty again: told again
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const auto& step = steps[i];
        if (step.push >= 0) {
            EXPECT_EQ(inbox.Push(step.push), step.pushed);
        } else {
            EXPECT_EQ(inbox.Pop(), step.popped);
        }
        EXPECT_EQ(inbox.Dropped(), step.dropped);
    }
}

}  // namespace
}  // namespace messages
