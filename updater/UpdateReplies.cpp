/*
 * Applies the update service's replies to the shared UpdateState and to the one download in
 * progress, under m_lock, and calls the channel only after the lock is released. An offer opens
 * the download and asks for a chunk from the file's current size. Each further chunk asks for the
 * next one from the new size, and a last or abandoning chunk ends the wait.
 */
#include "updater/UpdateReplies.h"

#include <limits>

#include "updater/UpdateRules.h"

namespace updater {

namespace {

// Chunk requests carry the offset as a signed 32-bit integer.
std::optional<int32_t> ResumeOffset(std::optional<uint64_t> size) {
    // With no file yet the offset is 0, so the download starts from the beginning. A file above
    // 2147483647 bytes gives nothing, and no chunk is asked for.
    const uint64_t bytes = size.value_or(0);
    if (bytes > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(bytes);
}

}  // namespace

UpdateReplyHandler::UpdateReplyHandler(DownloadFiles& files, uint32_t chunkTimeoutMs)
    : m_files(files), m_chunkTimeoutMs(chunkTimeoutMs) {}

void UpdateReplyHandler::BeginQuery(const std::string& updateFolder) {
    std::lock_guard hold(m_lock);
    // NothingNew is cleared so that it holds only the answer to this query.
    m_state.UpdateFolder = WithFinalBackslash(updateFolder);
    m_state.NothingNew = false;
}

UpdateState UpdateReplyHandler::State() const {
    std::lock_guard hold(m_lock);
    return m_state;
}

void UpdateReplyHandler::HandleUpdateReply(RecordView record, UpdateChannel& channel) {
    if (record.empty()) return;
    switch (record[0]) {
        case kNoUpdateReply: {
            {
                std::lock_guard hold(m_lock);
                m_state.NothingNew = true;
            }
            channel.SetReplyReceived();
            break;
        }
        case kOfferReply:
            HandleOffer(record, channel);
            break;
        case kChunkReply:
            HandleChunk(record, channel);
            break;
        default:
            break;
    }
}

void UpdateReplyHandler::HandleOffer(RecordView record, UpdateChannel& channel) {
    const std::optional<UpdateOffer> offer = ParseOffer(record);
    if (!offer) return;
    const int kind = static_cast<int>(offer->Kind);
    const std::optional<std::string> name = DownloadName(offer->Build, kind);
    if (!name) return;
    std::optional<int32_t> offset;
    {
        std::lock_guard hold(m_lock);
        // An offer that arrives before any BeginQuery has no folder and is ignored; a later offer
        // replaces the download in progress.
        if (m_state.UpdateFolder.empty()) return;
        m_download = Download{offer->Build, m_state.UpdateFolder + kDownloadFolder + *name, kind};
        m_state.InstallerKind = kind;
        m_state.InstallerMessage = offer->Message;
        offset = ResumeOffset(m_files.Size(m_download->Path));
    }
    if (offset) channel.RequestChunk(offer->Build, *offset, m_chunkTimeoutMs);
}

void UpdateReplyHandler::HandleChunk(RecordView record, UpdateChannel& channel) {
    const std::optional<UpdateChunk> chunk = ParseChunk(record);
    if (!chunk) return;
    bool ended = false;
    std::optional<int32_t> next;
    {
        std::lock_guard hold(m_lock);
        // A chunk that arrives with no download open, or for a build other than the one offered,
        // is dropped.
        if (!m_download || chunk->Build != m_download->Build) return;
        const std::string path = m_download->Path;
        switch (chunk->Status) {
            case ChunkStatus::Abandon:
                m_files.Remove(path);
                m_download.reset();
                m_state.KeepChecking = false;
                ended = true;
                break;
            case ChunkStatus::Last: {
                // A failed write returns before any state changes and asks for nothing more, so
                // the wait runs out.
                if (!m_files.Append(path, chunk->Data)) return;
                // InstallerFileName with an empty name gives only the kind digit and ".exe",
                // appended to the path: "...OVTUPTMP\OVSQU09072301b" of kind 1 becomes
                // "...OVSQU09072301b1.exe".
                const std::string installer = path + InstallerFileName("", m_download->Kind);
                if (!m_files.Rename(path, installer)) return;
                m_state.InstallerPath = installer;
                m_state.InstallerKind = m_download->Kind;
                m_state.DownloadCompleted = true;
                m_state.KeepChecking = false;
                m_download.reset();
                ended = true;
                break;
            }
            case ChunkStatus::More:
                if (!m_files.Append(path, chunk->Data)) return;
                next = ResumeOffset(m_files.Size(path));
                break;
        }
    }
    if (ended) channel.SetReplyReceived();
    if (next) channel.RequestChunk(chunk->Build, *next, m_chunkTimeoutMs);
}

}  // namespace updater
