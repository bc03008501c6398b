/*
 * Polls `done` on the calling thread, sleeping 50 ms between asks and asking once more after the
 * deadline.
 */
#include "platform/ui/testing/Wait.h"

#include <thread>

namespace platform::ui::testing {

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

}  // namespace platform::ui::testing
