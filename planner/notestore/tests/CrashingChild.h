#pragma once
// Runs a piece of work in a child process that dies part-way, as a program
// does when it is killed or the machine stops: either just before its N-th
// change to a file through SQLite (a write, truncation, sync or deletion:
// a counting wrapper around SQLite's file layer, installed in the child
// only), or when the parent kills it with SIGKILL after a delay. POSIX only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace notestore::testing {

enum class ChildEnd {
    Completed,  // the work returned
    Killed,     // it died at the chosen point
    Failed,     // it raised, or ended in another way
};

struct ChildRun {
    ChildEnd End = ChildEnd::Failed;
    int64_t FileChanges = 0;  // counted changes (known when the work completed)
    std::chrono::microseconds Duration{0};
};

// With dieAtChange > 0 the child ends just before that change; with
// killAfter, the parent sends SIGKILL once that time has passed since the
// start. Neither: the work runs to its end (a calibration run).
ChildRun RunInChild(const std::function<void()>& work, int64_t dieAtChange = 0,
                    std::optional<std::chrono::microseconds> killAfter = std::nullopt);

}  // namespace notestore::testing
