#pragma once
// The updater's files on Windows: the downloads in "OVTUPTMP\" and the
// offline queue "UpdateTools.ini".
#include <string>

#include "updater/UpdateReplies.h"
#include "updater/UsageQueue.h"

namespace updater {

class WinDownloadFiles final : public DownloadFiles {
public:
    std::optional<uint64_t> Size(const std::string& path) const override;
    // Opens the file for appending only while it writes, shared for reading
    // only: two updaters can never append to one download at once.
    bool Append(const std::string& path, RecordView bytes) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
};

// "UpdateTools.ini" through the system's profile functions.
class WinUsageQueueFile final : public UsageQueueFile {
public:
    explicit WinUsageQueueFile(std::string path) : m_path(std::move(path)) {}
    bool Exists() const override;
    std::vector<std::string> Sections() const override;
    std::optional<std::string> Read(std::string_view section, std::string_view key) const override;
    bool Write(std::string_view section, std::string_view key, std::string_view value) override;
    bool RemoveSection(std::string_view section) override;
    bool Remove() override;

private:
    std::string m_path;
};

}  // namespace updater
