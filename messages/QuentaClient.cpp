/*
 * Wraps the service client for the viewer. Each request is built from UTF-8 texts converted to
 * code page 950, stored with a new flag under the lock, and sent with a wait on that flag. The
 * receiver thread hands each reply to OnRecord, which asks whether it answers the stored request;
 * acknowledgement replies set the flag here, and any other reply goes to the callback with the
 * flag or null.
 */
#include "messages/QuentaClient.h"

#include "platform/text/Big5.h"

namespace messages {

namespace {

// Keeps only the converted bytes; the record builders cut them to their slots.
std::string Big5Of(std::string_view utf8) {
    return platform::text::ToBig5(utf8).Bytes;
}

}  // namespace

EKovsWinQuentaClient::EKovsWinQuentaClient(const ServiceEndpoints& endpoints, HANDLE cancelEvent,
                                           ReplyCallback onReply)
    : m_onReply(std::move(onReply)),
      m_client(
          [&] {
              // The config points at m_framer, which is constructed before m_client because it is
              // declared earlier.
              suite::net::ServiceClientConfig config;
              config.Endpoints = endpoints;
              config.Framer = &m_framer;
              config.CancelEvent = cancelEvent;
              return config;
          }(),
          [this](RecordView record) { OnRecord(record); }) {}

std::shared_ptr<ReplySignal> EKovsWinQuentaClient::FlagAnsweredBy(RecordView reply) {
    // Matching under the lock stops a concurrent Request from swapping m_request between the check
    // and the return of its flag.
    std::lock_guard hold(m_requestLock);
    if (!m_awaited || !ReplyAnswersRequest(m_request, reply)) return nullptr;
    return m_awaited;
}

void EKovsWinQuentaClient::OnRecord(RecordView record) {
    const std::shared_ptr<ReplySignal> answered = FlagAnsweredBy(record);
    // "&" and ")" carry no data and are settled here; every other reply, a late one included,
    // reaches the callback.
    switch (record[0]) {
        case kReplyReceivedReply:
        case kPostAcknowledgedReply:
            if (answered) answered->Set();
            break;
        default:
            if (m_onReply) m_onReply(record, answered);
    }
}

bool EKovsWinQuentaClient::Request(const Record& record, DWORD timeoutMs) {
    // A new flag for each request means a flag handed out for an earlier request never ends this
    // wait.
    auto awaited = std::make_shared<ReplySignal>();
    {
        std::lock_guard hold(m_requestLock);
        m_request = record;
        m_awaited = awaited;
    }
    // The wait's outcome goes into m_lastWait for LastWait; the return value is SendAndWait's.
    return m_client.SendAndWait(record, *awaited, timeoutMs, &m_lastWait);
}

bool EKovsWinQuentaClient::ReplyReceived() const {
    std::lock_guard hold(m_requestLock);
    // Both queries read the same flag; the stored request's type byte decides which of them it
    // answers, so after a post ReplyReceived stays false even when the flag is set.
    return m_awaited && m_request[0] != kPostUserMessageRecord && m_awaited->IsSet();
}

bool EKovsWinQuentaClient::PostAcknowledged() const {
    std::lock_guard hold(m_requestLock);
    return m_awaited && m_request[0] == kPostUserMessageRecord && m_awaited->IsSet();
}

bool EKovsWinQuentaClient::SendHello(const VersionFields& version, std::string_view suiteKey,
                                     DWORD timeoutMs) {
    return Request(BuildSendHello(version, Big5Of(suiteKey)), timeoutMs);
}

bool EKovsWinQuentaClient::PollUserMessages(const VersionFields& version, std::string_view suiteKey,
                                            DWORD timeoutMs) {
    return Request(BuildPollUserMessages(version, Big5Of(suiteKey)), timeoutMs);
}

bool EKovsWinQuentaClient::RequestChannel(int index, const VersionFields& version,
                                          std::string_view suiteKey, DWORD timeoutMs) {
    // An index outside 0..69 returns false with nothing sent, and the previous request and its
    // flag stay in place.
    if (index < 0 || index >= kMaxChannels) return false;
    return Request(BuildRequestChannel(static_cast<uint8_t>(index), version, Big5Of(suiteKey)),
                   timeoutMs);
}

bool EKovsWinQuentaClient::PostUserMessage(const VersionFields& version, std::string_view suiteKey,
                                           const UserMessage& message, DWORD timeoutMs) {
    // Days are passed as given; the builder brings them into 1..7.
    return Request(
        BuildPostUserMessage(version, Big5Of(suiteKey), Big5Of(message.Title),
                             Big5Of(message.Nickname), Big5Of(message.Content), message.Days),
        timeoutMs);
}

}  // namespace messages
