#include "suite/net/ServiceClient.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace suite::net {

namespace win = platform::win;

namespace {

// The first IPv4 address of `host`: a dotted address as it is, a name as
// the resolver gives it.
bool Resolve(const std::string& host, uint16_t port, sockaddr_in& address) {
    address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) == 1) return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
    address.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

bool EventIsSet(HANDLE event) {
    return event && WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

// Connects a TCP socket without blocking longer than `timeoutMs` or past
// the cancel event: an unreachable host would otherwise hold the exchange
// for the system's whole connect time-out.
bool ConnectWithin(SOCKET socket, const sockaddr_in& address, DWORD timeoutMs, HANDLE cancel) {
    win::UniqueHandle connected(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!connected || WSAEventSelect(socket, connected.Get(), FD_CONNECT) != 0) return false;
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        WSAGetLastError() != WSAEWOULDBLOCK)
        return false;
    const HANDLE handles[] = {connected.Get(), cancel};
    if (WaitForMultipleObjects(cancel ? 2 : 1, handles, FALSE, timeoutMs) != WAIT_OBJECT_0)
        return false;
    WSANETWORKEVENTS events{};
    if (WSAEnumNetworkEvents(socket, connected.Get(), &events) != 0) return false;
    const bool ok = (events.lNetworkEvents & FD_CONNECT) && events.iErrorCode[FD_CONNECT_BIT] == 0;
    WSAEventSelect(socket, nullptr, 0);
    return ok;
}

}  // namespace

