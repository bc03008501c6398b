#pragma once
// The update check of the updater's main window and its installer step:
//
//  1. With fewer than two arguments nothing happens.
//  2. An installer downloaded by an earlier run and still in "OVTUPTMP\" of
//     the updater's folder or of a program's folder (in that order) is
//     offered at once, without asking the service.
//  3. Otherwise the update service is asked about the updater itself, then
//     about each program in turn while the service answers and nothing has
//     been downloaded: at most one installer is downloaded per run, the
//     first the service offers.
//  4. The installer step runs only while the calling program runs, by the
//     installer's kind: 0 asks the user (mode 2), 1 tells the user (mode 1)
//     and runs it, 2 runs it at once. The installer is started through the
//     shell, never waited for and never deleted. Before any of that its
//     signature is checked (InstallerTrust.h): an installer that is not
//     the suite publisher's is set aside, never started, and the user is
//     told so once.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "updater/UpdateReplies.h"
#include "updater/UpdateRules.h"

namespace updater {

// Asks the user about an installer: the update notice.
class UpdateNotice {
public:
    virtual ~UpdateNotice() = default;
    // Mode 1 shows one button ("立即更新", result 1); mode 2 shows
    // "立即更新" (result 2) and "下次更新" (result 0). Any other way of
    // closing gives 0.
    virtual int Show(int mode, const std::string& programName, const std::string& message) = 0;
    // Tells the user that an installer of `programName` was not started
    // (one button, "確定"), and waits until the notice is closed.
    virtual void TellRefused(const std::string& programName, const std::string& message) = 0;
};
inline constexpr int kNoticeTell = 1;
inline constexpr int kNoticeAsk = 2;
inline constexpr int kNoticeRefused = 3;

struct UpdateFlowConfig {
    std::string OwnFolder;  // the updater's folder
    VersionFields Updater;  // the updater's own version fields
    DWORD QueryTimeoutMs = 3000;
    uint32_t ChunkTimeoutMs = kChunkTimeoutMs;
    HANDLE CancelEvent = nullptr;  // not owned: ends every wait
};

// What the installer step offers.
struct Installer {
    std::string Path;
    int Kind = 0;
    std::string Message;  // UTF-8
};

class UpdateFlow {
public:
    UpdateFlow(UpdateFlowConfig config, UpdaterArguments arguments, UpdateNotice& notice);

    enum class Next {
        End,            // the program ends
        InstallerStep,  // a download completed: the installer step follows
    };
    // Steps 1 to 3. A pending installer's step runs inside and ends the check.
    Next Check();

    // Step 4 for the installer found or downloaded; the program ends after it.
    void InstallerStep();

    const Installer& Found() const { return m_installer; }
    // The update state the check left (tests).
    UpdateState State() const { return m_replies.State(); }

private:
    bool FindPendingInstaller();
    // The step by kind, for an installer whose signature held.
    void RunTrustedInstaller();

    UpdateFlowConfig m_config;
    UpdaterArguments m_arguments;
    UpdateNotice& m_notice;  // not owned
    std::unique_ptr<DownloadFiles> m_files;
    UpdateReplyHandler m_replies;
    Installer m_installer;
};

// The usage report of a start with more than two arguments: every program
// group is reported once to the usage service, after the runs queued in
// "UpdateTools.ini" of `ownFolder`; without the service they are queued.
void RunUsageReport(const std::vector<ProgramGroup>& groups, const VersionFields& updater,
                    const std::string& ownFolder, HANDLE cancelEvent = nullptr);

}  // namespace updater
