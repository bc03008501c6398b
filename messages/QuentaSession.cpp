/*
 * Runs the viewer's side of the message service. Exchanges run on worker threads, and each worker
 * first takes an auto-reset gate event, so only one exchange talks to the service at a time. Each
 * exchange builds a fresh client whose replies go through QueueReply into a bounded inbox.
 * HandleWindowMessage drains that inbox on the window thread, applies each reply to the table
 * under m_tableLock, and then releases the waiting worker through its signal. A finished worker
 * posts kExchangeDoneMessage with its kind and outcome, and it is joined either then or at the
 * next Launch.
 */
#include "messages/QuentaSession.h"

#include "messages/PanelNotify.h"
#include "messages/ReplyHandler.h"
#include "platform/win/Files.h"
#include "suite/net/ServiceSettings.h"

namespace messages {

namespace net = suite::net;
namespace win = platform::win;

namespace {

// Holds the exchange gate for one exchange; acquiring gives up when the
// session is being destroyed.
class GateHold {
public:
    // Waits on the cancel event and the gate together; index 0 wins when both are set, so a set
    // cancel is seen first. Only WAIT_OBJECT_0 + 1 means the auto-reset gate was taken, and reset,
    // for this hold.
    GateHold(HANDLE gate, HANDLE cancel) : m_gate(gate) {
        const HANDLE handles[] = {cancel, gate};
        m_held = WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1;
    }
    ~GateHold() {
        // Setting the auto-reset gate again lets one waiting exchange through; a hold that lost to
        // cancel leaves the gate untouched.
        if (m_held) SetEvent(m_gate);
    }
    GateHold(const GateHold&) = delete;
    GateHold& operator=(const GateHold&) = delete;
    bool Held() const { return m_held; }

private:
    HANDLE m_gate;
    bool m_held = false;
};

}  // namespace

// m_files is built from m_titleFile and m_dataFile, so those must stay declared before it. The
// gate starts set so the first exchange passes at once. The cancel event is manual-reset so that,
// once set, every waiter sees it.
QuentaSession::QuentaSession(QuentaSessionConfig config, HWND window, ChannelViewHooks& hooks)
    : m_config(std::move(config)),
      m_window(window),
      m_hooks(hooks),
      m_titleFile(win::JoinPath(m_config.Folder, kTitleFileName)),
      m_dataFile(win::JoinPath(m_config.Folder, kDataFileName)),
      m_draftFile(win::JoinPath(m_config.Folder, kDraftFileName)),
      m_files(m_titleFile, m_dataFile),
      m_cancel(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_gate(CreateEventW(nullptr, FALSE, TRUE, nullptr)) {}

QuentaSession::~QuentaSession() {
    // The timers are killed only when StartTimers ran, since the ids were never armed otherwise.
    if (m_timersStarted) {
        KillTimer(m_window, kConnectQuentaServerTimer);
        KillTimer(m_window, kGetUDinfoTimer);
    }
    // Cancel comes before the joins: a worker still waiting for the gate returns without running,
    // and each client was handed this same event.
    SetEvent(m_cancel.Get());
    for (Worker& worker : m_workers) {
        if (worker.thread.joinable()) worker.thread.join();
    }
}

// Any exception while loading or building falls back to the built-in channels and reports false,
// as when the data file was not used.
bool QuentaSession::LoadChannelTable() {
    std::lock_guard lock(m_tableLock);
    try {
        return LoadOrBuildChannelTable(m_table, m_files, m_config.Version.Joined());
    } catch (...) {
        FillBuiltinChannels(m_table);
        return false;
    }
}

bool QuentaSession::MarkRead(int index) {
    // An out-of-range index or a channel already read gives false and touches neither the table
    // nor the files.
    if (index < 0 || index >= m_table.ChannelCount) return false;
    if (m_table.Slots[static_cast<size_t>(index)].Highlight == kHighlightRead) return false;
    {
        std::lock_guard lock(m_tableLock);
        m_table.Slots[static_cast<size_t>(index)].Highlight = kHighlightRead;
    }
    try {
        // A failed file write is ignored; the table change and the panel notice still go out.
        m_files.WriteHighlight(index, kHighlightRead);
    } catch (...) {
    }
    PostToClientPanels(m_clients, WM_QUENTA_READ, static_cast<WPARAM>(index), 0);
    return true;
}

std::optional<UserMessageDraft> QuentaSession::LoadDraft() {
    try {
        // Any read failure yields no draft instead of an exception.
        return ReadDraft(m_draftFile);
    } catch (...) {
        return std::nullopt;
    }
}

void QuentaSession::SaveDraft(const UserMessageDraft& draft) {
    try {
        // Write errors are swallowed, so the caller cannot tell whether the draft was saved.
        WriteDraft(m_draftFile, draft);
    } catch (...) {
    }
}

void QuentaSession::StartTimers() {
    // The flag is set first so that SetPollInterval really arms the poll timer with the stored
    // interval, which is kPollEveryMs unless a hello reply changed it.
    m_timersStarted = true;
    SetTimer(m_window, kConnectQuentaServerTimer, kFirstRefreshMs, nullptr);
    SetPollInterval(m_pollIntervalMs);
}

void QuentaSession::SetPollInterval(UINT intervalMs) {
    // The interval is kept even before the timers start, so StartTimers later arms the poll timer
    // with it, or leaves the timer off for 0.
    m_pollIntervalMs = intervalMs;
    if (!m_timersStarted) return;
    // As a timer whose interval is set to 0: it stops, and a later interval
    // starts it again.
    if (intervalMs == 0) {
        KillTimer(m_window, kGetUDinfoTimer);
    } else {
        SetTimer(m_window, kGetUDinfoTimer, intervalMs, nullptr);
    }
}

void QuentaSession::StartChannelRefresh() {
    Launch(ExchangeKind::ChannelRefresh, [this] { return RunChannelRefresh(); });
}

bool QuentaSession::StartUserMessagePoll() {
    // exchange(true) tests and claims the flag in one step, so two ticks cannot launch two polls;
    // the worker clears it when it ends, whatever the outcome.
    if (m_pollRunning.exchange(true)) return false;
    Launch(ExchangeKind::UserMessagePoll, [this] { return RunUserMessagePoll(); });
    return true;
}

void QuentaSession::StartUserMessagePost(const UserMessage& message) {
    // The message is captured by value, so the worker's copy does not depend on the caller's.
    Launch(ExchangeKind::UserMessagePost, [this, message] { return RunUserMessagePost(message); });
}

void QuentaSession::Launch(ExchangeKind kind, std::function<PostOutcome()> exchange) {
    // Joining workers that already reported done keeps m_workers from growing with every timer
    // tick.
    ReapFinishedWorkers();
    // The done flag is shared so the worker can mark itself finished while the window thread owns
    // the Worker entry.
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([this, kind, exchange = std::move(exchange), done] {
        PostOutcome outcome = PostOutcome::Failed;
        try {
            const GateHold gate(m_gate.Get(), m_cancel.Get());
            // The exchange runs only when the gate is held; a cancel leaves the outcome Failed.
            if (gate.Held()) outcome = exchange();
        } catch (...) {
            // An exchange that fails ends silently; a post counts as failed.
        }
        // The poll flag is cleared before the done message is posted, so by the time the window
        // sees the end, a new poll can start.
        if (kind == ExchangeKind::UserMessagePoll) m_pollRunning = false;
        done->store(true);
        PostMessageW(m_window, kExchangeDoneMessage, static_cast<WPARAM>(kind),
                     static_cast<LPARAM>(outcome));
    });
    // Launch, ReapFinishedWorkers and the destructor touch m_workers without a lock, so they must
    // all run on one thread.
    m_workers.push_back({std::move(thread), std::move(done)});
}

void QuentaSession::ReapFinishedWorkers() {
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (it->done->load()) {
            // done is set just before the worker's last call, so this join waits at most for
            // PostMessageW to return.
            it->thread.join();
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
}

std::unique_ptr<EKovsWinQuentaClient> QuentaSession::NewClient() {
    // Endpoints are read from the settings on each call, so every exchange uses the service the
    // settings name at that moment.
    return std::make_unique<EKovsWinQuentaClient>(
        net::ReadServiceEndpoints(net::ServiceKind::Message), m_cancel.Get(),
        [this](RecordView record, const std::shared_ptr<ReplySignal>& replyReceived) {
            QueueReply(record, replyReceived);
        });
}

// When the inbox is full, the reply is dropped and counted (see DroppedReplies), and nothing is
// posted for it.
void QuentaSession::QueueReply(RecordView record,
                               const std::shared_ptr<ReplySignal>& replyReceived) {
    // One message tells the window of all waiting replies: the window's
    // queue holds at most one, however many replies come.
    if (m_inbox.Push({Record(record.begin(), record.end()), replyReceived}) ==
        BoundedInbox<InboxItem>::Pushed::First)
        PostMessageW(m_window, kInboxMessage, 0, 0);
}

PostOutcome QuentaSession::RunChannelRefresh() {
    {
        std::lock_guard lock(m_tableLock);
        // ServerCount is zeroed first so that, if no hello reply gets applied, the loop below asks
        // for nothing.
        m_table.ServerCount = 0;
    }
    const auto client = NewClient();
    if (!client->ConnectToService()) return PostOutcome::NoConnection;
    const std::string suiteKey = net::ReadSuiteKey();
    const DWORD timeout = m_config.ReplyTimeoutMs;
    client->SendHello(m_config.Version, suiteKey, timeout);
    // A cancelled wait ends the refresh as Failed; otherwise the count read next under the lock is
    // whatever the applied hello set.
    if (client->LastWait() == WaitResult::Cancelled) return PostOutcome::Failed;
    int serverCount = 0;
    {
        std::lock_guard lock(m_tableLock);
        serverCount = m_table.ServerCount;
    }
    // One request at a time, in index order: a new channel is appended before
    // the next one is asked for.
    for (int i = 0; i < serverCount; ++i) {
        bool needed = false;
        {
            std::lock_guard lock(m_tableLock);
            // NeedsRequest is asked under the lock on each round, since the window thread may have
            // applied the previous channel in between.
            needed = NeedsRequest(m_table, i);
        }
        if (!needed) continue;
        client->RequestChannel(i, m_config.Version, suiteKey, timeout);
        if (client->LastWait() == WaitResult::Cancelled) return PostOutcome::Failed;
    }
    return PostOutcome::Succeeded;
}

PostOutcome QuentaSession::RunUserMessagePoll() {
    const auto client = NewClient();
    if (!client->ConnectToService()) return PostOutcome::NoConnection;
    client->PollUserMessages(m_config.Version, net::ReadSuiteKey(), m_config.ReplyTimeoutMs);
    // Succeeded needs a reply to have come back; a connection that gets none is Failed.
    return client->ReplyReceived() ? PostOutcome::Succeeded : PostOutcome::Failed;
}

PostOutcome QuentaSession::RunUserMessagePost(const UserMessage& message) {
    const auto client = NewClient();
    if (!client->ConnectToService()) return PostOutcome::NoConnection;
    const bool sent = client->PostUserMessage(m_config.Version, net::ReadSuiteKey(), message,
                                              m_config.ReplyTimeoutMs);
    // Succeeded needs both the send and the service's acknowledgement.
    return sent && client->PostAcknowledged() ? PostOutcome::Succeeded : PostOutcome::Failed;
}

bool QuentaSession::HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kInboxMessage) {
        // Drains every queued reply, because one kInboxMessage stands for all items pushed since
        // the inbox was last empty.
        while (std::optional<InboxItem> item = m_inbox.Pop()) {
            try {
                ApplyReply(*item);
            } catch (...) {
                // A reply that cannot be stored changes nothing more.
            }
            // The waiting exchange is released after the reply is handled, even when applying
            // threw, so a bad reply does not leave it waiting.
            if (item->replyReceived) item->replyReceived->Set();
        }
        return true;
    }
    if (message == WM_TIMER && wParam == kConnectQuentaServerTimer) {
        // The first tick comes after kFirstRefreshMs; re-arming the same id replaces it with the
        // six-hour period for all later ticks.
        SetTimer(m_window, kConnectQuentaServerTimer, kRefreshEveryMs, nullptr);
        StartChannelRefresh();
        return true;
    }
    if (message == WM_TIMER && wParam == kGetUDinfoTimer) {
        // A tick while a poll still runs is dropped by StartUserMessagePoll.
        StartUserMessagePoll();
        return true;
    }
    if (message == kExchangeDoneMessage) {
        // Joins the worker that posted this message, waiting at most for its PostMessageW to
        // return.
        ReapFinishedWorkers();
        m_hooks.ExchangeFinished(static_cast<ExchangeKind>(wParam),
                                 static_cast<PostOutcome>(lParam));
        return true;
    }
    return false;
}

void QuentaSession::ApplyReply(const InboxItem& item) {
    // A record is tried as a hello first, then as a channel; one that parses as neither is
    // ignored.
    if (const auto hello = ParseHelloReply(item.record)) {
        HelloOutcome outcome;
        {
            std::lock_guard lock(m_tableLock);
            outcome = HandleHelloReply(m_table, *hello, m_files);
        }
        if (outcome.PollIntervalMs) {
            // The interval reaches the timer before the hook hears of it, as the hook's contract
            // says.
            SetPollInterval(*outcome.PollIntervalMs);
            m_hooks.PollIntervalChanged(*outcome.PollIntervalMs);
        }
        return;
    }
    const auto channel = ParseChannelReply(item.record);
    if (!channel) return;
    ChannelOutcome outcome;
    {
        std::lock_guard lock(m_tableLock);
        // ShownChannel is asked before the reply is applied, so ClosePopup compares against the
        // pop-up as it stands.
        outcome = HandleChannelReply(m_table, *channel, m_hooks.ShownChannel(), m_files);
    }
    if (!outcome.Applied) return;
    if (outcome.ClosePopup) m_hooks.CloseDetailPopup();
    m_hooks.ChannelUpdated(outcome.Index, outcome.Appended);
    // m_table is read here without the lock; only the window thread changes it.
    if (outcome.Pushed)
        PostToClientPanels(m_clients, WM_QUENTA_HIGHLIGHT, static_cast<WPARAM>(outcome.Index),
                           static_cast<LPARAM>(m_table.HighlightSeconds));
}

}  // namespace messages
