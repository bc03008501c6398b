/*
 * Scripted loopback services and fixtures for the updater's tests. ScriptedUpdateService answers
 * each framed request from its table of offers under a lock, because the fake service calls Answer
 * on its own thread while the test changes offers. ScriptedUsageService answers probes only while
 * online and keeps every datagram for later polling. UpdaterTest wipes the suite's registry tree
 * and INI file, gives each test its own temporary folder, sets the suite key and publisher, and
 * trusts the tests' root. UpdaterServicesTest then points the service settings at both scripted
 * services, and the free functions wrap std::filesystem on widened paths.
 */
#include "updater/tests/UpdaterTestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win/KnownFolders.h"
#include "platform/win/Registry.h"
#include "platform/win/WideText.h"
#include "platform/win/tests/TestSigningRoot.h"
#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"
#include "suite/net/ServiceHosts.h"
#include "updater/tests/CoreSupport.h"

namespace updater::testing {

namespace fs = std::filesystem;
namespace win = platform::win;
using suite::net::IntegerAt;
using suite::net::SlotBytes;
using suite::net::VersionAt;

namespace {

// One framer shared by every ScriptedUpdateService; FakeService keeps only its address, so it must
// outlive each service, which namespace scope guarantees.
const UpdateRequestFramer kRequests;

}  // namespace

ScriptedUpdateService::ScriptedUpdateService() {
    FakeService::Options options;
    options.Framer = &kRequests;
    // The callback captures this; m_service is declared last, so it is destroyed first and stops
    // calling Answer before m_offers and m_silent go away.
    m_service = std::make_unique<FakeService>(
        options, [this](RecordView request) { return Answer(request); });
}

// Filters on the first byte, the record type, and keeps the order of arrival.
std::vector<Record> ScriptedUpdateService::RequestsOfType(uint8_t type) const {
    std::vector<Record> found;
    for (const Record& request : Requests())
        if (request[0] == type) found.push_back(request);
    return found;
}

std::vector<std::string> ScriptedUpdateService::Queried() const {
    std::vector<std::string> ids;
    for (const Record& query : RequestsOfType(kUpdateQueryRecord))
        ids.emplace_back(SlotBytes(query, 1, 5));
    return ids;
}

// Replaces any earlier offer for the same id and may be called while the service is answering.
void ScriptedUpdateService::SetOffer(const std::string& queriedServiceId, Offer offer) {
    std::lock_guard hold(m_lock);
    m_offers[queriedServiceId] = std::move(offer);
}

void ScriptedUpdateService::SetStallAt(const std::string& queriedServiceId,
                                       std::optional<size_t> offset) {
    std::lock_guard hold(m_lock);
    // at() throws std::out_of_range when no offer was set for this id, so SetOffer must come
    // first.
    m_offers.at(queriedServiceId).StallAt = offset;
}

void ScriptedUpdateService::SetSilentFor(const std::string& queriedServiceId) {
    std::lock_guard hold(m_lock);
    // Silence is checked before the offers, so a silent id gets no reply even if it has an offer.
    m_silent.push_back(queriedServiceId);
}

std::vector<FakeService::Write> ScriptedUpdateService::Answer(RecordView request) {
    std::lock_guard hold(m_lock);
    switch (request[0]) {
        case kHandshakeRecord:
            return {{Bytes(",")}};
        case kUpdateQueryRecord: {
            const std::string queried(SlotBytes(request, 1, 5));
            if (std::find(m_silent.begin(), m_silent.end(), queried) != m_silent.end()) return {};
            const auto found = m_offers.find(queried);
            // An id without an offer gets a ")" reply, unlike a silent id, which gets no write at
            // all.
            if (found == m_offers.end()) return {{Bytes(")")}};
            const Offer& offer = found->second;
            return {{OfferRecord(offer.Build, offer.Kind, offer.Message)}};
        }
        case kChunkRequestRecord: {
            const VersionFields build = VersionAt(request, 1);
            const auto offset = static_cast<size_t>(IntegerAt(request, 116));
            // Chunk requests are matched by build, not by queried id; if two offers share a build,
            // the first in ServiceId order answers.
            for (const auto& [queried, offer] : m_offers) {
                if (offer.Build != build) continue;
                // Instead is checked before StallAt, so its records replace every chunk reply
                // whatever the offset.
                if (!offer.Instead.empty()) {
                    std::vector<FakeService::Write> writes;
                    for (const Record& record : offer.Instead) writes.push_back({record});
                    return writes;
                }
                // Offsets below StallAt are still served; from it on, no reply is written.
                if (offer.StallAt && offset >= *offer.StallAt) return {};
                // Example with a 2500-byte installer and ChunkBytes 1000: offset 0 gives bytes
                // 0-999 with status 0, offset 2000 gives 500 bytes with status 1, and an offset
                // past the end is clamped to give an empty chunk with status 1.
                const size_t start = std::min(offset, offer.Installer.size());
                const size_t size = std::min(offer.ChunkBytes, offer.Installer.size() - start);
                const int status = start + size >= offer.Installer.size() ? 1 : 0;
                return {{ChunkRecord(build, status, offer.Installer.substr(start, size))}};
            }
            // A build that no offer has gets no reply.
            return {};
        }
        default:
            return {};
    }
}

ScriptedUsageService::ScriptedUsageService(bool online) : m_online(online) {
    FakeService::Options options;
    options.Datagrams = true;
    m_service = std::make_unique<FakeService>(
        options, [this](RecordView request) -> std::vector<FakeService::Write> {
            // Only the probe is answered, and only while online; every other datagram is recorded
            // without a reply.
            if (request[0] == kProbeRecord && m_online) return {{Bytes("0")}};
            return {};
        });
}

std::vector<Record> ScriptedUsageService::Reports(size_t count) const {
    std::vector<Record> reports;
    // Polls up to 500 times at 10 ms, about 5 s, rebuilding the list from all requests each time;
    // after that it returns however many arrived, possibly fewer than count.
    for (int i = 0; i < 500; ++i) {
        reports.clear();
        for (const Record& request : Requests())
            if (request[0] == kUsageReportRecord) reports.push_back(request);
        if (reports.size() >= count) break;
        Sleep(10);
    }
    return reports;
}

UsageReport ReadUsageReport(RecordView record) {
    // EXPECT records the failure but carries on; a record of the wrong size yields a default
    // report with Runs 0.
    EXPECT_EQ(record.size(), kUsageReportSize);
    if (record.size() != kUsageReportSize) return {};
    return {VersionAt(record, 1), std::string(SlotBytes(record, 19, 29)), VersionAt(record, 48),
            IntegerAt(record, 68)};
}

std::string InstallerBytes(size_t size) {
    std::string bytes(size, '\0');
    // A 32-bit xorshift from a fixed state, so equal sizes give equal bytes and a shorter
    // installer is a prefix of a longer one.
    uint32_t state = 2463534242u;
    for (char& b : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = static_cast<char>(state);
    }
    return bytes;
}

void UpdaterTest::SetUp() {
    ClearSuiteStores();
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id and test name keep folders apart across processes and tests.
    m_root = win::Narrow(temp) + "updater-test-" + std::to_string(GetCurrentProcessId()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "\\";
    // Clears anything left under the same name by an earlier run before recreating it.
    fs::remove_all(win::Widen(m_root));
    fs::create_directories(win::Widen(m_root));
    SetSetting(suite::kRegInfo, suite::kValueKey, "KEY-0042");
    // Installers are the probe signed by the tests' publisher, under the
    // tests' root, trusted for this test only.
    SetSetting(suite::kRegCommonUpdate, suite::kValuePublisher, kTestPublisher);
    // The root stays trusted only while m_signingRoot holds it; a fatal failure here makes gtest
    // skip the test body.
    m_signingRoot.emplace(win::testing::TestRootCertificate());
    ASSERT_TRUE(m_signingRoot->Trusted());
}

void UpdaterTest::TearDown() {
    // Releases the trust of the tests' root before the stores are cleared.
    m_signingRoot.reset();
    ClearSuiteStores();
    std::error_code ignored;
    // The error_code overload does not throw, so a folder that cannot be fully removed does not
    // fail the test.
    fs::remove_all(win::Widen(m_root), ignored);
}

void UpdaterTest::ClearSuiteStores() {
    // A fatal assertion in this helper returns only from the helper, not from the caller.
    ASSERT_TRUE(win::DeleteRegistryTree(HKEY_LOCAL_MACHINE, suite::kRegMakerRoot,
                                        suite::kSuiteRegistryView));
    // The result is ignored, so a missing INI file is not an error.
    DeleteFileW(win::Widen(suite::SuiteIniInWindows()).c_str());
}

void UpdaterTest::SetSetting(const char* keyPath, const char* name, const std::string& value) {
    // The view flag selects the same registry view that ClearSuiteStores deletes from.
    auto key = win::RegistryKey::Create(HKEY_LOCAL_MACHINE, keyPath,
                                        KEY_ALL_ACCESS | suite::kSuiteRegistryView);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->WriteString(name, value));
}

void UpdaterTest::SetSettingNumber(const char* keyPath, const char* name, uint32_t value) {
    auto key = win::RegistryKey::Create(HKEY_LOCAL_MACHINE, keyPath,
                                        KEY_ALL_ACCESS | suite::kSuiteRegistryView);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->WriteDword(name, value));
}

