#pragma once
// The viewer's side of the message service: the channel table with its
// files, the registered programs, and the three exchanges with the service
// (ChannelRefresh, UserMessagePoll, UserMessagePost), each on a worker
// thread of its own, one at a time.
//
// Threads. The table, the files and the registered programs belong to the
// viewer's window thread. A receiver thread hands each hello or channel reply
// over by a posted message (kInboxMessage); the window procedure passes it to
// HandleWindowMessage, which applies it there, tells the window through
// ChannelViewHooks and only then lets the waiting exchange go on. An
// exchange's end comes back the same way (kExchangeDoneMessage). The only
// thing a worker reads of the table, the service's table and the channels'
// versions, is read under a lock that the window thread holds while it
// changes them.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "messages/BoundedInbox.h"
#include "messages/ChannelFiles.h"
#include "messages/ChannelTable.h"
#include "messages/QuentaClient.h"
#include "messages/QuentaWindows.h"
#include "messages/WinIniStore.h"

namespace messages {

enum class ExchangeKind : uint8_t { ChannelRefresh, UserMessagePoll, UserMessagePost };
enum class PostOutcome : uint8_t { NoConnection, Failed, Succeeded };

// What the viewer's window does when the service changes its channels; called
// on the window thread. The defaults do nothing.
class ChannelViewHooks {
public:
    virtual ~ChannelViewHooks() = default;
    // The channel whose detail pop-up is showing, -1 when none.
    virtual int ShownChannel() const { return -1; }
    // The pop-up showed a channel that a reply has just replaced.
    virtual void CloseDetailPopup() {}
    // Channel `index` changed: refresh the list lines; when `appended` the
    // count grew and the page label shows the new count.
    virtual void ChannelUpdated(int /*index*/, bool /*appended*/) {}
    // A hello reply set the user-message poll interval (the session has
    // already applied it to its poll timer; 0 stopped it).
    virtual void PollIntervalChanged(uint32_t /*intervalMs*/) {}
    // An exchange ended; `outcome` matters for UserMessagePost only.
    virtual void ExchangeFinished(ExchangeKind /*kind*/, PostOutcome /*outcome*/) {}
};

struct QuentaSessionConfig {
    std::string Folder;     // the viewer's folder: "Quenta.tit", "Quenta.dat", "Quenta.ud"
    VersionFields Version;  // the viewer's own
    DWORD ReplyTimeoutMs = kReplyTimeoutMs;
};

class QuentaSession {
public:
    // Private messages of the viewer's main window (WM_APP based, apart from
    // the WM_QUENTA_* range).
    static constexpr UINT kInboxMessage = WM_APP + 0x120;
    static constexpr UINT kExchangeDoneMessage = WM_APP + 0x121;
    // The two timers of the window (SetTimer ids): TTimer_ConnectQuentaServer
    // (first tick after 1000 ms, then every six hours: a ChannelRefresh) and
    // TTimer_GetUDinfo (every 300,000 ms or as the service says: a
    // UserMessagePoll unless one runs).
    static constexpr UINT_PTR kConnectQuentaServerTimer = 0x51550001;
    static constexpr UINT_PTR kGetUDinfoTimer = 0x51550002;
    static constexpr UINT kFirstRefreshMs = 1000;
    static constexpr UINT kRefreshEveryMs = 21600000;
    static constexpr UINT kPollEveryMs = 300000;

    // `window` receives the two messages above; `hooks` outlives the session.
    QuentaSession(QuentaSessionConfig config, HWND window, ChannelViewHooks& hooks);
    // Ends every exchange (their waits are cancelled) and joins the threads.
    ~QuentaSession();
    QuentaSession(const QuentaSession&) = delete;
    QuentaSession& operator=(const QuentaSession&) = delete;

    // ---- window thread -----------------------------------------------------
    const ChannelTable& Table() const { return m_table; }
    ClientRegistry& Clients() { return m_clients; }

    // Start-up: the table from "Quenta.dat", or the built-in channels written
    // to both files. True when the data file was used.
    bool LoadChannelTable();
    // The user has read channel `index`: highlight 1 into the table and both
    // files, and WM_QUENTA_READ to the registered panels. False (and nothing
    // written) when it was read already or lies outside the table.
    bool MarkRead(int index);

    std::optional<UserMessageDraft> LoadDraft();
    void SaveDraft(const UserMessageDraft& draft);

    // Enables both timers; the viewer calls it at the end of creating its
    // main window. WM_TIMER of the two ids reaches HandleWindowMessage.
    void StartTimers();
    // The poll timer's interval; 0 while it is stopped.
    UINT PollTimerInterval() const { return m_pollIntervalMs; }

    void StartChannelRefresh();
    // False, starting nothing, while a poll runs.
    bool StartUserMessagePoll();
    bool PollRunning() const { return m_pollRunning; }
    void StartUserMessagePost(const UserMessage& message);

    // Replies the receiver dropped because the window had not yet applied
    // kReplyInboxCapacity of them (any thread).
    uint64_t DroppedReplies() const { return m_inbox.Dropped(); }

    // True when `message` was one of the session's own and has been handled.
    bool HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct InboxItem {
        Record record;
        std::shared_ptr<ReplySignal> replyReceived;
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void Launch(ExchangeKind kind, std::function<PostOutcome()> exchange);
    void ReapFinishedWorkers();
    void SetPollInterval(UINT intervalMs);
    // A client for one exchange, at the service the settings name now.
    std::unique_ptr<EKovsWinQuentaClient> NewClient();
    void QueueReply(RecordView record, const std::shared_ptr<ReplySignal>& replyReceived);
    void ApplyReply(const InboxItem& item);

    PostOutcome RunChannelRefresh();
    PostOutcome RunUserMessagePoll();
    PostOutcome RunUserMessagePost(const UserMessage& message);

    QuentaSessionConfig m_config;
    HWND m_window;
    ChannelViewHooks& m_hooks;
    ClientRegistry m_clients;

    WinIniStore m_titleFile;
    WinIniStore m_dataFile;
    WinIniStore m_draftFile;
    ChannelFiles m_files;
    ChannelTable m_table;
    mutable std::mutex m_tableLock;  // held by the window thread while it changes the table

    BoundedInbox<InboxItem> m_inbox;

    platform::win::UniqueHandle m_cancel;  // manual reset: set by the destructor
    platform::win::UniqueHandle m_gate;    // auto reset, starts set: one exchange at a time
    std::atomic<bool> m_pollRunning{false};
    bool m_timersStarted = false;
    UINT m_pollIntervalMs = kPollEveryMs;
    std::vector<Worker> m_workers;
};

}  // namespace messages
