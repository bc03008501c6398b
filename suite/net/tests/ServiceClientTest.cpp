#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "suite/net/ServiceClient.h"
#include "suite/net/tests/FakeService.h"
#include "suite/net/tests/TableFramer.h"

namespace suite::net {
namespace {

using testing::FakeService;
using testing::RecordOf;
using testing::TableFramer;

// The handshake "-" / ","; a 48-byte request "P"; replies "&" and ")" of one
// byte and "H" of 712.
constexpr size_t kLongReplySize = 712;
const TableFramer kRequests{{'-', 1}, {'P', 48}};
const TableFramer kReplies{{',', 1}, {'&', 1}, {')', 1}, {'H', kLongReplySize}};

// A long reply whose bytes differ from one place to the next.
Record LongReply() {
    Record record(kLongReplySize);
    for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(i * 7 + 1);
    record[0] = 'H';
    return record;
}

FakeService::Options At(const char* address, uint16_t port = 0, bool listen = true) {
    FakeService::Options options;
    options.Address = address;
    options.Port = port;
    options.Framer = &kRequests;
    options.Listen = listen;
    return options;
}

// Answers the handshake, and each other request with `answer`.
FakeService::Script Answering(std::vector<FakeService::Write> answer = {}) {
    return [answer](RecordView request) -> std::vector<FakeService::Write> {
        if (request[0] == '-') return {{RecordOf(",")}};
        return answer;
    };
}

struct Received {
    std::mutex lock;
    std::vector<Record> records;
    void Add(RecordView r) {
        std::lock_guard hold(lock);
        records.emplace_back(r.begin(), r.end());
    }
};

ServiceClientConfig ConfigFor(std::vector<std::string> hosts, uint16_t port,
                              HANDLE cancel = nullptr) {
    ServiceClientConfig config;
    config.Endpoints = {std::move(hosts), port};
    config.Framer = &kReplies;
    config.CancelEvent = cancel;
    return config;
}

TEST(ServiceClient, ConnectsToTheFirstHostThatAnswersTheHandshake) {
    FakeService answering(At("127.0.0.4"), Answering());
    const uint16_t port = answering.Port();
    FakeService silent(At("127.0.0.3", port, /*listen=*/false), Answering());
    // 127.0.0.2 refuses, a name that does not resolve fails, 127.0.0.3
    // accepts but never answers, 127.0.0.4 answers.
    ServiceClient client(
        ConfigFor({"127.0.0.2", "no-such-host.invalid", "127.0.0.3", "127.0.0.4", "127.0.0.5"},
                  port),
        nullptr);
    ASSERT_TRUE(client.Connect());
    EXPECT_EQ(client.HostName(), "127.0.0.4");
    EXPECT_EQ(ntohs(client.ServerAddress().sin_port), port);
    EXPECT_EQ(answering.Connections(), 1);
    EXPECT_EQ(answering.Requests(), std::vector<Record>{RecordOf("-")});
}

TEST(ServiceClient, NoHostAnsweringFailsWithinTheTimeOuts) {
    FakeService silent(At("127.0.0.1", 0, false), Answering());
    const ULONGLONG start = GetTickCount64();
    ServiceClient client(
        ConfigFor({"127.0.0.1", "127.0.0.1", "127.0.0.2", "127.0.0.2", "127.0.0.2"}, silent.Port()),
        nullptr);
    EXPECT_FALSE(client.Connect());
    EXPECT_FALSE(client.Connected());
    EXPECT_FALSE(client.Send(RecordOf("(")));
    // Two silent hosts at 3 s each; the refusing ones fail at once.
    EXPECT_LT(GetTickCount64() - start, 15000u);
}

// `reply` padded to 1,024 bytes with `padding`, as a service sends it.
Record Padded(Record reply, std::string_view padding = std::string_view("\0", 1)) {
    while (reply.size() < 1024) reply.push_back(padding[reply.size() % padding.size()]);
    return reply;
}

TEST(ServiceClient, EachBlockIsOneReplyWhateverItsPaddingHolds) {
    const Record longReply = LongReply();
    const Record paddedLong = Padded(longReply, "&)");
    std::vector<FakeService::Write> writes = {
        // Padding that holds reply bytes: a long reply's type among zeros.
        {Padded(RecordOf("&"), std::string_view("\0\0H\0", 4))},
        // A padded long reply split over two sends.
        {Record(paddedLong.begin(), paddedLong.begin() + 5), 30},
        {Record(paddedLong.begin() + 5, paddedLong.end()), 30},
        // A block that starts no reply, then a reply with garbage after it.
        {RecordOf("x&)"), 30},
        {RecordOf(")&&H"), 30},
    };
    FakeService service(At("127.0.0.1"),
                        [writes](RecordView request) -> std::vector<FakeService::Write> {
                            if (request[0] == '-') return {{Padded(RecordOf(","))}};
                            return writes;
                        });
    Received received;
    ReplySignal done;
    ServiceClient client(ConfigFor({"127.0.0.1"}, service.Port()), [&](RecordView record) {
        received.Add(record);
        if (record[0] == ')') done.Set();
    });
    ASSERT_TRUE(client.Connect());
    WaitResult result;
    Record poll(48, 0);
    poll[0] = 'P';
    EXPECT_TRUE(client.SendAndWait(poll, done, 3000, &result));
    EXPECT_EQ(result, WaitResult::Signalled);
    Sleep(100);  // anything the padding would have made arrives by now
    std::lock_guard hold(received.lock);
    ASSERT_EQ(received.records.size(), 3u);
    EXPECT_EQ(received.records[0], RecordOf("&"));
    EXPECT_EQ(received.records[1], longReply);
    EXPECT_EQ(received.records[2], RecordOf(")"));
}

TEST(ServiceClient, WaitsEndByTimeOutRenewalCancelOrQuit) {
    FakeService service(At("127.0.0.1"), Answering());
    HANDLE cancel = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ServiceClient client(ConfigFor({"127.0.0.1"}, service.Port(), cancel), nullptr);
    ASSERT_TRUE(client.Connect());
    ReplySignal never;

    ULONGLONG start = GetTickCount64();
    EXPECT_EQ(client.Wait(never, 200), WaitResult::TimedOut);
    EXPECT_GE(GetTickCount64() - start, 200u);

    // A renewal from another thread keeps the wait going past its first time-out.
    start = GetTickCount64();
    std::thread renewer([&] {
        Sleep(150);
        client.RenewWait(400);
    });
    EXPECT_EQ(client.Wait(never, 200), WaitResult::TimedOut);
    renewer.join();
    EXPECT_GE(GetTickCount64() - start, 500u);

    // A quit message ends the wait and stays for the thread's own loop.
    PostQuitMessage(3);
    EXPECT_EQ(client.Wait(never, 5000), WaitResult::Cancelled);
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);