void UpdaterTest::PointAt(uint16_t updatePort, uint16_t usagePort) {
    using suite::net::ServiceKind;
    using suite::net::ServicePortValueName;
    // Loopback, so the updater reaches the scripted services in this process.
    SetSetting(suite::kRegServices, suite::net::kServiceHostsValue, "127.0.0.1");
    SetSettingNumber(suite::kRegServices, ServicePortValueName(ServiceKind::Update), updatePort);
    SetSettingNumber(suite::kRegServices, ServicePortValueName(ServiceKind::Usage), usagePort);
}

std::string UpdaterTest::Folder(const std::string& name) const {
    const std::string folder = m_root + name + "\\";
    // Creates the folder on every call; an existing folder is left as it is.
    fs::create_directories(win::Widen(folder));
    return folder;
}

std::string UpdaterTest::InstallerProbe(Signing signing) {
    std::string name = INSTALLER_PROBE_BASE;
    // Unsigned and ChangedAfterSigning share the unsuffixed name; PlaceInstallerProbe builds the
    // changed copy from the signed probe instead.
    switch (signing) {
        case Signing::Signed:
            name += "-signed";
            break;
        case Signing::OtherPublisher:
            name += "-other-publisher";
            break;
        case Signing::UntrustedRoot:
            name += "-untrusted-root";
            break;
        case Signing::Unsigned:
        case Signing::ChangedAfterSigning:
            break;
    }
    // The probes are looked up next to the test executable.
    return win::ExecutableFolder() + "\\" + name + ".exe";
}

