#include "updater/UpdateFlow.h"

#include "platform/win/Files.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"
#include "suite/SuiteSettings.h"
#include "suite/net/ServiceSettings.h"
#include "updater/InstallerTrust.h"
#include "updater/UpdateClients.h"
#include "updater/WinFiles.h"

namespace updater {

namespace net = suite::net;
namespace win = platform::win;

namespace {

// The first file of `folder` (ending with a backslash) named as a complete
// download, with its kind.
std::optional<std::pair<std::string, int>> FirstInstallerIn(const std::string& folder) {
    WIN32_FIND_DATAW entry{};
    const win::UniqueFindHandle search(FindFirstFileW(win::Widen(folder + "*").c_str(), &entry));
    if (!search) return std::nullopt;
    do {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::string name = win::Narrow(entry.cFileName);
        // A refused installer that could not be renamed is passed over.
        if (const std::optional<int> kind = PendingInstallerKind(name);
            kind && !IsMarkedRefused(folder + name))
            return std::make_pair(folder + name, *kind);
    } while (FindNextFileW(search.Get(), &entry));
    return std::nullopt;
}

bool WindowTitled(const std::string& title) {
    // An empty title would match any untitled window.
    return !title.empty() && FindWindowW(nullptr, win::Widen(title).c_str()) != nullptr;
}

}  // namespace

UpdateFlow::UpdateFlow(UpdateFlowConfig config, UpdaterArguments arguments, UpdateNotice& notice)
    : m_config(std::move(config)),
      m_arguments(std::move(arguments)),
      m_notice(notice),
      m_files(std::make_unique<WinDownloadFiles>()),
      m_replies(*m_files, m_config.ChunkTimeoutMs) {
    m_config.OwnFolder = WithFinalBackslash(m_config.OwnFolder);
}

UpdateFlow::Next UpdateFlow::Check() {
    if (m_arguments.Count < 2) return Next::End;
    if (FindPendingInstaller()) {
        InstallerStep();
        return Next::End;
    }
    {
        EKovtWinUpdateClient client(
            net::ReadServiceEndpoints(net::ServiceKind::Update),
            [this](RecordView record, UpdateChannel& channel) {
                m_replies.HandleUpdateReply(record, channel);
            },
            m_config.CancelEvent);
        if (!client.ConnectToUpdateService()) return Next::End;
        const std::string suiteKey = net::ReadSuiteKey();
        m_replies.BeginQuery(m_config.OwnFolder);
        client.QueryUpdate(m_config.Updater, m_config.QueryTimeoutMs, suiteKey);
        for (const ProgramGroup& group : m_arguments.Groups) {
            if (!client.ReplyReceived() || !m_replies.State().KeepChecking) break;
            if (group.Folder.empty()) continue;
            m_replies.BeginQuery(group.Folder);
            client.QueryUpdate(group.Version, m_config.QueryTimeoutMs, suiteKey);
        }
    }  // the connection ends here, and with it an unfinished download
    const UpdateState state = m_replies.State();
    if (!state.DownloadCompleted) return Next::End;
    m_installer = {state.InstallerPath, state.InstallerKind, state.InstallerMessage};
    return Next::InstallerStep;
}

bool UpdateFlow::FindPendingInstaller() {
    std::vector<std::string> folders = {m_config.OwnFolder};
    for (const ProgramGroup& group : m_arguments.Groups)
        if (!group.Folder.empty()) folders.push_back(group.Folder);
    for (const std::string& folder : folders) {
        const std::string downloads = folder + kDownloadFolder;
        if (!win::FolderExists(downloads)) {
            win::CreateFolders(downloads);
            continue;
        }
        if (const auto found = FirstInstallerIn(downloads)) {
            m_installer = {found->first, found->second,
                           PendingInstallerMessage(m_arguments.CallerProgramName, found->second)};
            return true;
        }
    }
    return false;
}

void UpdateFlow::InstallerStep() {
    if (!WindowTitled(m_arguments.CallerDisplayName)) return;
    {
        const win::UniqueFile held = HoldInstaller(m_installer.Path);
        if (IsTrustedInstaller(m_installer.Path, held)) {
            RunTrustedInstaller();
            return;
        }
    }  // released: a held file cannot be renamed
    // A later check finds no pending installer (renamed, or marked when no
    // rename was possible) and downloads it again. The user is told once:
    // only a file that stays in the search's way is refused again.
    SetAsideInstaller(m_installer.Path);
    m_notice.TellRefused(m_arguments.CallerProgramName, kUntrustedInstallerMessage);
}

void UpdateFlow::RunTrustedInstaller() {
    bool run = false;
    switch (m_installer.Kind) {
        case 1:
            m_notice.Show(kNoticeTell, m_arguments.CallerProgramName, m_installer.Message);
            run = true;
            break;
        case 2:
            run = true;
            break;
        case 0:
            run =
                m_notice.Show(kNoticeAsk, m_arguments.CallerProgramName, m_installer.Message) != 0;
            break;
        default:
            break;
    }
    // The shell's failure to start it is not reported. The caller still
    // holds the file, so the shell starts the file that was checked.
    if (run) suite::LaunchIfPresent(m_installer.Path, "");
}

void RunUsageReport(const std::vector<ProgramGroup>& groups, const VersionFields& updater,
                    const std::string& ownFolder, HANDLE cancelEvent) {
    WinUsageQueueFile queue(WithFinalBackslash(ownFolder) + kUsageQueueFileName);
    EKovtWinOnlineClient client(net::ReadServiceEndpoints(net::ServiceKind::Usage), cancelEvent);
    if (!client.ProbeService()) {
        QueueUsage(queue, groups);
        return;
    }
    const std::string suiteKey = net::ReadSuiteKey();
    FlushUsageQueue(queue, [&](const QueuedUsage& entry) {
        return client.SendUsageReport(updater, entry.Version, entry.Runs, suiteKey);
    });
    for (const ProgramGroup& group : groups) {
        // A report that cannot leave is kept for the next run.
        if (!client.SendUsageReport(updater, group.Version, 1, suiteKey))
            QueueUsage(queue, {group});
    }
}

}  // namespace updater
