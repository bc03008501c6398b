#pragma once
// Helpers of the portable tests: the service's replies as records, the
// download files and the queue file in memory, and a channel that records
// what the reply handler asks of the client.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "updater/UpdateReplies.h"
#include "updater/UsageQueue.h"

namespace updater::testing {

// `text` as record bytes.
Record Bytes(std::string_view text);

// An offer "*" and a chunk "'" as a service sends them. `message` is code
// page 950 bytes; the offer ends with the message's zero.
Record OfferRecord(const VersionFields& build, int kind, std::string_view message);
Record ChunkRecord(const VersionFields& build, int status, std::string_view data);
// A chunk whose header states `statedLength` whatever the data.
Record ChunkRecordStating(const VersionFields& build, int status, int32_t statedLength,
                          std::string_view data);

inline const VersionFields kQuentaBuild{"OVSQU", "090723", "01", "b"};
inline const VersionFields kNewQuentaBuild{"OVSQU", "090801", "02", "b"};

class MemoryFiles final : public DownloadFiles {
public:
    std::optional<uint64_t> Size(const std::string& path) const override;
    bool Append(const std::string& path, RecordView bytes) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;

    std::map<std::string, std::string> files;
    bool failAppend = false;
    bool failRename = false;
};

class RecordingChannel final : public UpdateChannel {
public:
    struct ChunkRequest {
        VersionFields Offered;
        int32_t Offset;
        uint32_t TimeoutMs;
    };
    void RequestChunk(const VersionFields& offered, int32_t offset, uint32_t timeoutMs) override {
        requests.push_back({offered, offset, timeoutMs});
    }
    void SetReplyReceived() override { ++replyReceived; }

    std::vector<ChunkRequest> requests;
    int replyReceived = 0;
};

class MemoryQueueFile final : public UsageQueueFile {
public:
    bool Exists() const override { return exists; }
    std::vector<std::string> Sections() const override;
    std::optional<std::string> Read(std::string_view section, std::string_view key) const override;
    bool Write(std::string_view section, std::string_view key, std::string_view value) override;
    bool RemoveSection(std::string_view section) override;
    bool Remove() override;

    // Sections in the order they were first written.
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> sections;
    bool exists = false;
    bool failRemove = false;
};

}  // namespace updater::testing
