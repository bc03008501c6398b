#pragma once
// What the viewer's tests share: a folder of their own, the suite's stores
// cleared and pointing the message service at a closed loopback port.
#include <cstdint>
#include <string>

namespace messages::viewer::testing {

// A fresh, empty folder under the temporary folder, with its final
// backslash; `name` makes it distinct per test.
std::string FreshFolder(const std::string& name);
void RemoveFolder(const std::string& folder);

// Empties the suite's registry key and its INI file in the Windows folder.
void ClearSuiteStores();
void SetSuiteString(const char* keyPath, const char* name, const std::string& value);
// The service's hosts and port: 127.0.0.1 on a port where nothing listens,
// so every exchange fails at once.
void PointServiceNowhere();
// The service's hosts and port: 127.0.0.1 at `port`.
void PointServiceAt(uint16_t port);

// The whole content of a file, or "" when it cannot be read.
std::string ReadWholeFile(const std::string& path);
bool FileExists(const std::string& path);
void RemoveFile(const std::string& path);

}  // namespace messages::viewer::testing
