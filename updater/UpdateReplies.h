#pragma once
// HandleUpdateReply: what the update service's replies do to the update
// state and to the download in "<UpdateFolder>OVTUPTMP\". It runs on the
// update client's receiver thread and asks for the next chunk from there;
// the window thread reads the state between its queries. The files and the
// client are interfaces, so the rules are tested without either.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "updater/UpdateRecords.h"

namespace updater {

// The update state the updater's main window owns.
struct UpdateState {
    std::string UpdateFolder;      // where the current program's download goes; ends with "\"
    std::string InstallerPath;     // the complete download, once there is one
    int InstallerKind = 0;         // 0 ask, 1 tell, 2 run
    std::string InstallerMessage;  // UTF-8
    bool KeepChecking = true;
    bool NothingNew = false;
    // A download was completed and renamed in this run: the installer step
    // follows the check.
    bool DownloadCompleted = false;
};

inline constexpr uint32_t kChunkTimeoutMs = 15000;

// The download files. Paths are full, with backslashes.
class DownloadFiles {
public:
    virtual ~DownloadFiles() = default;
    // The size of an existing file; nothing when there is none.
    virtual std::optional<uint64_t> Size(const std::string& path) const = 0;
    // Appends the bytes as they are, creating the file (and its folder).
    virtual bool Append(const std::string& path, RecordView bytes) = 0;
    // Renames, replacing a file of the new name.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual bool Remove(const std::string& path) = 0;
};

// What the handler asks of the update client.
class UpdateChannel {
public:
    virtual ~UpdateChannel() = default;
    // Sends "(" and restarts the running wait with `timeoutMs`.
    virtual void RequestChunk(const VersionFields& offered, int32_t offset, uint32_t timeoutMs) = 0;
    // Ends the running wait.
    virtual void SetReplyReceived() = 0;
};

class UpdateReplyHandler {
public:
    explicit UpdateReplyHandler(DownloadFiles& files, uint32_t chunkTimeoutMs = kChunkTimeoutMs);

    // One reply record:
    //  ")"  NothingNew, and the wait ends.
    //  "*"  an offer: the download of the offered build starts, or resumes
    //       from the size of its file; InstallerKind and InstallerMessage
    //       are the offer's. An offer whose fields would not make a file
    //       name of letters and digits, or whose kind is not 0..2, is ignored.
    //  "'"  a chunk of the offered build (any other is refused): its data is
    //       appended; status 1 renames the file to its installer name and
    //       ends the check, 2 deletes the file and ends the check, any other
    //       asks for the next chunk from the file's new size. A refused chunk
    //       writes nothing. When the file cannot be written or renamed
    //       nothing changes and no more chunks are asked for: the wait runs
    //       out and the partial file is resumed by a later run.
    void HandleUpdateReply(RecordView record, UpdateChannel& channel);

    // Window thread, before each query.
    void BeginQuery(const std::string& updateFolder);
    UpdateState State() const;

private:
    struct Download {
        VersionFields Build;
        std::string Path;  // "<UpdateFolder>OVTUPTMP\<name>"
        int Kind = 0;
    };
    void HandleOffer(RecordView record, UpdateChannel& channel);
    void HandleChunk(RecordView record, UpdateChannel& channel);

    DownloadFiles& m_files;  // not owned
    const uint32_t m_chunkTimeoutMs;
    mutable std::mutex m_lock;
    UpdateState m_state;
    std::optional<Download> m_download;  // the offer being downloaded
};

}  // namespace updater
