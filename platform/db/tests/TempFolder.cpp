/*
 * Makes a uniquely named folder with a non-ASCII name under the system temporary folder and
 * removes its whole tree on destruction. Paths pass between UTF-8 strings and filesystem paths
 * through PathFromUtf8 and Utf8FromPath. The static helpers write and read whole files in binary.
 */
#include "platform/db/tests/TempFolder.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/db/FileOps.h"

namespace platform::db::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    // The process-wide counter separates two folders made within one clock tick; the tick count
    // separates runs.
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path folder =
        fs::temp_directory_path() /
        PathFromUtf8("記事測試-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    fs::create_directories(folder);
    m_path = Utf8FromPath(folder);
}

TempFolder::~TempFolder() {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(PathFromUtf8(m_path), error);
}

std::string TempFolder::File(std::string_view name) const {
    return Utf8FromPath(PathFromUtf8(m_path) / PathFromUtf8(name));
}

void TempFolder::WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream state covers both a file that cannot be opened and a write that does not
    // complete.
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string TempFolder::ReadFile(const std::string& path) {
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace platform::db::testing
