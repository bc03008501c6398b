#pragma once
// The offline queue "UpdateTools.ini" beside the updater: the runs of each
// program that could not be reported, one section per ServiceId with the
// keys "A" BuildDate, "B" BuildNumber, "C" BuildTag and "D" the number of
// runs not yet reported.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "updater/UpdateRules.h"

namespace updater {

inline constexpr char kUsageQueueFileName[] = "UpdateTools.ini";

// The queue file. Windows keeps it with the profile functions.
class UsageQueueFile {
public:
    virtual ~UsageQueueFile() = default;
    virtual bool Exists() const = 0;
    // The sections in the order of the file.
    virtual std::vector<std::string> Sections() const = 0;
    // Nothing when the section or key is missing.
    virtual std::optional<std::string> Read(std::string_view section,
                                            std::string_view key) const = 0;
    virtual bool Write(std::string_view section, std::string_view key, std::string_view value) = 0;
    virtual bool RemoveSection(std::string_view section) = 0;
    virtual bool Remove() = 0;
};

// One queued entry: the program's version, its ServiceId cut to 5
// characters as it goes back to the service, and the runs to report.
struct QueuedUsage {
    std::string Section;  // as in the file
    VersionFields Version;
    int32_t Runs = 0;
    bool operator==(const QueuedUsage&) const = default;
};

// Adds one run of every group: "A", "B", "C" from the group, "D" one more
// than before (0 when absent or unreadable). A group without a ServiceId
// has no section and is left out. Write failures are not reported.
void QueueUsage(UsageQueueFile& file, const std::vector<ProgramGroup>& groups);

// The entries of the file in order. A section whose "D" is not a positive
// integer has nothing to report and is left out.
std::vector<QueuedUsage> ReadUsageQueue(const UsageQueueFile& file);

// Sends every queued entry through `send` (false when the report could not
// go out) and then deletes the file. An entry that could not be sent stays
// queued; the sent ones leave the file, so a file that cannot be deleted
// does not report them twice.
void FlushUsageQueue(UsageQueueFile& file, const std::function<bool(const QueuedUsage&)>& send);

}  // namespace updater
