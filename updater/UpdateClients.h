#pragma once
// The updater's two clients of the maker's services, on the connection core
// it shares with the message client (suite/net/ServiceClient.h):
//
//  EKovtWinOnlineClient: the usage service over UDP. The probe "1" is the
//    handshake: the first host whose service answers "0" is online, and
//    the usage reports "2" go to it; no reply is awaited.
//  EKovtWinUpdateClient: the update service over TCP. A query "+" waits for
//    its reply; the reply callback, on the receiver thread, asks for chunks
//    "(" from there, and each request restarts the running wait, so a
//    download keeps the query's wait alive as long as chunks keep coming.
#include <windows.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "suite/net/ServiceClient.h"
#include "updater/UpdateRecords.h"
#include "updater/UpdateReplies.h"

namespace updater {

using suite::net::ServiceEndpoints;
using suite::net::WaitResult;

class EKovtWinOnlineClient {
public:
    explicit EKovtWinOnlineClient(const ServiceEndpoints& endpoints, HANDLE cancelEvent = nullptr);

    // Sends "1" to each host in turn and waits up to 3000 ms for "0".
    bool ProbeService() { return m_client.Connect(); }
    const std::string& HostName() const { return m_client.HostName(); }

    // One "2" record to the host that answered; false when it could not be
    // sent. Version texts and the suite key are UTF-8.
    bool SendUsageReport(const VersionFields& updater, const VersionFields& program,
                         int32_t runCount, std::string_view suiteKey);

private:
    suite::net::ServiceClient m_client;
};

class EKovtWinUpdateClient final : public UpdateChannel {
public:
    // Called on the receiver thread with every reply but the handshake's.
    using ReplyCallback = std::function<void(RecordView record, UpdateChannel& channel)>;

    EKovtWinUpdateClient(const ServiceEndpoints& endpoints, ReplyCallback onReply,
                         HANDLE cancelEvent = nullptr);

    bool ConnectToUpdateService() { return m_client.Connect(); }
    const std::string& HostName() const { return m_client.HostName(); }

    // Clears ReplyReceived, sends "+" for `program` (UTF-8 texts) and waits
    // until the reply ends the wait or more than the time-out has passed
    // since the last request. False when the record could not be sent. The
    // suite key also goes into the chunk requests that follow.
    bool QueryUpdate(const VersionFields& program, DWORD timeoutMs, std::string_view suiteKey);
    bool ReplyReceived() const { return m_replyReceived.IsSet(); }
    WaitResult LastWait() const { return m_lastWait; }

    // UpdateChannel, from the receiver thread: "(" with the offered fields
    // as the service sent them.
    void RequestChunk(const VersionFields& offered, int32_t offset, uint32_t timeoutMs) override;
    void SetReplyReceived() override { m_replyReceived.Set(); }

private:
    UpdateReplyFramer m_framer;
    suite::net::ReplySignal m_replyReceived;
    ReplyCallback m_onReply;
    std::mutex m_suiteKeyLock;
    std::string m_suiteKey;  // code page 950, of the running query
    WaitResult m_lastWait = WaitResult::TimedOut;
    suite::net::ServiceClient m_client;  // last: its receiver uses the members above
};

}  // namespace updater
