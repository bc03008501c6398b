#pragma once
// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the test ends. Paths are UTF-8 and may hold
// Chinese, as users' folders do.
#include <string>
#include <string_view>

namespace platform::db::testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // The folder joined with `name`.
    std::string File(std::string_view name) const;

    // Writes `bytes` as the whole file (binary).
    static void WriteFile(const std::string& path, std::string_view bytes);
    static std::string ReadFile(const std::string& path);

private:
    std::string m_path;
};

}  // namespace platform::db::testing