    SetEvent(cancel);
    start = GetTickCount64();
    EXPECT_EQ(client.Wait(never, 5000), WaitResult::Cancelled);
    EXPECT_LT(GetTickCount64() - start, 1000u);
    CloseHandle(cancel);
}

TEST(ServiceClient, DatagramProbeTakesAnAnswerFromAnyAddressAndPort) {
    // The usage service may answer from another port or another address
    // than the one probed; reports still go to the address probed.
    for (const char* answerFrom : {"", "127.0.0.1", "127.0.0.2"}) {
        FakeService::Options options = At("127.0.0.1");
        options.Datagrams = true;
        options.AnswerFrom = answerFrom;
        FakeService service(options, [](RecordView request) -> std::vector<FakeService::Write> {
            if (request[0] == '1') return {{RecordOf("0 online")}};
            return {{RecordOf("?")}};
        });
        ServiceClientConfig config = ConfigFor({"127.0.0.1"}, service.Port());
        config.Datagrams = true;
        config.Framer = nullptr;
        config.HandshakeRecord = '1';
        config.HandshakeReply = '0';
        ServiceClient client(config, nullptr);
        ASSERT_TRUE(client.Connect()) << "answer from '" << answerFrom << "'";
        EXPECT_TRUE(client.Send(RecordOf("2report")));
        for (int i = 0; i < 200 && service.Requests().size() < 2; ++i) Sleep(10);
        EXPECT_EQ(service.Requests(), (std::vector<Record>{RecordOf("1"), RecordOf("2report")}))
            << "answer from '" << answerFrom << "'";
    }
}

TEST(ServiceClient, DatagramProbeOfSilentHostsEndsWithinItsWaits) {
    FakeService::Options options = At("127.0.0.1");
    options.Datagrams = true;
    FakeService silent(options, [](RecordView) { return std::vector<FakeService::Write>{}; });
    ServiceClientConfig config = ConfigFor({"127.0.0.1", "127.0.0.2"}, silent.Port());
    config.Datagrams = true;
    config.Framer = nullptr;
    config.HandshakeRecord = '1';
    config.HandshakeReply = '0';
    config.HandshakeTimeoutMs = 500;
    ServiceClient client(config, nullptr);
    const ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(client.Connect());
    const ULONGLONG took = GetTickCount64() - start;
    EXPECT_GE(took, 1000u) << "each host is waited for";
    EXPECT_LT(took, 3000u);
}

TEST(ServiceClient, EndsItsReceiverWhileTheServiceKeepsTheConnectionOpen) {
    FakeService service(At("127.0.0.1"), Answering());
    ULONGLONG start = 0;
    {
        ServiceClient client(ConfigFor({"127.0.0.1"}, service.Port()), nullptr);
        ASSERT_TRUE(client.Connect());
        start = GetTickCount64();
    }  // the destructor stops the receiver waiting on the open connection
    EXPECT_LT(GetTickCount64() - start, 1000u);
}

}  // namespace
}  // namespace suite::net
