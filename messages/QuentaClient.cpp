#include "messages/QuentaClient.h"

#include "platform/text/Big5.h"

namespace messages {

namespace {

std::string Big5Of(std::string_view utf8) {
    return platform::text::ToBig5(utf8).Bytes;
}

}  // namespace

EKovsWinQuentaClient::EKovsWinQuentaClient(const ServiceEndpoints& endpoints, HANDLE cancelEvent,
                                           ReplyCallback onReply)
    : m_onReply(std::move(onReply)),
      m_client(
          [&] {
              suite::net::ServiceClientConfig config;
              config.Endpoints = endpoints;
              config.Framer = &m_framer;
              config.CancelEvent = cancelEvent;
              return config;
          }(),
          [this](RecordView record) { OnRecord(record); }) {}

void EKovsWinQuentaClient::OnRecord(RecordView record) {
    switch (record[0]) {
        case kReplyReceivedReply:
            m_replyReceived->Set();
            break;
        case kPostAcknowledgedReply:
            m_postAcknowledged->Set();
            break;
        default:
            if (m_onReply) m_onReply(record, m_replyReceived);
    }
}

bool EKovsWinQuentaClient::Request(const Record& record, ReplySignal& signal, DWORD timeoutMs) {
    return m_client.SendAndWait(record, signal, timeoutMs, &m_lastWait);
}

bool EKovsWinQuentaClient::SendHello(const VersionFields& version, std::string_view suiteKey,
                                     DWORD timeoutMs) {
    return Request(BuildSendHello(version, Big5Of(suiteKey)), *m_replyReceived, timeoutMs);
}

bool EKovsWinQuentaClient::PollUserMessages(const VersionFields& version, std::string_view suiteKey,
                                            DWORD timeoutMs) {
    return Request(BuildPollUserMessages(version, Big5Of(suiteKey)), *m_replyReceived, timeoutMs);
}

bool EKovsWinQuentaClient::RequestChannel(int index, const VersionFields& version,
                                          std::string_view suiteKey, DWORD timeoutMs) {
    if (index < 0 || index >= kMaxChannels) return false;
    return Request(BuildRequestChannel(static_cast<uint8_t>(index), version, Big5Of(suiteKey)),
                   *m_replyReceived, timeoutMs);
}

bool EKovsWinQuentaClient::PostUserMessage(const VersionFields& version, std::string_view suiteKey,
                                           const UserMessage& message, DWORD timeoutMs) {
    return Request(
        BuildPostUserMessage(version, Big5Of(suiteKey), Big5Of(message.Title),
                             Big5Of(message.Nickname), Big5Of(message.Content), message.Days),
        *m_postAcknowledged, timeoutMs);
}

}  // namespace messages