WinsockSession::WinsockSession() {
    WSADATA data;
    m_started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

WinsockSession::~WinsockSession() {
    if (m_started) WSACleanup();
}

ReplySignal::ReplySignal() : m_event(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

void ReplySignal::Set() {
    SetEvent(m_event.Get());
}
void ReplySignal::Clear() {
    ResetEvent(m_event.Get());
}
bool ReplySignal::IsSet() const {
    return EventIsSet(m_event.Get());
}

ServiceClient::ServiceClient(ServiceClientConfig config, RecordHandler onRecord)
    : m_config(std::move(config)),
      m_onRecord(std::move(onRecord)),
      m_stop(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_renewed(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

ServiceClient::~ServiceClient() {
    StopReceiver();
}

bool ServiceClient::Connect() {
    m_connected = false;
    if (!m_winsock.Started()) return false;
    for (const std::string& host : m_config.Endpoints.Hosts) {
        if (EventIsSet(m_config.CancelEvent)) return false;
        if (TryHost(host)) return m_connected = true;
    }
    return false;
}

bool ServiceClient::TryHost(const std::string& host) {
    m_hostName = host;
    if (!Resolve(host, m_config.Endpoints.Port, m_address)) return false;
    UniqueSocket socket(::socket(AF_INET, m_config.Datagrams ? SOCK_DGRAM : SOCK_STREAM,
                                 m_config.Datagrams ? IPPROTO_UDP : IPPROTO_TCP));
    if (!socket) return false;
    if (m_config.Datagrams) {
        // The usage service may answer from another address or port than
        // the one probed, so the socket is not connected: it sends to the
        // host and hears any sender.
        sockaddr_in any{};
        any.sin_family = AF_INET;
        if (bind(socket.Get(), reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0)
            return false;
    } else if (!ConnectWithin(socket.Get(), m_address, m_config.ConnectTimeoutMs,
                              m_config.CancelEvent)) {
        return false;
    }
    m_socket = std::move(socket);
    StartReceiver();
    m_handshake.Clear();
    const uint8_t handshake = m_config.HandshakeRecord;
    if (Send(RecordView(&handshake, 1)) &&
        Wait(m_handshake, m_config.HandshakeTimeoutMs) == WaitResult::Signalled)
        return true;
    StopReceiver();
    m_socket.Reset();
    return false;
}

void ServiceClient::StartReceiver() {
    ResetEvent(m_stop.Get());
    m_receiver = std::thread([this] {
        try {
            Receive();
        } catch (...) {
            // A failing reply handler ends the receiver; the wait times out.
        }
    });
}

void ServiceClient::StopReceiver() {
    SetEvent(m_stop.Get());
    if (m_receiver.joinable()) m_receiver.join();
}

void ServiceClient::Receive() {
    win::UniqueHandle readable(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const SOCKET socket = m_socket.Get();
    if (!readable || WSAEventSelect(socket, readable.Get(), FD_READ | FD_CLOSE) != 0) return;
    const RecordFramer* framer = m_config.Framer;
    std::optional<ReplyAssembler> assembler;
    if (framer) assembler.emplace(*framer);
    // A service's reply is at most 1,024 bytes and each read is one reply
    // (ReplyAssembler); a usage service's datagram may be a byte longer.
    std::vector<uint8_t> buffer(m_config.Datagrams ? 2048 : kMaxReplyBlock);
    for (;;) {
        const HANDLE handles[] = {m_stop.Get(), readable.Get()};
        if (WaitForMultipleObjects(2, handles, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) return;
        WSANETWORKEVENTS events{};
        if (WSAEnumNetworkEvents(socket, readable.Get(), &events) != 0) return;
        for (;;) {
            const int received = recv(socket, reinterpret_cast<char*>(buffer.data()),
                                      static_cast<int>(buffer.size()), 0);
            if (received > 0) {
                const RecordView block(buffer.data(), static_cast<size_t>(received));
                if (m_config.Datagrams || !assembler) {
                    Deliver(block);
                } else {
                    assembler->Feed(block, [this](RecordView record) { Deliver(record); });
                }
                continue;
            }
            if (received == 0) {
                if (m_config.Datagrams) continue;  // an empty datagram
                return;                            // the service closed the connection
            }
            const int error = WSAGetLastError();
            if (error == WSAEWOULDBLOCK) break;
            // A datagram socket hears of an unreachable port or an oversized
            // datagram as an error of its own; the service may still answer.
            if (m_config.Datagrams && (error == WSAECONNRESET || error == WSAEMSGSIZE)) continue;
            return;
        }
    }
}

void ServiceClient::Deliver(RecordView record) {
    if (record.empty()) return;
    if (record[0] == m_config.HandshakeReply) {
        m_handshake.Set();
        return;
    }
    if (m_onRecord) m_onRecord(record);
}

bool ServiceClient::Send(RecordView record) {
    std::lock_guard lock(m_sendLock);
    if (!m_socket) return false;
    // The socket is non-blocking while the receiver selects its events: a
    // full send buffer is waited out briefly.
    const ULONGLONG giveUp = GetTickCount64() + 3000;
    size_t sent = 0;
    while (sent < record.size()) {
        const auto* bytes = reinterpret_cast<const char*>(record.data() + sent);
        const int size = static_cast<int>(record.size() - sent);
        const int n = m_config.Datagrams
                          ? sendto(m_socket.Get(), bytes, size, 0,
                                   reinterpret_cast<const sockaddr*>(&m_address), sizeof m_address)
                          : send(m_socket.Get(), bytes, size, 0);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (WSAGetLastError() == WSAEWOULDBLOCK && GetTickCount64() < giveUp) {
            Sleep(1);
        } else {
            return false;
        }
    }
    return true;
}

WaitResult ServiceClient::Wait(const ReplySignal& signal, DWORD timeoutMs) {
    m_deadline = GetTickCount64() + timeoutMs;
    return WaitUntilDeadline(signal);
}

WaitResult ServiceClient::WaitUntilDeadline(const ReplySignal& signal) {
    for (;;) {
        if (signal.IsSet()) return WaitResult::Signalled;
        if (EventIsSet(m_config.CancelEvent)) return WaitResult::Cancelled;
        const ULONGLONG now = GetTickCount64();
        const ULONGLONG deadline = m_deadline;
        if (now > deadline) return WaitResult::TimedOut;
        const DWORD remaining =
            static_cast<DWORD>(std::min<ULONGLONG>(deadline - now + 1, INFINITE - 1));
        HANDLE handles[] = {signal.Event(), m_renewed.Get(), m_config.CancelEvent};
        const DWORD count = m_config.CancelEvent ? 3 : 2;
        const DWORD woke = MsgWaitForMultipleObjectsEx(count, handles, remaining, QS_ALLINPUT,
                                                       MWMO_INPUTAVAILABLE);
        if (woke == WAIT_OBJECT_0 + count) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT) {
                    PostQuitMessage(static_cast<int>(message.wParam));
                    return WaitResult::Cancelled;
                }
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        } else if (woke == WAIT_FAILED) {
            return WaitResult::TimedOut;
        }
    }
}

bool ServiceClient::SendAndWait(RecordView record, ReplySignal& signal, DWORD timeoutMs,
                                WaitResult* result) {
    signal.Clear();
    // The time-out starts before the record leaves: the receiver may handle
    // the reply and renew the wait (RenewWait) before this thread waits.
    m_deadline = GetTickCount64() + timeoutMs;
    if (!Send(record)) {
        if (result) *result = WaitResult::TimedOut;
        return false;
    }
    const WaitResult ended = WaitUntilDeadline(signal);
    if (result) *result = ended;
    return true;
}

void ServiceClient::RenewWait(DWORD timeoutMs) {
    m_deadline = GetTickCount64() + timeoutMs;
    SetEvent(m_renewed.Get());
}

}  // namespace suite::net
