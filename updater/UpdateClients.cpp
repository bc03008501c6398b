/*
 * Wraps the shared service client for the usage and update services, converting the UTF-8 texts it
 * is given to code page 950 before the records are built. The update client keeps the query's
 * suite key under a lock, because chunk requests are sent from the receiver thread while
 * QueryUpdate runs on the caller's.
 */
#include "updater/UpdateClients.h"

#include "platform/text/Big5.h"

namespace updater {

namespace {

std::string Big5Of(std::string_view utf8) {
    return platform::text::ToBig5(utf8).Bytes;
}

// Each of the four fields is converted on its own.
VersionFields Big5Of(const VersionFields& version) {
    return {Big5Of(version.ServiceId), Big5Of(version.BuildDate), Big5Of(version.BuildNumber),
            Big5Of(version.BuildTag)};
}

suite::net::ServiceClientConfig OnlineConfig(const ServiceEndpoints& endpoints,
                                             HANDLE cancelEvent) {
    suite::net::ServiceClientConfig config;
    config.Endpoints = endpoints;
    // Datagrams select UDP for the usage service, and the probe with its reply serves as the
    // handshake.
    config.Datagrams = true;
    config.HandshakeRecord = kProbeRecord;
    config.HandshakeReply = kOnlineReply;
    config.CancelEvent = cancelEvent;
    return config;
}

}  // namespace

EKovtWinOnlineClient::EKovtWinOnlineClient(const ServiceEndpoints& endpoints, HANDLE cancelEvent)
    : m_client(OnlineConfig(endpoints, cancelEvent), nullptr) {}

bool EKovtWinOnlineClient::SendUsageReport(const VersionFields& updater,
                                           const VersionFields& program, int32_t runCount,
                                           std::string_view suiteKey) {
    return m_client.Send(
        BuildUsageReport(Big5Of(updater), Big5Of(suiteKey), Big5Of(program), runCount));
}

EKovtWinUpdateClient::EKovtWinUpdateClient(const ServiceEndpoints& endpoints, ReplyCallback onReply,
                                           HANDLE cancelEvent)
    : m_onReply(std::move(onReply)),
      m_client(
          [&] {
              // The config is built inside the initializer so it can point at m_framer, which is
              // constructed before m_client.
              suite::net::ServiceClientConfig config;
              config.Endpoints = endpoints;
              config.Framer = &m_framer;
              config.HandshakeRecord = kHandshakeRecord;
              config.HandshakeReply = kHandshakeReply;
              config.CancelEvent = cancelEvent;
              return config;
          }(),
          [this](RecordView record) {
              // An empty callback drops the reply.
              if (m_onReply) m_onReply(record, *this);
          }) {}

bool EKovtWinUpdateClient::QueryUpdate(const VersionFields& program, DWORD timeoutMs,
                                       std::string_view suiteKey) {
    // The key is converted once. It goes into this query and, through m_suiteKey, into the chunk
    // requests that the query's replies trigger.
    const std::string key = Big5Of(suiteKey);
    {
        std::lock_guard hold(m_suiteKeyLock);
        m_suiteKey = key;
    }
    return m_client.SendAndWait(BuildUpdateQuery(Big5Of(program), key), m_replyReceived, timeoutMs,
                                &m_lastWait);
}

void EKovtWinUpdateClient::RequestChunk(const VersionFields& offered, int32_t offset,
                                        uint32_t timeoutMs) {
    // The wait is renewed before the request leaves, so that its reply
    // always finds the new time-out in place.
    std::string key;
    {
        // The key is copied out so the lock is not held while the request is sent.
        std::lock_guard hold(m_suiteKeyLock);
        key = m_suiteKey;
    }
    m_client.RenewWait(timeoutMs);
    m_client.Send(BuildChunkRequest(offered, key, offset));
}

}  // namespace updater
