// The viewer's exchanges against a scripted message service on loopback,
// with the suite settings pointing the client at it, real windows receiving
// the posted results, and the channel files on disk.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "messages/QuentaSession.h"
#include "messages/tests/TestSupport.h"
#include "platform/win/IniFile.h"
#include "platform/win/Registry.h"
#include "platform/win/WideText.h"
#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"
#include "suite/VersionInfo.h"
#include "suite/net/ServiceHosts.h"
#include "suite/net/ServiceSettings.h"
#include "suite/net/tests/FakeService.h"

namespace messages {
namespace {

namespace win = platform::win;
using suite::net::kServiceHostsValue;
using suite::net::ServiceKind;
using suite::net::ServicePortValueName;
using suite::net::testing::FakeService;
using suite::net::testing::RecordOf;
using testing::Big5;
using testing::ChannelReplyRecord;
using testing::HelloReplyRecord;

constexpr char kClientTitle[] = "Dorvel 測試視窗";
constexpr char kSuiteKey[] = "KEY-7";

// ---- windows of the test thread -----------------------------------------

class TestWindow {
public:
    using Handler = std::function<bool(UINT, WPARAM, LPARAM)>;
    TestWindow(const char* text, HWND parent, Handler handler) : m_handler(std::move(handler)) {
        static const ATOM kClass = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM w, LPARAM l) -> LRESULT {
                if (message == WM_NCCREATE) {
                    const auto* create = reinterpret_cast<CREATESTRUCTW*>(l);
                    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                                      reinterpret_cast<LONG_PTR>(create->lpCreateParams));
                }
                auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
                if (self && self->m_handler && self->m_handler(message, w, l)) return 0;
                return DefWindowProcW(hwnd, message, w, l);
            };
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"QuentaTestWindow";
            return RegisterClassW(&wc);
        }();
        m_hwnd = CreateWindowExW(0, MAKEINTATOM(kClass), win::Widen(text).c_str(),
                                 parent && parent != HWND_MESSAGE ? WS_CHILD : WS_OVERLAPPED, 0, 0,
                                 100, 20, parent, nullptr, GetModuleHandleW(nullptr), this);
    }
    ~TestWindow() { DestroyWindow(m_hwnd); }
    HWND Get() const { return m_hwnd; }

