#pragma once
// The connection to one of the maker's services, shared by the message
// client and the update clients: the first of the service hosts that answers
// the handshake, a receiver thread that turns what arrives into records, and
// the wait of a request for its reply, during which the waiting thread keeps
// handling its own messages.
//
// One object serves one exchange: Connect, then any number of Send / Wait,
// then destruction, which stops the receiver (never by killing it) and
// closes the socket.
#include <windows.h>

#include <winsock2.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/win/UniqueHandle.h"
#include "suite/net/RecordAssembler.h"
#include "suite/net/ReplyAssembler.h"
#include "suite/net/ServiceHosts.h"

namespace suite::net {

struct SocketTraits {
    static SOCKET Invalid() noexcept { return INVALID_SOCKET; }
    static bool IsValid(SOCKET s) noexcept { return s != INVALID_SOCKET; }
    static void Close(SOCKET s) noexcept { ::closesocket(s); }
};
using UniqueSocket = platform::win::UniqueResource<SOCKET, SocketTraits>;

// Windows Sockets 2.2 for the lifetime of the object.
class WinsockSession {
public:
    WinsockSession();
    ~WinsockSession();
    WinsockSession(const WinsockSession&) = delete;
    WinsockSession& operator=(const WinsockSession&) = delete;
    bool Started() const { return m_started; }

private:
    bool m_started = false;
};

// A flag that a request waits for, set from any thread.
class ReplySignal {
public:
    ReplySignal();
    void Set();
    void Clear();
    bool IsSet() const;
    HANDLE Event() const { return m_event.Get(); }

private:
    platform::win::UniqueHandle m_event;  // manual reset
};

enum class WaitResult {
    Signalled,  // the awaited flag was set
    TimedOut,   // the time-out passed since the send (or the last renewal)
    Cancelled,  // the cancel event was set, or a quit message arrived
};

struct ServiceClientConfig {
    ServiceEndpoints Endpoints;
    bool Datagrams = false;                // UDP: every datagram is one record, from any sender
    const RecordFramer* Framer = nullptr;  // TCP: each reply's length by its type byte
    uint8_t HandshakeRecord = '-';         // the one byte sent after connecting
    uint8_t HandshakeReply = ',';          // the type byte that answers it
    DWORD HandshakeTimeoutMs = 3000;
    DWORD ConnectTimeoutMs = 3000;  // per host
    HANDLE CancelEvent = nullptr;   // not owned; when set, every wait ends at once
};

// The most a TCP read takes: one reply of a service.
inline constexpr int kMaxReplyBlock = 1024;

class ServiceClient {
public:
    // Called on the receiver thread with every record but the handshake reply.
    using RecordHandler = std::function<void(RecordView record)>;

    ServiceClient(ServiceClientConfig config, RecordHandler onRecord);
    ~ServiceClient();
    ServiceClient(const ServiceClient&) = delete;
    ServiceClient& operator=(const ServiceClient&) = delete;

    // Tries the hosts in order: resolve, connect, start the receiver, send
    // the handshake and wait for its reply. True with the first that
    // answers; false when none did (or Windows Sockets could not start).
    bool Connect();
    bool Connected() const { return m_connected; }
    // The host that answered (or was last tried), and its IPv4 address.
    const std::string& HostName() const { return m_hostName; }
    const sockaddr_in& ServerAddress() const { return m_address; }

    // Sends the whole record; callable from any thread, the receiver's too.
    bool Send(RecordView record);

    // Waits until `signal` is set or more than `timeoutMs` have passed since
    // the call (or since the last RenewWait). Meanwhile the calling thread's
    // messages are handled; a quit message ends the wait and is posted again
    // for the thread's own loop.
    WaitResult Wait(const ReplySignal& signal, DWORD timeoutMs);
    // Clears `signal`, sends, and waits for it; false when the record could
    // not be sent. `result` tells how the wait ended.
    bool SendAndWait(RecordView record, ReplySignal& signal, DWORD timeoutMs,
                     WaitResult* result = nullptr);
    // Restarts the running wait's time-out from now, from any thread.
    void RenewWait(DWORD timeoutMs);

private:
    bool TryHost(const std::string& host);
    WaitResult WaitUntilDeadline(const ReplySignal& signal);
    void StartReceiver();
    void StopReceiver();
    void Receive();
    void Deliver(RecordView record);

    ServiceClientConfig m_config;
    RecordHandler m_onRecord;
    WinsockSession m_winsock;
    UniqueSocket m_socket;
    sockaddr_in m_address{};
    std::string m_hostName;
    bool m_connected = false;
    std::mutex m_sendLock;

    std::thread m_receiver;
    platform::win::UniqueHandle m_stop;     // manual reset: the receiver ends
    platform::win::UniqueHandle m_renewed;  // auto reset: a wait's deadline moved
    ReplySignal m_handshake;
    std::atomic<uint64_t> m_deadline{0};  // GetTickCount64 time the running wait ends
};

}  // namespace suite::net
