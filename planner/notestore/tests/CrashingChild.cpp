/*
 * Runs work in a forked child whose default SQLite VFS is wrapped so that file writes, truncates,
 * syncs and deletes are counted, and the child can _exit at a chosen count. The parent can also
 * SIGKILL the child after a delay, then reaps it and reads its count through a pipe. A complete
 * run's FileChanges sizes the kill point of a later run, as BackupCopyTest halves it. The counters
 * are globals set only in the child, after fork.
 */
#include "planner/notestore/tests/CrashingChild.h"

#include <sqlite3.h>

#include <cstring>
#include <signal.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace notestore::testing {

namespace {

// Exit code of a child that stopped itself at its chosen change; it is reported as Killed, like a
// SIGKILL.
constexpr int kDiedAtChange = 77;
// Exit code when the work throws, or when the counting setup or the report fails.
constexpr int kWorkFailed = 3;

// State of the child only (set after fork).
sqlite3_vfs* g_real = nullptr;
int64_t g_changes = 0;
// 0 disables dying. Otherwise the change with this number never reaches the file, because
// CountChange runs before the change is forwarded.
int64_t g_dieAt = 0;

void CountChange() {
    ++g_changes;
    // _exit skips destructors and SQLite's cleanup, leaving the files as a crash would.
    if (g_dieAt > 0 && g_changes == g_dieAt) _exit(kDiedAtChange);
}

struct CountingFile {
    sqlite3_file base;
    sqlite3_file* real;  // the real file, in the same allocation after this
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<CountingFile*>(file)->real;
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
// Writes, truncates, syncs and deletes count as changes; reads, locks and queries pass through
// uncounted.
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    CountChange();
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    CountChange();
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    CountChange();
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}

// Version 1: no shared memory (the note database uses a rollback journal)
// and no memory mapping, so every change passes through Write.
const sqlite3_io_methods kCountingMethods = {
    1,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* counting = reinterpret_cast<CountingFile*>(file);
    // Set to null first, so a failed open leaves no methods for SQLite to call.
    counting->base.pMethods = nullptr;
    // The real file sits right after this struct, in the space that szOsFile adds.
    counting->real = reinterpret_cast<sqlite3_file*>(counting + 1);
    const int rc = g_real->xOpen(g_real, name, counting->real, flags, outFlags);
    // Counting methods are installed only once the real file has methods of its own, since each
    // one forwards through them.
    if (counting->real->pMethods) counting->base.pMethods = &kCountingMethods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    CountChange();
    return g_real->xDelete(g_real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_real->xAccess(g_real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_real->xFullPathname(g_real, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return g_real->xRandomness(g_real, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
    return g_real->xSleep(g_real, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return g_real->xCurrentTime(g_real, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    // Forwarded only when the real VFS has one; otherwise no error text is given.
    return g_real->xGetLastError ? g_real->xGetLastError(g_real, size, out) : 0;
}

void InstallCountingFiles(int64_t dieAt) {
    g_real = sqlite3_vfs_find(nullptr);
    if (!g_real) _exit(kWorkFailed);
    g_dieAt = dieAt;
    // Static because SQLite keeps the registered pointer. Registering with 1 makes it the default,
    // so every later open in the child goes through Open.
    static sqlite3_vfs vfs{};
    vfs.iVersion = 1;
    vfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + g_real->szOsFile;
    vfs.mxPathname = g_real->mxPathname;
    vfs.zName = "counting";
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    if (sqlite3_vfs_register(&vfs, 1) != SQLITE_OK) _exit(kWorkFailed);
}

}  // namespace

// The run is Completed only if the child exited 0 and reported its count.
ChildRun RunInChild(const std::function<void()>& work, int64_t dieAtChange,
                    std::optional<std::chrono::microseconds> killAfter) {
    int pipeEnds[2];
    // Made before fork so both processes share it.
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        close(pipeEnds[0]);
        // Only the child wraps the VFS, so the parent's SQLite and counters stay untouched.
        InstallCountingFiles(dieAtChange);
        try {
            work();
        } catch (...) {
            _exit(kWorkFailed);
        }
        // The count goes back to the parent, which sizes its kill points by it.
        const int64_t changes = g_changes;
        if (write(pipeEnds[1], &changes, sizeof changes) != sizeof changes) _exit(kWorkFailed);
        _exit(0);
    }
    // Closing the parent's write end lets the read below see end-of-file when the child dies
    // without reporting, instead of blocking.
    close(pipeEnds[1]);
    ChildRun run;
    if (killAfter) {
        std::this_thread::sleep_until(start + *killAfter);
        // A child that has already ended stays a zombie until waitpid, so the kill cannot reach
        // another process.
        kill(child, SIGKILL);
    }
    int status = 0;
    // Retries until the child is reaped, for instance after an interrupted wait.
    while (waitpid(child, &status, 0) < 0) {
    }
    run.Duration = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    int64_t changes = 0;
    // The child has exited, so this returns at once with its count, or with nothing if it died
    // first.
    const bool reported = read(pipeEnds[0], &changes, sizeof changes) == sizeof changes;
    close(pipeEnds[0]);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && reported) {
        run.End = ChildEnd::Completed;
        run.FileChanges = changes;
    } else if ((WIFEXITED(status) && WEXITSTATUS(status) == kDiedAtChange) ||
               (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
        run.End = ChildEnd::Killed;
    }
    return run;
}

}  // namespace notestore::testing
