/*
 * Keeps per-program run counts in the queue file and drains them through any sender. QueueUsage
 * writes each group's version under its ServiceId section and raises its "D" count; ReadUsageQueue
 * turns sections with a positive count back into entries; FlushUsageQueue hands each entry to the
 * sender, drops every sent section at once and deletes the file only when no send failed. All
 * three work only through UsageQueueFile, so the same logic runs over the disk file and over a
 * file in memory.
 */
#include "updater/UsageQueue.h"

#include <charconv>
#include <limits>

namespace updater {

namespace {

// The key letters are the file's format: QueueUsage writes and ReadUsageQueue reads the same four.
constexpr char kKeyBuildDate[] = "A";
constexpr char kKeyBuildNumber[] = "B";
constexpr char kKeyBuildTag[] = "C";
constexpr char kKeyRuns[] = "D";
// Counted in UTF-8 characters, not bytes, by FirstCharacters.
constexpr size_t kServiceIdLength = 5;

// A decimal integer with an optional sign, blanks around it allowed.
std::optional<int32_t> ParseRuns(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // The plus sign is dropped here because std::from_chars accepts only a minus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text fails here; trailing text such as "3x" fails the end check, and a value beyond
    // int32_t gives an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The first `count` characters of UTF-8 text.
std::string FirstCharacters(std::string_view utf8, size_t count) {
    size_t end = 0;
    // Each step passes one lead byte and then its continuation bytes (10xxxxxx), so a character is
    // never split: for "éab" and a count of 2, "é" takes bytes 0 and 1, "a" ends at byte 3.
    for (size_t characters = 0; end < utf8.size() && characters < count; ++characters) {
        ++end;
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(utf8.substr(0, end));
}

}  // namespace

void QueueUsage(UsageQueueFile& file, const std::vector<ProgramGroup>& groups) {
    for (const ProgramGroup& group : groups) {
        const std::string& section = group.Version.ServiceId;
        if (section.empty()) continue;
        file.Write(section, kKeyBuildDate, group.Version.BuildDate);
        file.Write(section, kKeyBuildNumber, group.Version.BuildNumber);
        file.Write(section, kKeyBuildTag, group.Version.BuildTag);
        // A missing or unreadable "D" counts as 0, and a negative one is reset to 0 next.
        int32_t runs = ParseRuns(file.Read(section, kKeyRuns).value_or("")).value_or(0);
        if (runs < 0) runs = 0;
        // The count stays at the int32_t maximum instead of wrapping to a negative number.
        if (runs < std::numeric_limits<int32_t>::max()) ++runs;
        file.Write(section, kKeyRuns, std::to_string(runs));
    }
}

std::vector<QueuedUsage> ReadUsageQueue(const UsageQueueFile& file) {
    std::vector<QueuedUsage> entries;
    for (const std::string& section : file.Sections()) {
        const std::optional<int32_t> runs = ParseRuns(file.Read(section, kKeyRuns).value_or(""));
        // Skipped sections are not sent, yet they do not count as failed sends, so they do not
        // keep the file from being deleted.
        if (!runs || *runs <= 0) continue;
        QueuedUsage entry;
        entry.Section = section;
        // Missing keys read as empty strings.
        entry.Version = {FirstCharacters(section, kServiceIdLength),
                         file.Read(section, kKeyBuildDate).value_or(""),
                         file.Read(section, kKeyBuildNumber).value_or(""),
                         file.Read(section, kKeyBuildTag).value_or("")};
        entry.Runs = *runs;
        entries.push_back(std::move(entry));
    }
    return entries;
}

void FlushUsageQueue(UsageQueueFile& file, const std::function<bool(const QueuedUsage&)>& send) {
    if (!file.Exists()) return;
    // A file with no entry to report still counts as all sent and is deleted.
    bool allSent = true;
    for (const QueuedUsage& entry : ReadUsageQueue(file)) {
        if (send(entry)) {
            file.RemoveSection(entry.Section);
        } else {
            allSent = false;
        }
    }
    if (allSent) file.Remove();
}

}  // namespace updater
