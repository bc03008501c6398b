/*
 * Runs a test's scripted service. The constructor binds a loopback socket, listening on it for
 * TCP, and starts one thread that polls in 50 ms steps so the destructor's stop flag is seen
 * promptly. For TCP, each accepted connection is served to its end before the next is accepted,
 * with requests cut by a RecordAssembler. For UDP, each datagram is one request. Every request is
 * stored under the lock before the script's writes go back, each after its pause.
 */
#include "suite/net/tests/FakeService.h"

#include <ws2tcpip.h>

#include <stdexcept>

namespace suite::net::testing {

namespace {

// Waits up to 50 ms for `socket` to become readable.
bool Readable(SOCKET socket) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(socket, &set);
    timeval wait{0, 50 * 1000};
    // Windows ignores the first argument; a positive count means the one socket in the set is
    // readable, so the following recv does not block.
    return select(0, &set, nullptr, nullptr, &wait) > 0;
}

}  // namespace

FakeService::FakeService(Options options, Script script)
    : m_options(std::move(options)), m_script(std::move(script)) {
    m_socket.Reset(socket(AF_INET, m_options.Datagrams ? SOCK_DGRAM : SOCK_STREAM, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_options.Port);
    inet_pton(AF_INET, m_options.Address.c_str(), &address.sin_addr);
    if (!m_socket ||
        bind(m_socket.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("fake service: cannot bind " + m_options.Address);
    // When Port is 0 the system picks a free port; getsockname reads the one bound so tests can
    // connect to it.
    int length = sizeof address;
    getsockname(m_socket.Get(), reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    if (!m_options.Datagrams && listen(m_socket.Get(), 8) != 0)
        throw std::runtime_error("fake service: cannot listen");
    if (m_options.Datagrams && !m_options.AnswerFrom.empty()) {
        sockaddr_in from{};
        from.sin_family = AF_INET;
        inet_pton(AF_INET, m_options.AnswerFrom.c_str(), &from.sin_addr);
        m_answerSocket.Reset(socket(AF_INET, SOCK_DGRAM, 0));
        if (!m_answerSocket ||
            bind(m_answerSocket.Get(), reinterpret_cast<sockaddr*>(&from), sizeof from) != 0)
            throw std::runtime_error("fake service: cannot bind " + m_options.AnswerFrom);
    }
    m_thread = std::thread([this] { Serve(); });
}

FakeService::~FakeService() {
    m_stop = true;
    // Setting the flag before joining lets Serve and ServeConnection leave within one 50 ms poll.
    if (m_thread.joinable()) m_thread.join();
}

std::vector<Record> FakeService::Requests() const {
    std::lock_guard lock(m_lock);
    return m_requests;
}

void FakeService::Serve() {
    while (!m_stop) {
        if (!Readable(m_socket.Get())) continue;
        if (m_options.Datagrams) {
            uint8_t buffer[2048];
            sockaddr_in peer{};
            int peerLength = sizeof peer;
            const int n = recvfrom(m_socket.Get(), reinterpret_cast<char*>(buffer), sizeof buffer,
                                   0, reinterpret_cast<sockaddr*>(&peer), &peerLength);
            // With AnswerFrom set, replies leave from the separate socket, so the client sees
            // another source address and port.
            const SOCKET answer = m_answerSocket ? m_answerSocket.Get() : m_socket.Get();
            if (n > 0) Answer(answer, RecordView(buffer, static_cast<size_t>(n)), &peer);
            continue;
        }
        if (!m_options.Listen) continue;  // the connection stays in the backlog, unanswered
        UniqueSocket connection(accept(m_socket.Get(), nullptr, nullptr));
        if (!connection) continue;
        ++m_connections;
        ServeConnection(connection.Get());
    }
}

void FakeService::ServeConnection(SOCKET connection) {
    RecordAssembler assembler(*m_options.Framer);
    uint8_t buffer[2048];
    while (!m_stop) {
        if (!Readable(connection)) continue;
        const int n = recv(connection, reinterpret_cast<char*>(buffer), sizeof buffer, 0);
        // Zero is an orderly close and a negative value an error; either ends this connection, and
        // Serve goes back to accepting.
        if (n <= 0) return;  // the client is done with this connection
        assembler.Feed(RecordView(buffer, static_cast<size_t>(n)),
                       [&](RecordView request) { Answer(connection, request, nullptr); });
    }
}

void FakeService::Answer(SOCKET socket, RecordView request, const sockaddr_in* peer) {
    {
        std::lock_guard lock(m_lock);
        m_requests.emplace_back(request.begin(), request.end());
    }
    for (const Write& write : m_script(request)) {
        if (write.pauseMs) Sleep(write.pauseMs);
        const auto* bytes = reinterpret_cast<const char*>(write.bytes.data());
        const int size = static_cast<int>(write.bytes.size());
        if (peer) {
            sendto(socket, bytes, size, 0, reinterpret_cast<const sockaddr*>(peer), sizeof *peer);
        } else {
            send(socket, bytes, size, 0);
        }
    }
}

}  // namespace suite::net::testing
