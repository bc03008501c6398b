#pragma once
// The updater's files on Windows: the downloads in "OVTUPTMP\" and the
// offline queue "UpdateTools.ini".
#include <string>

#include "platform/win/IniFile.h"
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

// "UpdateTools.ini" on disk: a UsageQueueFile over the suite's INI file
// class, which flushes the system's cached copy after every change, so the
// runs queued after the file was deleted start a new file.
class WinUsageQueueFile final : public UsageQueueFile {
public:
    explicit WinUsageQueueFile(std::string path) : m_file(std::move(path)) {}
    bool Exists() const override { return m_file.Exists(); }
    std::vector<std::string> Sections() const override { return m_file.Sections(); }
    std::optional<std::string> Read(std::string_view section, std::string_view key) const override {
        return m_file.Read(section, key);
    }
    bool Write(std::string_view section, std::string_view key, std::string_view value) override {
        return m_file.Write(section, key, value);
    }
    bool RemoveSection(std::string_view section) override { return m_file.RemoveSection(section); }
    bool Remove() override { return m_file.Remove(); }

private:
    platform::win::IniFile m_file;
};

}  // namespace updater
