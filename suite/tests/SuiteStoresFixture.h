#pragma once
// A clean slate of the suite's three stores for each test: the suite's
// registry keys and both suite INI files are removed before and after it.
// The tests that use it share one CTest resource lock, so no two of them run
// at the same time.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace suite::testing {

// The bytes of a file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

class SuiteStores : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void SetRegistryString(const std::string& keyPath, const std::string& name,
                                  const std::string& value);
    static void SetRegistryDword(const std::string& keyPath, const std::string& name,
                                 uint32_t value);
    static void CreateRegistryKey(const std::string& keyPath);
    static std::optional<uint32_t> RegistryDword(const std::string& keyPath,
                                                 const std::string& name);
    static bool RegistryKeyExists(const std::string& keyPath);

    // Writes the whole file as an installer would, creating its folder.
    static void WriteFile(const std::string& path, const std::string& content);
    static std::optional<std::string> ReadFile(const std::string& path) {
        return ReadWholeFile(path);
    }

    static void RemoveAllStores();
};

}  // namespace suite::testing
