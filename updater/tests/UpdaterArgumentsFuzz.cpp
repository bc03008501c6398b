// Arbitrary bytes as the updater's command line, split as its wWinMain
// splits it. The contract: the caller's names are the first two arguments;
// the groups are exactly the complete groups of five after them, field for
// field, each folder the argument with at most one final backslash added;
// and queueing the groups' runs gives one entry per ServiceId holding as
// many runs as groups named it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/fuzz/FuzzCheck.h"
#include "suite/CommandLine.h"
#include "updater/UpdateRules.h"
#include "updater/UsageQueue.h"
#include "updater/tests/CoreSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace updater;
    std::vector<std::string> arguments =
        suite::SplitCommandLine({reinterpret_cast<const char*>(data), size});
    if (!arguments.empty()) arguments.erase(arguments.begin());
    const UpdaterArguments parsed = ParseUpdaterArguments(arguments);

    const size_t count = arguments.size();
    ORV_FUZZ_CHECK(parsed.Count == count);
    ORV_FUZZ_CHECK(parsed.CallerDisplayName == (count > 0 ? arguments[0] : ""));
    ORV_FUZZ_CHECK(parsed.CallerProgramName == (count > 1 ? arguments[1] : ""));
    ORV_FUZZ_CHECK(parsed.Groups.size() == (count > 2 ? (count - 2) / 5 : 0));
    size_t at = 2;
    for (const ProgramGroup& group : parsed.Groups) {
        ORV_FUZZ_CHECK(group.Version == (VersionFields{arguments[at], arguments[at + 1],
                                                       arguments[at + 2], arguments[at + 3]}));
        const std::string& folder = arguments[at + 4];
        ORV_FUZZ_CHECK(group.Folder == folder || group.Folder == folder + "\\");
        if (!group.Folder.empty())
            ORV_FUZZ_CHECK(group.Folder.back() == '\\' || group.Folder.back() == '/');
        at += 5;
    }

    // The runs of this start, queued for a later report.
    testing::MemoryQueueFile queue;
    QueueUsage(queue, parsed.Groups);
    std::map<std::string, int> runs;
    for (const ProgramGroup& group : parsed.Groups)
        if (!group.Version.ServiceId.empty()) ++runs[group.Version.ServiceId];
    const std::vector<QueuedUsage> queued = ReadUsageQueue(queue);
    ORV_FUZZ_CHECK(queued.size() == runs.size());
    for (const QueuedUsage& entry : queued) {
        ORV_FUZZ_CHECK(runs.count(entry.Section) == 1);
        ORV_FUZZ_CHECK(entry.Runs == runs[entry.Section]);
    }
    return 0;
}
