/*
 * Writes a file durably on POSIX systems. The bytes go to a scratch file beside the target and are
 * fsynced, then the scratch file is renamed over the target. On any failure the scratch file is
 * unlinked and false is returned.
 */
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "platform/db/DurableFile.h"
#include "platform/db/FileOps.h"

namespace platform::db {

namespace {

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    // Owns the descriptor, so WriteAndFlush closes the file on every one of its return paths.
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

bool WriteAndFlush(const std::string& path, std::string_view bytes) {
    const Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) return false;
    while (!bytes.empty()) {
        const ssize_t written = write(file.Get(), bytes.data(), bytes.size());
        // An interrupted write is retried. A write of zero bytes counts as failure, so the loop
        // cannot spin forever.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    // The data must reach the disk before the rename, so the file under the target's name is
    // whole.
    return fsync(file.Get()) == 0;
}

}  // namespace

bool WriteFileDurably(std::string_view path, std::string_view bytes) {
    const std::string target(path);
    const std::string scratch = SiblingPath(path, kDurableScratchSuffix);
    if (!WriteAndFlush(scratch, bytes) || rename(scratch.c_str(), target.c_str()) != 0) {
        unlink(scratch.c_str());
        return false;
    }
    return true;
}

}  // namespace platform::db
