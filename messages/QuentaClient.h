#pragma once
// EKovsWinQuentaClient: the message viewer's client of the message service,
// for one exchange. Requests are built from UTF-8 texts (sent as code page
// 950, each cut to its slot) and wait up to their time-out for the flag the
// service's reply sets: "&" and ")" set theirs here; hello and channel
// replies go to the reply callback, which sets ReplyReceived once it has
// handled them (on the window's thread).
#include <memory>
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
    // flag the running request waits for.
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

    bool ReplyReceived() const { return m_replyReceived->IsSet(); }
    bool PostAcknowledged() const { return m_postAcknowledged->IsSet(); }
    // How the last request's wait ended.
    WaitResult LastWait() const { return m_lastWait; }

private:
    bool Request(const Record& record, ReplySignal& signal, DWORD timeoutMs);
    void OnRecord(RecordView record);

    QuentaReplyFramer m_framer;
    std::shared_ptr<ReplySignal> m_replyReceived = std::make_shared<ReplySignal>();
    std::shared_ptr<ReplySignal> m_postAcknowledged = std::make_shared<ReplySignal>();
    ReplyCallback m_onReply;
    WaitResult m_lastWait = WaitResult::TimedOut;
    suite::net::ServiceClient m_client;  // last: its receiver uses the members above
};

}  // namespace messages
