#pragma once
// Timing shared by the benchmarks that set our data-access layer beside the
// sqlite3 program on the same database file. Native builds only.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Median seconds per repetition of `script` (whole statements, each ended
// by ";") run `reps` times in one session of the sqlite3 program on `file`,
// less the session's own start (an empty script).
inline double TimeCli(const std::string& folder, const std::string& file, const std::string& script,
                      int reps, int runs) {
    const std::string scriptPath = folder + "/script.sql";
    const auto runScript = [&](int n) {
        std::ofstream out(scriptPath, std::ios::trunc);
        out << ".output /dev/null\n";
        for (int i = 0; i < n; ++i) out << script << "\n";
        out.close();
        const std::string command = "sqlite3 '" + file + "' < '" + scriptPath + "' > /dev/null";
        std::vector<double> times;
        for (int r = 0; r < runs; ++r) {
            const auto start = Clock::now();
            if (std::system(command.c_str()) != 0) std::fprintf(stderr, "sqlite3 failed\n");
            times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
        return Median(times);
    };
    const double base = runScript(0);
    return std::max(0.0, runScript(reps) - base) / reps;
}

}  // namespace bench
