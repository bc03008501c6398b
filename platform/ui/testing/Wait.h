#pragma once
// Waiting for another process: a program started by a test shows its
// windows, writes its files and ends in its own time.
#include <chrono>
#include <functional>

namespace platform::ui::testing {

// Asks `done` every 50 ms until it answers true or `limit` has passed, and
// once more at the end, so a condition met during the last sleep counts.
// Handles no messages of this thread: a test that must keep its own windows
// answering pumps them inside `done` (or uses GuiTest::PumpUntil).
bool WaitFor(const std::function<bool()>& done,
             std::chrono::milliseconds limit = std::chrono::seconds(20));

}  // namespace platform::ui::testing
