#pragma once
// EKovsWinQuentaClient: the message viewer's client of the message service,
// for one exchange. Requests are built from UTF-8 texts (sent as code page
// 950, each cut to its slot) and wait up to their time-out for the flag the
// service's reply sets: "&" and ")" set theirs here; hello and channel
// replies go to the reply callback, which sets the flag once it has handled
// them (on the window's thread).
//
// One wait per request: each request waits on a flag of its own, and only
// a reply that answers it (ReplyAnswersRequest) is handed that flag. A late
// reply to an earlier request is still handled, with no flag, so it cannot
// end the wait of the request running when it comes.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "messages/QuentaRecords.h"
#include "suite/net/ServiceClient.h"

namespace messages {

using suite::net::ReplySignal;
using suite::net::ServiceEndpoints;
using suite::net::WaitResult;

// The viewer's send panel, in UTF-8.
struct UserMessage {
    std::string Nickname;
    std::string Title;
    std::string Content;
    int Days = 3;  // 1..7
};

inline constexpr DWORD kReplyTimeoutMs = 3000;

class EKovsWinQuentaClient {
public:
    // Called on the receiver thread with each reply but "," "&" ")", and the
    // flag of the running request when the reply answers it (else null).
    using ReplyCallback =
        std::function<void(RecordView record, const std::shared_ptr<ReplySignal>& replyReceived)>;

    EKovsWinQuentaClient(const ServiceEndpoints& endpoints, HANDLE cancelEvent,
                         ReplyCallback onReply);

    bool ConnectToService() { return m_client.Connect(); }
    const std::string& HostName() const { return m_client.HostName(); }

    // Each returns whether its record was sent, after waiting for the reply.
    bool SendHello(const VersionFields& version, std::string_view suiteKey, DWORD timeoutMs);
    bool PollUserMessages(const VersionFields& version, std::string_view suiteKey, DWORD timeoutMs);
    bool RequestChannel(int index, const VersionFields& version, std::string_view suiteKey,
                        DWORD timeoutMs);
    // Waits for PostAcknowledged instead of ReplyReceived.
    bool PostUserMessage(const VersionFields& version, std::string_view suiteKey,
                         const UserMessage& message, DWORD timeoutMs);

    // Whether the last request's wait was answered: a post by ")", any
    // other request by its reply or "&".
    bool ReplyReceived() const;
    bool PostAcknowledged() const;
    // How the last request's wait ended.
    WaitResult LastWait() const { return m_lastWait; }

private:
    bool Request(const Record& record, DWORD timeoutMs);
    void OnRecord(RecordView record);
    // The running request's flag when `reply` answers it, else null.
    std::shared_ptr<ReplySignal> FlagAnsweredBy(RecordView reply);

    QuentaReplyFramer m_framer;
    ReplyCallback m_onReply;
    // The running (or last) request and its own flag, shared with the
    // receiver thread.
    mutable std::mutex m_requestLock;
    Record m_request;
    std::shared_ptr<ReplySignal> m_awaited;
    WaitResult m_lastWait = WaitResult::TimedOut;
    suite::net::ServiceClient m_client;  // last: its receiver uses the members above
};

}  // namespace messages