private:
    Handler m_handler;
    HWND m_hwnd = nullptr;
};

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!done()) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done()) break;
        if (GetTickCount64() > end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

class RecordingHooks : public ChannelViewHooks {
public:
    int ShownChannel() const override { return shown; }
    void CloseDetailPopup() override { ++closedPopups; }
    void ChannelUpdated(int index, bool appended) override { updated.push_back({index, appended}); }
    void PollIntervalChanged(uint32_t ms) override { intervals.push_back(ms); }
    void ExchangeFinished(ExchangeKind kind, PostOutcome outcome) override {
        finished.push_back({kind, outcome});
    }

    int shown = -1;
    int closedPopups = 0;
    std::vector<std::pair<int, bool>> updated;
    std::vector<uint32_t> intervals;
    std::vector<std::pair<ExchangeKind, PostOutcome>> finished;
};

// ---- the scripted service -------------------------------------------------

const QuentaRequestFramer kRequests;

class ScriptedQuenta {
public:
    Record hello = HelloReplyRecord(0, {}, 300, 15);
    std::map<int, Record> channels;              // answers to "%" by index
    std::set<int> lostOnce;                      // indexes whose first request goes unanswered
    std::map<int, DWORD> latePauses;             // indexes answered only after this pause
    std::vector<FakeService::Write> afterHello;  // written after the hello reply
    std::vector<Record> pollAnswer = {RecordOf("&")};
    bool acknowledgePost = true;

    FakeService::Script Script() {
        return [this](RecordView request) -> std::vector<FakeService::Write> {
            std::lock_guard hold(m_lock);
            switch (request[0]) {
                case kHandshakeRecord:
                    return {{RecordOf(",")}};
                case kSendHelloRecord: {
                    std::vector<FakeService::Write> writes = {{hello}};
                    writes.insert(writes.end(), afterHello.begin(), afterHello.end());
                    return writes;
                }
                case kRequestChannelRecord: {
                    const int index = request[1];
                    if (lostOnce.erase(index) || !channels.count(index)) return {};
                    const auto late = latePauses.find(index);
                    return {{channels[index], late == latePauses.end() ? DWORD{0} : late->second}};
                }
                case kPollUserMessagesRecord: {
                    std::vector<FakeService::Write> writes;
                    for (const Record& r : pollAnswer) writes.push_back({r});
                    return writes;
                }
                case kPostUserMessageRecord:
                    if (acknowledgePost) return {{RecordOf(")")}};
                    return {};
            }
            return {};
        };
    }

private:
    std::mutex m_lock;
};

std::vector<std::pair<std::string, std::string>> BuiltinVersions(int count) {
    return std::vector<std::pair<std::string, std::string>>(static_cast<size_t>(count),
                                                            {"090723", "01"});
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(std::filesystem::path(win::Widen(path)), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// ---- the fixture ---------------------------------------------------------

class QuentaExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearSuiteStores();
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        m_folder = win::Narrow(temp) + "quenta-test-" + std::to_string(GetCurrentProcessId()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(win::Widen(m_folder));
        std::filesystem::create_directories(win::Widen(m_folder));
        SetSetting(suite::kRegInfo, suite::kValueKey, kSuiteKey);
    }
    void TearDown() override {
        m_session.reset();
        ClearSuiteStores();
        std::filesystem::remove_all(win::Widen(m_folder));
    }

    static void ClearSuiteStores() {
        ASSERT_TRUE(win::DeleteRegistryTree(HKEY_LOCAL_MACHINE, suite::kRegMakerRoot,
                                            suite::kSuiteRegistryView));
        DeleteFileW(win::Widen(suite::SuiteIniInWindows()).c_str());
    }
    static void SetSetting(const char* keyPath, const char* name, const std::string& value) {
        auto key = win::RegistryKey::Create(HKEY_LOCAL_MACHINE, keyPath,
                                            KEY_ALL_ACCESS | suite::kSuiteRegistryView);
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->WriteString(name, value));
    }
    static void PointAt(const std::string& hosts, uint16_t port) {
        SetSetting(suite::kRegServices, kServiceHostsValue, hosts);
        auto key = win::RegistryKey::Create(HKEY_LOCAL_MACHINE, suite::kRegServices,
                                            KEY_ALL_ACCESS | suite::kSuiteRegistryView);
        ASSERT_TRUE(key->WriteDword(ServicePortValueName(ServiceKind::Message), port));
    }

    // A service on 127.0.0.1 that the settings point at.
    FakeService& StartService() {
        FakeService::Options options;
        options.Framer = &kRequests;
        m_service = std::make_unique<FakeService>(options, m_quenta.Script());
        PointAt("127.0.0.1", m_service->Port());
        return *m_service;
    }

    QuentaSession& Session() {
        if (!m_session) {
            suite::SYSTEM_VERSION_INFO info;
            suite::FillVersionInfo(info, suite::kQuentaIdentity);
            m_session = std::make_unique<QuentaSession>(
                QuentaSessionConfig{m_folder, VersionFieldsOf(info)}, m_sessionWindow.Get(),
                m_hooks);
            m_session->Clients().Register(kClientTitle);
        }
        return *m_session;
    }

    // Starts an exchange and handles the window's messages until it ends.
    PostOutcome Run(ExchangeKind kind, const UserMessage& message = {}) {
        const size_t before = m_hooks.finished.size();
        switch (kind) {
            case ExchangeKind::ChannelRefresh:
                Session().StartChannelRefresh();
                break;
            case ExchangeKind::UserMessagePoll:
                EXPECT_TRUE(Session().StartUserMessagePoll());
                break;
            case ExchangeKind::UserMessagePost:
                Session().StartUserMessagePost(message);
                break;
        }
        EXPECT_TRUE(PumpUntil([&] { return m_hooks.finished.size() > before; }, 40000));
        if (m_hooks.finished.size() <= before) return PostOutcome::Failed;
        EXPECT_EQ(m_hooks.finished.back().first, kind);
        return m_hooks.finished.back().second;
    }

    std::vector<Record> RequestsOfType(uint8_t type) const {
        std::vector<Record> found;
        for (const Record& r : m_service->Requests())
            if (r[0] == type) found.push_back(r);
        return found;
    }
    std::vector<int> RequestedChannels() const {
        std::vector<int> indexes;
        for (const Record& r : RequestsOfType(kRequestChannelRecord)) indexes.push_back(r[1]);
        return indexes;
    }
    WinIniStore TitleFile() const { return WinIniStore(m_folder + "\\Quenta.tit"); }
    WinIniStore DataFile() const { return WinIniStore(m_folder + "\\Quenta.dat"); }

    std::string m_folder;
    ScriptedQuenta m_quenta;
    std::unique_ptr<FakeService> m_service;
    RecordingHooks m_hooks;
    std::unique_ptr<QuentaSession> m_session;
    TestWindow m_sessionWindow{"", HWND_MESSAGE, [this](UINT m, WPARAM w, LPARAM l) {
                                   return m_session && m_session->HandleWindowMessage(m, w, l);
                               }};
    // A registered main program with its message panel.
    std::vector<std::tuple<UINT, WPARAM, LPARAM>> m_panelMessages;
    TestWindow m_clientWindow{kClientTitle, nullptr, nullptr};
    TestWindow m_panel{"TCNQuenta_Msg", m_clientWindow.Get(), [this](UINT m, WPARAM w, LPARAM l) {
                           if (m < WM_QUENTA_SHOW || m > WM_QUENTA_READ) return false;
                           m_panelMessages.push_back({m, w, l});
                           return true;
                       }};
};

// ---- ChannelRefresh --------------------------------------------------------

TEST_F(QuentaExchangeTest, RefreshRequestsChangedAndNewChannelsAndStoresThem) {
    auto versions = BuiltinVersions(10);
    versions[1] = {"090723", "02"};  // the revision alone differs
    versions[8] = {"090801", "01"};
    versions[9] = {"090801", "01"};
    m_quenta.hello = HelloReplyRecord(10, versions, 600, 12);
    m_quenta.channels[1] =
        ChannelReplyRecord(1, 0, "090723", "02", Big5("Orvana 新消息"), Big5("標題"), "x", "");
    m_quenta.channels[8] = ChannelReplyRecord(8, 0, "090801", "01", Big5("新頻道"), Big5("新"),
                                              Big5("a\\nb\n"), "http://x/");
    m_quenta.channels[9] = ChannelReplyRecord(9, 2, "090801", "01", Big5("Quenta 快訊"),
                                              Big5("快訊"), Big5("內容"), "");
    StartService();
    EXPECT_FALSE(Session().LoadChannelTable()) << "no data file yet: built-in channels";
    m_hooks.shown = 1;

    EXPECT_EQ(Run(ExchangeKind::ChannelRefresh), PostOutcome::Succeeded);

    EXPECT_EQ(RequestedChannels(), (std::vector<int>{1, 8, 9}));
    const Record hello = RequestsOfType(kSendHelloRecord).at(0);
    EXPECT_EQ(std::string(hello.begin() + 1, hello.begin() + 19), std::string("OVSQU\0"
                                                                              "090723\0"
                                                                              "01\0"
                                                                              "b\0",
                                                                              18));
    EXPECT_EQ(std::string(hello.begin() + 19, hello.begin() + 25), std::string("KEY-7\0", 6));
    EXPECT_EQ(RequestsOfType(kRequestChannelRecord).at(0).size(), kRequestChannelSize);

    const ChannelTable& table = Session().Table();
    EXPECT_EQ(table.ChannelCount, 10);
    EXPECT_EQ(table.Slots[1].Revision, "02");
    EXPECT_EQ(table.Slots[8].Content, "a\nb");
    EXPECT_EQ(table.Slots[9].Highlight, kHighlightPushed);
    EXPECT_EQ(table.HighlightSeconds, 12);
    EXPECT_EQ(m_hooks.intervals, std::vector<uint32_t>{600000u});
    EXPECT_EQ(m_hooks.updated,
              (std::vector<std::pair<int, bool>>{{1, false}, {8, true}, {9, true}}));
    EXPECT_EQ(m_hooks.closedPopups, 1) << "the pop-up showed channel 1";

    // The pushed channel reached the registered program's panel.
    ASSERT_TRUE(PumpUntil([&] { return !m_panelMessages.empty(); }, 2000));
    EXPECT_EQ(m_panelMessages,
              (std::vector<std::tuple<UINT, WPARAM, LPARAM>>{{WM_QUENTA_HIGHLIGHT, 9, 12}}));

    // Both files on disk: the panel's title file and the next start's table.
    WinIniStore titleFile = TitleFile();
    const auto titles = ReadTitleFile(titleFile);
    ASSERT_TRUE(titles);
    EXPECT_EQ(titles->Entries.size(), 10u);
    EXPECT_EQ(titles->HighlightSeconds, 12);
    EXPECT_EQ(titles->Entries[9].Title, "Quenta 快訊");
    EXPECT_TRUE(titles->Entries[9].Read);
    WinIniStore titles2 = TitleFile();
    WinIniStore data = DataFile();
    ChannelFiles files(titles2, data);
    ChannelTable next;
    ASSERT_TRUE(files.LoadTable(next, "OVSQU09072301b"));
    EXPECT_EQ(next.ChannelCount, 10);
    EXPECT_EQ(next.Slots[8].Link, "http://x/");
    EXPECT_EQ(EncryptedIni(data, kChannelFilePassPhrase).ReadInteger("QUENTA_F", "QUENTA_F10"), 2);
    // The stream form: upper-case hex ending in the zero byte "00".
    const std::string raw =
        win::ReadIniString(m_folder + "\\Quenta.dat", "QUENTA_A", "QUENTA_C", "");
    EXPECT_EQ(raw, EncodeFileValue("10", platform::crypto::GenerateLMDKey("OVSQU")));
    EXPECT_EQ(raw.substr(raw.size() - 2), "00");
}

TEST_F(QuentaExchangeTest, ServerCountZeroRequestsNothingAndIntervalZeroStopsThePoll) {
    m_quenta.hello = HelloReplyRecord(0, BuiltinVersions(3), 0, 15);
    StartService();
    Session().LoadChannelTable();
    EXPECT_EQ(Run(ExchangeKind::ChannelRefresh), PostOutcome::Succeeded);
    EXPECT_EQ(m_service->Requests().size(), 2u) << "handshake and hello only";
    EXPECT_TRUE(RequestedChannels().empty());
    EXPECT_EQ(m_hooks.intervals, std::vector<uint32_t>{0u});
    EXPECT_EQ(Session().PollTimerInterval(), 0u);
}

TEST_F(QuentaExchangeTest, TimersRefreshAfterASecondAndPollAtTheServicesInterval) {
    m_quenta.hello = HelloReplyRecord(0, {}, 1, 15);
    StartService();
    Session().LoadChannelTable();
    EXPECT_EQ(Session().PollTimerInterval(), 300000u);
    const ULONGLONG start = GetTickCount64();
    Session().StartTimers();
    ASSERT_TRUE(PumpUntil([&] { return !m_hooks.finished.empty(); }, 5000));
    EXPECT_EQ(m_hooks.finished[0].first, ExchangeKind::ChannelRefresh);
    EXPECT_GE(GetTickCount64() - start, 900u) << "the first refresh waits about a second";
    EXPECT_EQ(Session().PollTimerInterval(), 1000u);
    // The poll timer now ticks every second.
    ASSERT_TRUE(PumpUntil([&] { return !RequestsOfType(kPollUserMessagesRecord).empty(); }, 5000));
    EXPECT_EQ(RequestsOfType(kSendHelloRecord).size(), 1u) << "the next refresh is six hours away";
}

TEST_F(QuentaExchangeTest, ALostReplyMakesTheFollowingNewChannelsWaitForTheNextRefresh) {
    auto versions = BuiltinVersions(11);
    for (int i = 8; i < 11; ++i) {
        versions[static_cast<size_t>(i)] = {"090801", "01"};
        m_quenta.channels[i] =
            ChannelReplyRecord(i, 0, "090801", "01", Big5("新" + std::to_string(i)), "", "", "");
    }
    m_quenta.hello = HelloReplyRecord(11, versions, 300, 15);
    m_quenta.lostOnce = {8};
    StartService();
    Session().LoadChannelTable();

    Run(ExchangeKind::ChannelRefresh);
    EXPECT_EQ(RequestedChannels(), (std::vector<int>{8, 9, 10}));
    EXPECT_EQ(Session().Table().ChannelCount, 8) << "9 and 10 lay above the count";

    Run(ExchangeKind::ChannelRefresh);
    EXPECT_EQ(RequestedChannels(), (std::vector<int>{8, 9, 10, 8, 9, 10}));
    EXPECT_EQ(Session().Table().ChannelCount, 11);
    EXPECT_EQ(Session().Table().Slots[10].Title, "新10");
}

TEST_F(QuentaExchangeTest, ALateReplyIsHandledButEndsNoOtherRequestsWait) {
    m_quenta.channels[7] = ChannelReplyRecord(7, 0, "090801", "01", "7", "", "", "");
    m_quenta.channels[8] = ChannelReplyRecord(8, 0, "090801", "01", "8", "", "", "");
    m_quenta.latePauses[8] = 1500;  // half-way through the next request's wait
    // 9 is never answered.
    StartService();
    std::mutex lock;
    std::vector<int> handled;
    const win::UniqueHandle cancel(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    EKovsWinQuentaClient client(
        suite::net::ReadServiceEndpoints(ServiceKind::Message), cancel.Get(),
        [&](RecordView reply, const std::shared_ptr<ReplySignal>& answered) {
            {
                std::lock_guard hold(lock);
                handled.push_back(reply[1]);
            }
            // As the window does, once it has applied the reply.
            if (answered) answered->Set();
        });
    ASSERT_TRUE(client.ConnectToService());
    suite::SYSTEM_VERSION_INFO info;
    suite::FillVersionInfo(info, suite::kQuentaIdentity);
    const VersionFields version = VersionFieldsOf(info);

    client.RequestChannel(7, version, kSuiteKey, 1000);
    EXPECT_EQ(client.LastWait(), WaitResult::Signalled);
    EXPECT_TRUE(client.ReplyReceived());
    client.RequestChannel(8, version, kSuiteKey, 1000);
    EXPECT_EQ(client.LastWait(), WaitResult::TimedOut);
    client.RequestChannel(9, version, kSuiteKey, 1000);
    EXPECT_EQ(client.LastWait(), WaitResult::TimedOut) << "8's reply ended 9's wait";
    EXPECT_FALSE(client.ReplyReceived());
    EXPECT_TRUE(PumpUntil(
        [&] {
            std::lock_guard hold(lock);
            return handled.size() == 2;
        },
        5000));
    std::lock_guard hold(lock);
    EXPECT_EQ(handled, (std::vector<int>{7, 8}));
}

TEST_F(QuentaExchangeTest, AFloodOfRepliesIsDroppedAndCountedNeverHeld) {
    // The hello reply, then 400 channel replies the table refuses, each a
    // write of its own and padded to 1,024 bytes as the service pads them
    // (the client reads one reply per block).
    constexpr int kFlood = 400;
    m_quenta.hello = HelloReplyRecord(0, BuiltinVersions(8), 120, 15);
    m_quenta.hello.resize(kChannelReplySize, 0);
    const Record junk = ChannelReplyRecord(200, 0, "1", "1", "x", "", "", "");
    m_quenta.afterHello.assign(kFlood, {junk, 1});
    StartService();
    Session().LoadChannelTable();

    // The window thread is busy (it handles no message): the inbox fills
    // with the first replies, and the rest are dropped and counted.
    Session().StartChannelRefresh();
    const uint64_t dropped = kFlood + 1 - kReplyInboxCapacity;
    for (int i = 0; i < 500 && Session().DroppedReplies() < dropped; ++i) Sleep(20);
    EXPECT_EQ(Session().DroppedReplies(), dropped);

    // Once it runs, the first reply, the hello, is applied as ever.
    ASSERT_TRUE(PumpUntil([&] { return !m_hooks.finished.empty(); }, 40000));
    EXPECT_EQ(m_hooks.finished.back().second, PostOutcome::Succeeded);
    EXPECT_EQ(m_hooks.intervals, (std::vector<uint32_t>{120000}));
    EXPECT_EQ(Session().DroppedReplies(), dropped);
}

TEST_F(QuentaExchangeTest, HostileRepliesAreRefusedOrCut) {
    // A count above the table, entries 8.. empty like the unused slots.
    m_quenta.hello = HelloReplyRecord(255, BuiltinVersions(8), -5, -1);
    Record uncut = ChannelReplyRecord(8, 9, "0908011", "012", "", "", "", "");
    std::fill(uncut.begin() + 13, uncut.begin() + 44, 'T');
    std::fill(uncut.begin() + 69, uncut.end(), 'C');
    Record tooShort = ChannelReplyRecord(8, 0, "", "", "short", "", "", "");
    tooShort.resize(500);
    // One write: the first reply handled ends the poll's wait, and the client
    // reads no further than the block it has.
    Record joined;
    for (const Record& r :
         {ChannelReplyRecord(200, 2, "1", "1", "x", "", "", ""),
          ChannelReplyRecord(70, 2, "1", "1", "x", "", "", ""),
          ChannelReplyRecord(9, 2, "1", "1", "above", "", "", ""), uncut, RecordOf("&"), tooShort})
        joined.insert(joined.end(), r.begin(), r.end());
    m_quenta.pollAnswer = {joined};
    StartService();
    Session().LoadChannelTable();

    Run(ExchangeKind::ChannelRefresh);
    EXPECT_TRUE(RequestedChannels().empty());
    EXPECT_TRUE(m_hooks.intervals.empty()) << "a negative interval is refused";
    EXPECT_EQ(Session().Table().HighlightSeconds, 15);

    Run(ExchangeKind::UserMessagePoll);
    const ChannelTable& table = Session().Table();
    EXPECT_EQ(table.ChannelCount, 9);
    EXPECT_EQ(table.Slots[8].Stamp, "090801");
    EXPECT_EQ(table.Slots[8].Revision, "01");
    EXPECT_EQ(table.Slots[8].Title, std::string(31, 'T')) << "no zero: the whole slot";
    EXPECT_EQ(table.Slots[8].Content, std::string(701, 'C'));
    EXPECT_EQ(table.Slots[8].Highlight, kHighlightNormal) << "flag 9 is not a push";
    EXPECT_TRUE(m_panelMessages.empty());
}

TEST_F(QuentaExchangeTest, PaddedRepliesNeverBecomeChannels) {
    // The service pads every reply to 1,024 bytes; here the padding holds
    // "$", the channel reply's type byte.
    const auto padded = [](Record reply) {
        reply.resize(1024, '$');
        return reply;
    };
    auto versions = BuiltinVersions(9);
    versions[8] = {"090801", "01"};
    m_quenta.hello = padded(HelloReplyRecord(9, versions, 600, 12));
    m_quenta.channels[8] = ChannelReplyRecord(8, 0, "090801", "01", Big5("新頻道"), "", "", "");
    m_quenta.pollAnswer = {padded(RecordOf("&"))};
    StartService();
    Session().LoadChannelTable();

    EXPECT_EQ(Run(ExchangeKind::ChannelRefresh), PostOutcome::Succeeded);
    EXPECT_EQ(RequestedChannels(), std::vector<int>{8});
    EXPECT_EQ(Session().Table().ChannelCount, 9);
    EXPECT_EQ(Session().Table().Slots[8].Title, "新頻道");
    const std::string title = ReadFileBytes(m_folder + "\\Quenta.tit");
    const std::string data = ReadFileBytes(m_folder + "\\Quenta.dat");

    Run(ExchangeKind::UserMessagePoll);
    EXPECT_EQ(Session().Table().ChannelCount, 9);
    EXPECT_EQ(ReadFileBytes(m_folder + "\\Quenta.tit"), title);
    EXPECT_EQ(ReadFileBytes(m_folder + "\\Quenta.dat"), data);
}

TEST_F(QuentaExchangeTest, AServiceThatNeverAnswersChangesNothing) {
    FakeService::Options options;
    options.Framer = &kRequests;
    options.Listen = false;
    m_service = std::make_unique<FakeService>(options, m_quenta.Script());
    // Refused, silent, refused, silent, refused.
    PointAt("127.0.0.2;127.0.0.1;127.0.0.3;127.0.0.1;127.0.0.4", m_service->Port());
    Session().LoadChannelTable();
    const std::string before = ReadFileBytes(m_folder + "\\Quenta.dat");

    EXPECT_EQ(Run(ExchangeKind::ChannelRefresh), PostOutcome::NoConnection);
    EXPECT_EQ(Run(ExchangeKind::UserMessagePost, {"小明", "標題", "內容", 3}),
              PostOutcome::NoConnection);
    EXPECT_EQ(Session().Table().ChannelCount, 8);
    EXPECT_EQ(ReadFileBytes(m_folder + "\\Quenta.dat"), before);
    EXPECT_TRUE(m_service->Requests().empty());
}

// ---- UserMessagePoll and UserMessagePost ---------------------------------

TEST_F(QuentaExchangeTest, PollStoresPushedUserMessagesAndRunsOneAtATime) {
    m_quenta.pollAnswer = {ChannelReplyRecord(8, 2, "090801", "01", Big5("出售二手書"), "",
                                              Big5("好書\\n[ 3 天後到期 ]"), ""),
                           RecordOf("&")};
    StartService();
    Session().LoadChannelTable();
    ASSERT_TRUE(Session().StartUserMessagePoll());
    EXPECT_TRUE(Session().PollRunning());
    EXPECT_FALSE(Session().StartUserMessagePoll()) << "the timer's tag: one poll at a time";
    ASSERT_TRUE(PumpUntil([&] { return !m_hooks.finished.empty(); }, 10000));
    EXPECT_EQ(m_hooks.finished[0].second, PostOutcome::Succeeded);
    EXPECT_FALSE(Session().PollRunning());

    const Record poll = RequestsOfType(kPollUserMessagesRecord).at(0);
    EXPECT_EQ(poll.size(), kSendHelloSize);
    EXPECT_EQ(Session().Table().ChannelCount, 9);
    EXPECT_EQ(Session().Table().Slots[8].Icon, ChannelIcon::UD);
    ASSERT_TRUE(PumpUntil([&] { return !m_panelMessages.empty(); }, 2000));
    EXPECT_EQ(std::get<1>(m_panelMessages[0]), 8u);
}

TEST_F(QuentaExchangeTest, PostSendsTheMessageAndReportsItsOutcome) {
    StartService();
    Session().LoadChannelTable();
    const UserMessage message{"小明", "出售二手書", "第一行\n第二行", 5};
    EXPECT_EQ(Run(ExchangeKind::UserMessagePost, message), PostOutcome::Succeeded);
    const Record post = RequestsOfType(kPostUserMessageRecord).at(0);
    ASSERT_EQ(post.size(), kPostUserMessageSize);
    const std::string text(post.begin(), post.end());
    EXPECT_EQ(text.substr(1, 6), std::string("KEY-7\0", 6));
    EXPECT_EQ(text.substr(30, 6), std::string("OVSQU\0", 6));
    EXPECT_EQ(text.substr(48, Big5("出售二手書").size() + 1), Big5("出售二手書") + '\0');
    EXPECT_EQ(text.substr(79, Big5("小明").size() + 1), Big5("小明") + '\0');
    EXPECT_EQ(text.substr(104, Big5("第一行\n第二行").size()), Big5("第一行\n第二行"));
    EXPECT_EQ(post[805], 5);

    m_quenta.acknowledgePost = false;
    EXPECT_EQ(Run(ExchangeKind::UserMessagePost, message), PostOutcome::Failed);
}

// ---- the table and files at start-up and on reading ----------------------

TEST_F(QuentaExchangeTest, ADataFileOfAnotherBuildIsRebuilt) {
    {
        WinIniStore title = TitleFile();
        WinIniStore data = DataFile();
        ChannelFiles files(title, data);
        ChannelTable other;
        FillBuiltinChannels(other);
        other.Slots[0].Title = "舊版本的頻道";
        files.WriteDefaultTable(other, "OVSQU09010101a");
    }
    EXPECT_FALSE(Session().LoadChannelTable());
    EXPECT_EQ(Session().Table().Slots[0].Title, "網址評比留言 - Webbrix Webbrix");
    WinIniStore data = DataFile();
    EXPECT_EQ(EncryptedIni(data, kChannelFilePassPhrase).ReadBytes("QUENTA_K", "QUENTA_K"),
              "OVSQU09072301b");
    m_session.reset();
    EXPECT_TRUE(Session().LoadChannelTable()) << "the rebuilt file loads at the next start";
}

TEST_F(QuentaExchangeTest, ReadingAChannelWritesOnceAndTellsThePanels) {
    Session().LoadChannelTable();
    EXPECT_TRUE(Session().MarkRead(3));
    WinIniStore title = TitleFile();
    WinIniStore data = DataFile();
    EXPECT_EQ(EncryptedIni(title, kChannelFilePassPhrase).ReadInteger("QUENTA_P", "QUENTA_P4"), 1);
    EXPECT_EQ(EncryptedIni(data, kChannelFilePassPhrase).ReadInteger("QUENTA_P", "QUENTA_P4"), 1);
    ASSERT_TRUE(PumpUntil([&] { return !m_panelMessages.empty(); }, 2000));
    EXPECT_EQ(m_panelMessages,
              (std::vector<std::tuple<UINT, WPARAM, LPARAM>>{{WM_QUENTA_READ, 3, 0}}));

    const std::string titleBefore = ReadFileBytes(title.Path());
    const std::string dataBefore = ReadFileBytes(data.Path());
    EXPECT_FALSE(Session().MarkRead(3)) << "already read";
    EXPECT_FALSE(Session().MarkRead(8)) << "beyond the channels";
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(m_panelMessages.size(), 1u);
    EXPECT_EQ(ReadFileBytes(title.Path()), titleBefore);
    EXPECT_EQ(ReadFileBytes(data.Path()), dataBefore);
}

TEST_F(QuentaExchangeTest, DraftFileRoundTrips) {
    EXPECT_FALSE(Session().LoadDraft());
    Session().SaveDraft({"小明", "標題", "詳細說明", 2});
    const auto draft = Session().LoadDraft();
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->Nickname, "小明");
    EXPECT_EQ(draft->DayIndex, 2);
}

}  // namespace
}  // namespace messages
