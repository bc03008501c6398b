#include "suite/tests/SuiteStoresFixture.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win/Files.h"
#include "platform/win/Registry.h"
#include "platform/win/WideText.h"
#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"

namespace suite::testing {

namespace win = platform::win;

void SuiteStores::SetUp() {
    RemoveAllStores();
}
void SuiteStores::TearDown() {
    RemoveAllStores();
}

void SuiteStores::RemoveAllStores() {
    ASSERT_TRUE(win::DeleteRegistryTree(HKEY_LOCAL_MACHINE, kRegMakerRoot, kSuiteRegistryView));
    ASSERT_TRUE(win::DeleteRegistryTree(HKEY_LOCAL_MACHINE, kRegMakerRoot, KEY_WOW64_64KEY));
    for (const std::string& file : {SuiteIniInWindows(), SuiteIniInProgramFiles()}) {
        DeleteFileW(win::Widen(file).c_str());
        ASSERT_FALSE(win::FileExists(file)) << file;
    }
}

void SuiteStores::CreateRegistryKey(const std::string& keyPath) {
    ASSERT_TRUE(
        win::RegistryKey::Create(HKEY_LOCAL_MACHINE, keyPath, KEY_ALL_ACCESS | kSuiteRegistryView));
}

void SuiteStores::SetRegistryString(const std::string& keyPath, const std::string& name,
                                    const std::string& value) {
    auto key =
        win::RegistryKey::Create(HKEY_LOCAL_MACHINE, keyPath, KEY_ALL_ACCESS | kSuiteRegistryView);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->WriteString(name, value));
}

void SuiteStores::SetRegistryDword(const std::string& keyPath, const std::string& name,
                                   uint32_t value) {
    auto key =
        win::RegistryKey::Create(HKEY_LOCAL_MACHINE, keyPath, KEY_ALL_ACCESS | kSuiteRegistryView);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->WriteDword(name, value));
}

std::optional<uint32_t> SuiteStores::RegistryDword(const std::string& keyPath,
                                                   const std::string& name) {
    auto key =
        win::RegistryKey::Open(HKEY_LOCAL_MACHINE, keyPath, KEY_QUERY_VALUE | kSuiteRegistryView);
    return key ? key->ReadDword(name) : std::nullopt;
}

bool SuiteStores::RegistryKeyExists(const std::string& keyPath) {
    return win::RegistryKey::Open(HKEY_LOCAL_MACHINE, keyPath, KEY_QUERY_VALUE | kSuiteRegistryView)
        .has_value();
}

void SuiteStores::WriteFile(const std::string& path, const std::string& content) {
    const size_t slash = path.find_last_of('\\');
    ASSERT_TRUE(win::CreateFolders(path.substr(0, slash))) << path;
    std::ofstream out(std::filesystem::path(win::Widen(path)), std::ios::binary | std::ios::trunc);
    out << content;
    ASSERT_TRUE(out.good()) << path;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(std::filesystem::path(win::Widen(path)), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace suite::testing