void UpdaterTest::PlaceInstallerProbe(const std::string& path, Signing signing) {
    const fs::path target(win::Widen(path));
    fs::create_directories(target.parent_path());
    if (signing == Signing::ChangedAfterSigning) {
        ASSERT_TRUE(win::testing::CopyWithChangedCode(InstallerProbe(Signing::Signed), path));
        return;
    }
    // Overwrites, so a test can replace an installer already placed at path.
    fs::copy_file(fs::path(win::Widen(InstallerProbe(signing))), target,
                  fs::copy_options::overwrite_existing);
}

bool UpdaterTest::InstallerRan(const std::string& path) {
    // 200 polls at 50 ms each, giving the 10 s limit.
    for (int i = 0; i < 200; ++i) {
        if (FileExists(path + ".ran")) return true;
        Sleep(50);
    }
    return false;
}

void UpdaterServicesTest::SetUp() {
    // The base SetUp runs first because it clears the registry tree that PointAt writes into; the
    // services are members, constructed before SetUp, so their ports are already known.
    UpdaterTest::SetUp();
    PointAt(m_update.Port(), m_usage.Port());
    m_tools = Folder("Tools");
    m_quenta = Folder("Quenta");
}

TitledWindow::TitledWindow(const std::string& title)
    : m_window(CreateWindowExW(0, L"STATIC", win::Widen(title).c_str(), WS_POPUP, 0, 0, 10, 10,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {
    EXPECT_TRUE(m_window);
}

TitledWindow::~TitledWindow() {
    // Copying is deleted, so each handle is destroyed only once.
    if (m_window) DestroyWindow(m_window);
}

ScriptedUpdateService::Offer Offering(const VersionFields& build, int kind,
                                      const std::string& message, const std::string& installer) {
    // ChunkBytes keeps its default of 1000, with no stall and no Instead records.
    ScriptedUpdateService::Offer offer;
    offer.Build = build;
    offer.Kind = kind;
    offer.Message = message;
    offer.Installer = installer;
    return offer;
}

bool FolderExists(const std::string& path) {
    return fs::is_directory(fs::path(win::Widen(path)));
}

bool FolderIsEmpty(const std::string& path) {
    // std::filesystem::is_empty throws when the path does not exist.
    return fs::is_empty(fs::path(win::Widen(path)));
}

void RemoveFolder(const std::string& path) {
    std::error_code ignored;
    fs::remove_all(fs::path(win::Widen(path)), ignored);
}

bool FileExists(const std::string& path) {
    return fs::is_regular_file(fs::path(win::Widen(path)));
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(fs::path(win::Widen(path)), std::ios::binary);
    // nullopt when the file cannot be opened; an empty file gives an empty string.
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    const fs::path target(win::Widen(path));
    fs::create_directories(target.parent_path());
    // The temporary stream is flushed and closed at the end of this statement.
    std::ofstream(target, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace updater::testing
