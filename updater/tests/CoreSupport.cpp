/*
 * Builds the service's reply records byte by byte and keeps the download files and the queue file
 * in memory for the tests. An offer and a chunk share their start: the type byte at 0, the version
 * from byte 1, a kind or status byte at 19. A chunk adds its stated length at 20 and its data from
 * kChunkHeaderSize; an offer adds its message from kOfferMessageOffset. MemoryFiles keeps file
 * contents in a map, with switches that make appends or renames fail; MemoryQueueFile keeps its
 * sections in first-written order, with a switch that makes Remove fail.
 */
#include "updater/tests/CoreSupport.h"

#include <algorithm>

namespace updater::testing {

Record Bytes(std::string_view text) {
    return Record(text.begin(), text.end());
}

Record OfferRecord(const VersionFields& build, int kind, std::string_view message) {
    // The record starts zero-filled, so the byte after the message is its ending zero and every
    // header byte not set stays zero.
    Record record(kOfferMessageOffset + message.size() + 1, 0);
    record[0] = kOfferReply;
    suite::net::PutVersion(record, 1, build);
    // Only the low byte of `kind` is kept.
    record[19] = static_cast<uint8_t>(kind);
    std::copy(message.begin(), message.end(), record.begin() + kOfferMessageOffset);
    return record;
}

Record ChunkRecordStating(const VersionFields& build, int status, int32_t statedLength,
                          std::string_view data) {
    Record record(kChunkHeaderSize + data.size(), 0);
    record[0] = kChunkReply;
    suite::net::PutVersion(record, 1, build);
    record[19] = static_cast<uint8_t>(status);
    suite::net::PutInteger(record, 20, statedLength);
    std::copy(data.begin(), data.end(), record.begin() + kChunkHeaderSize);
    return record;
}

Record ChunkRecord(const VersionFields& build, int status, std::string_view data) {
    // The stated length is the true one; ChunkRecordStating lets a test state another.
    return ChunkRecordStating(build, status, static_cast<int32_t>(data.size()), data);
}

std::optional<uint64_t> MemoryFiles::Size(const std::string& path) const {
    const auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return found->second.size();
}

bool MemoryFiles::Append(const std::string& path, RecordView bytes) {
    if (failAppend) return false;
    // Appending to a path not yet in the map creates it, as OPEN_ALWAYS does on disk.
    files[path].append(bytes.begin(), bytes.end());
    return true;
}

bool MemoryFiles::Rename(const std::string& from, const std::string& to) {
    const auto found = files.find(from);
    // A failed rename leaves both names as they were.
    if (failRename || found == files.end()) return false;
    files[to] = found->second;
    files.erase(from);
    return true;
}

bool MemoryFiles::Remove(const std::string& path) {
    return files.erase(path) > 0;
}

std::vector<std::string> MemoryQueueFile::Sections() const {
    std::vector<std::string> names;
    for (const auto& section : sections) names.push_back(section.first);
    return names;
}

std::optional<std::string> MemoryQueueFile::Read(std::string_view section,
                                                 std::string_view key) const {
    for (const auto& [name, values] : sections) {
        if (name != section) continue;
        const auto found = values.find(std::string(key));
        if (found != values.end()) return found->second;
    }
    return std::nullopt;
}

bool MemoryQueueFile::Write(std::string_view section, std::string_view key,
                            std::string_view value) {
    // Any write makes the file exist, as the first key written creates a profile file.
    exists = true;
    auto found = std::find_if(sections.begin(), sections.end(),
                              [&](const auto& entry) { return entry.first == section; });
    // A new section goes to the end, which keeps the first-write order Sections reports.
    if (found == sections.end())
        found = sections.insert(sections.end(), {std::string(section), {}});
    found->second[std::string(key)] = std::string(value);
    return true;
}

bool MemoryQueueFile::RemoveSection(std::string_view section) {
    std::erase_if(sections, [&](const auto& entry) { return entry.first == section; });
    return true;
}

bool MemoryQueueFile::Remove() {
    // With failRemove the sections and `exists` stay unchanged, like a file that cannot be
    // deleted.
    if (failRemove) return false;
    sections.clear();
    exists = false;
    return true;
}

}  // namespace updater::testing
