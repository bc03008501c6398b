#pragma once
// Helpers of the updater's Windows tests: scripted update and usage
// services on loopback that the suite settings point at, a clean slate of
// the suite's stores and a folder per test, a caller's window, and files.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/tests/TestSigningRoot.h"
#include "suite/net/tests/FakeService.h"
#include "updater/UpdateRecords.h"

namespace updater::testing {

using suite::net::testing::FakeService;

// The update service: "," to the handshake; to a query, ")" or the offer
// set for the queried ServiceId; to a chunk request, the installer's bytes
// from the requested offset in chunks, the last with status 1.
class ScriptedUpdateService {
public:
    struct Offer {
        VersionFields Build;
        int Kind = 0;
        std::string Message;  // code page 950, sent with its zero
        std::string Installer;
        size_t ChunkBytes = 1000;
        // The service stops answering chunk requests from this offset on.
        std::optional<size_t> StallAt;
        // Replies to every chunk request instead of the installer's bytes.
        std::vector<Record> Instead;
    };

    ScriptedUpdateService();
    uint16_t Port() const { return m_service->Port(); }
    int Connections() const { return m_service->Connections(); }
    std::vector<Record> Requests() const { return m_service->Requests(); }
    std::vector<Record> RequestsOfType(uint8_t type) const;
    // The ServiceIds of the update queries, in order.
    std::vector<std::string> Queried() const;

    void SetOffer(const std::string& queriedServiceId, Offer offer);
    void SetStallAt(const std::string& queriedServiceId, std::optional<size_t> offset);
    // Queries of this ServiceId are not answered.
    void SetSilentFor(const std::string& queriedServiceId);

private:
    std::vector<FakeService::Write> Answer(RecordView request);

    mutable std::mutex m_lock;
    std::map<std::string, Offer> m_offers;  // by queried ServiceId
    std::vector<std::string> m_silent;
    std::unique_ptr<FakeService> m_service;  // last: its thread uses the members above
};

// The usage service: "0" to the probe while online; records every datagram.
class ScriptedUsageService {
public:
    explicit ScriptedUsageService(bool online);
    uint16_t Port() const { return m_service->Port(); }
    std::vector<Record> Requests() const { return m_service->Requests(); }
    // The "2" records that have arrived, after waiting for `count` of them.
    std::vector<Record> Reports(size_t count) const;

private:
    std::atomic<bool> m_online;
    std::unique_ptr<FakeService> m_service;
};

// The fields of a usage report.
struct UsageReport {
    VersionFields Updater;
    std::string SuiteKey;
    VersionFields Program;
    int32_t Runs = 0;
    bool operator==(const UsageReport&) const = default;
};
UsageReport ReadUsageReport(RecordView record);

// An installer of `size` bytes that no two offsets repeat in.
std::string InstallerBytes(size_t size);

// The signer of the tests' installers, set as the suite's publisher.
inline constexpr char kTestPublisher[] = "Orvana Test Publisher";

// How a copy of the installer probe is signed (cmake/TestSigning.cmake).
enum class Signing {
    Signed,               // by kTestPublisher, under the tests' root
    OtherPublisher,       // by another publisher under the same root
    UntrustedRoot,        // kTestPublisher's name on a self-made certificate
    Unsigned,             // no signature
    ChangedAfterSigning,  // signed, then one byte of its code changed
};

// A clean slate of the suite's registry keys and the INI file in the
// Windows folder, the suite key "KEY-0042", the tests' publisher with its
// root trusted, and a folder of its own under the temporary folder for
// each test.
class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void ClearSuiteStores();
    static void SetSetting(const char* keyPath, const char* name, const std::string& value);
    static void SetSettingNumber(const char* keyPath, const char* name, uint32_t value);
    // Hosts "127.0.0.1" with the two services' ports.
    static void PointAt(uint16_t updatePort, uint16_t usagePort);

    // "<test folder>\<name>\", created.
    std::string Folder(const std::string& name) const;
    const std::string& Root() const { return m_root; }

    // The installer probe signed as said (not ChangedAfterSigning).
    static std::string InstallerProbe(Signing signing);
    // The installer probe, signed as said, copied to `path`.
    static void PlaceInstallerProbe(const std::string& path, Signing signing = Signing::Signed);
    // Waits up to 10 s for the probe at `path` to leave its mark.
    static bool InstallerRan(const std::string& path);

    std::string m_root;  // ends with a backslash
    std::optional<platform::win::testing::TrustedTestRoot> m_signingRoot;
};

// An UpdaterTest with both services online and the settings pointing at
// them, and the folders of the updater ("Tools") and of the message viewer
// ("Quenta").
class UpdaterServicesTest : public UpdaterTest {
protected:
    void SetUp() override;

    ScriptedUpdateService m_update;
    ScriptedUsageService m_usage{true};
    std::string m_tools, m_quenta;
};

// A top-level window with the given title, as the caller's.
class TitledWindow {
public:
    explicit TitledWindow(const std::string& title);
    ~TitledWindow();
    TitledWindow(const TitledWindow&) = delete;
    TitledWindow& operator=(const TitledWindow&) = delete;
    HWND Get() const { return m_window; }

private:
    HWND m_window = nullptr;
};

// An offer of the scripted update service.
ScriptedUpdateService::Offer Offering(const VersionFields& build, int kind,
                                      const std::string& message, const std::string& installer);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
bool FolderIsEmpty(const std::string& path);
void RemoveFolder(const std::string& path);
std::optional<std::string> ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace updater::testing
