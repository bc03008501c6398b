/*
 * Helpers that give each viewer test its own folder under the temporary path and control the
 * suite's registry and INI stores. A fixture calls ClearSuiteStores, then PointServiceNowhere or
 * PointServiceAt, so the viewer reads the service's address from the registry the test set. Paths
 * pass through Widen before every filesystem call, so non-ASCII names survive.
 */
#include "messages/viewer/tests/ViewerTestSupport.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win/Registry.h"
#include "platform/win/WideText.h"
#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"
#include "suite/net/ServiceHosts.h"

namespace messages::viewer::testing {

namespace fs = std::filesystem;
namespace win = platform::win;
using suite::net::kServiceHostsValue;
using suite::net::ServiceKind;
using suite::net::ServicePortValueName;

// The process id and test name keep concurrent runs and tests apart; leftovers are removed first;
// the final backslash lets callers append a file name, as in m_folder + "Quenta.ud".
std::string FreshFolder(const std::string& name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::string folder = win::Narrow(temp) + "quenta-viewer-" +
                               std::to_string(GetCurrentProcessId()) + "-" + name + "\\";
    fs::remove_all(win::Widen(folder));
    fs::create_directories(win::Widen(folder));
    return folder;
}

// Failures are swallowed, so teardown never throws here.
void RemoveFolder(const std::string& folder) {
    std::error_code ignored;
    fs::remove_all(win::Widen(folder), ignored);
}

// A registry tree that cannot be deleted fails the test; the INI deletion's result is ignored, so
// a missing file is fine.
void ClearSuiteStores() {
    ASSERT_TRUE(win::DeleteRegistryTree(HKEY_LOCAL_MACHINE, suite::kRegMakerRoot,
                                        suite::kSuiteRegistryView));
    DeleteFileW(win::Widen(suite::SuiteIniInWindows()).c_str());
}

// The key is opened or created in the suite's registry view, and a failed write fails the test.
void SetSuiteString(const char* keyPath, const char* name, const std::string& value) {
    auto key = win::RegistryKey::Create(HKEY_LOCAL_MACHINE, keyPath,
                                        KEY_ALL_ACCESS | suite::kSuiteRegistryView);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->WriteString(name, value));
}

// Going through PointServiceAt writes the hosts value too.
void PointServiceNowhere() {
    PointServiceAt(9);
}

// The port is stored as a DWORD under the value name for the message service kind.
void PointServiceAt(uint16_t port) {
    SetSuiteString(suite::kRegServices, kServiceHostsValue, "127.0.0.1");
    auto key = win::RegistryKey::Create(HKEY_LOCAL_MACHINE, suite::kRegServices,
                                        KEY_ALL_ACCESS | suite::kSuiteRegistryView);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->WriteDword(ServicePortValueName(ServiceKind::Message), port));
}

std::string ReadWholeFile(const std::string& path) {
    // Binary mode keeps the bytes unchanged.
    std::ifstream in(fs::path(win::Widen(path)), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool FileExists(const std::string& path) {
    return fs::exists(fs::path(win::Widen(path)));
}

void RemoveFile(const std::string& path) {
    std::error_code ignored;
    fs::remove(fs::path(win::Widen(path)), ignored);
}

}  // namespace messages::viewer::testing
