#pragma once
// A scripted service on a loopback address, started by a test: it reads the
// client's records (cut by the record set's framer, or one per datagram),
// asks the script what to answer and writes that back, piece by piece and
// with pauses when the script says so. Shared by the message and update
// client tests.
#include <windows.h>

#include <winsock2.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "suite/net/RecordAssembler.h"
#include "suite/net/ServiceClient.h"

namespace suite::net::testing {

class FakeService {
public:
    // One write of the answer, after a pause.
    struct Write {
        Record bytes;
        DWORD pauseMs = 0;
    };
    using Script = std::function<std::vector<Write>(RecordView request)>;

    struct Options {
        std::string Address = "127.0.0.1";
        uint16_t Port = 0;  // 0: any free port
        bool Datagrams = false;
        const RecordFramer* Framer = nullptr;  // TCP: how requests are cut
        bool Listen = true;                    // false: accept nothing (connections wait)
        // Datagrams: answer from this address and a port of its own, not
        // from the address and port the request went to ("" for those).
        std::string AnswerFrom;
    };

    FakeService(Options options, Script script);
    ~FakeService();
    FakeService(const FakeService&) = delete;
    FakeService& operator=(const FakeService&) = delete;

    uint16_t Port() const { return m_port; }
    // Every request read so far, in order.
    std::vector<Record> Requests() const;
    int Connections() const { return m_connections; }

private:
    void Serve();
    void ServeConnection(SOCKET connection);
    void Answer(SOCKET socket, RecordView request, const sockaddr_in* peer);

    Options m_options;
    Script m_script;
    WinsockSession m_winsock;
    UniqueSocket m_socket;
    UniqueSocket m_answerSocket;  // Datagrams with AnswerFrom
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_lock;
    std::vector<Record> m_requests;
    std::thread m_thread;
};

// Bytes of a record given as text.
inline Record RecordOf(std::string_view text) {
    return Record(text.begin(), text.end());
}

}  // namespace suite::net::testing
