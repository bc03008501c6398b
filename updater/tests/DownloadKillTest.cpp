// Kills the updater's download part-way, many times, and checks what the
// next run finds: the installer's name holds the whole download or nothing,
// the partial file is a leading part of it, and the next run resumes it to
// the whole. The download runs in updater_download_child.exe; the kills are
// TerminateProcess at a random moment of a whole run's length.
//
// ORV_DOWNLOAD_KILLS (default 10) sets the number of kills (runs that end
// before their kill do not count) and
// ORV_KILL_SEED (default 20261213) their moments; scripts/killtest runs more.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "platform/win/KnownFolders.h"
#include "platform/win/Process.h"
#include "platform/win/WideText.h"
#include "updater/tests/DownloadPayload.h"

namespace updater {
namespace {

namespace fs = std::filesystem;
namespace win = platform::win;
using testing::kPayloadSize;
using testing::PayloadBytes;

int64_t EnvNumber(const char* name, int64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoll(text, nullptr, 10) : fallback;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DownloadKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() /
                   ("dorvel-download-kill-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    // Starts the download; kills it after `killAfter` when given. Its exit
    // code: 0 when it ran to its end with success.
    DWORD RunDownload(std::optional<std::chrono::milliseconds> killAfter = std::nullopt) {
        const std::wstring child =
            win::Widen(win::ExecutableFolder()) + L"\\" + win::Widen(DOWNLOAD_CHILD_NAME);
        const win::StartedProcess started =
            win::StartProcess(child, L" \"" + m_folder.wstring() + L"\"");
        EXPECT_TRUE(started.process) << "the download child did not start";
        if (!started.process) return 1;
        if (killAfter &&
            WaitForSingleObject(started.process.Get(), static_cast<DWORD>(killAfter->count())) ==
                WAIT_TIMEOUT)
            TerminateProcess(started.process.Get(), 99);
        WaitForSingleObject(started.process.Get(), 60000);
        DWORD code = 1;
        GetExitCodeProcess(started.process.Get(), &code);
        return code;
    }

    fs::path Partial() const { return m_folder / "OVTUPTMP" / "OVSQU09080102b"; }
    fs::path Installer() const { return m_folder / "OVTUPTMP" / "OVSQU09080102b2.exe"; }

    fs::path m_folder;
};

TEST_F(DownloadKillTest, TheInstallerNameHoldsTheWholeDownloadOrNothing) {
    const std::string payload = PayloadBytes(0, kPayloadSize);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(RunDownload(), 0u);
    const auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    ASSERT_EQ(ReadBytes(Installer()), payload);

    const int64_t kills = std::max<int64_t>(EnvNumber("ORV_DOWNLOAD_KILLS", 10), 1);
    std::mt19937_64 random(static_cast<uint64_t>(EnvNumber("ORV_KILL_SEED", 20261213)));
    int killed = 0, finished = 0;
    for (int64_t k = 0; killed < kills && k < 4 * kills; ++k) {
        fs::remove(Installer());
        // Every other kill resumes a partial file left by the one before.
        if (k % 2 == 0) fs::remove(Partial());
        const std::chrono::milliseconds delay(
            std::uniform_int_distribution<int64_t>(0, whole.count() * 11 / 10)(random));
        SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " ms");
        if (RunDownload(delay) == 0)
            ++finished;
        else
            ++killed;

        if (fs::exists(Installer())) {
            EXPECT_EQ(ReadBytes(Installer()), payload) << "a partial installer under its name";
            EXPECT_FALSE(fs::exists(Partial()));
        }
        if (fs::exists(Partial())) {
            const std::string partial = ReadBytes(Partial());
            EXPECT_LE(partial.size(), payload.size());
            EXPECT_TRUE(payload.compare(0, partial.size(), partial) == 0)
                << "the partial file is not a leading part of the download";
        }
        if (k % 2 == 1 || HasFailure()) {
            // The next run resumes and completes it.
            EXPECT_EQ(RunDownload(), 0u);
            EXPECT_EQ(ReadBytes(Installer()), payload);
            EXPECT_FALSE(fs::exists(Partial()));
        }
        if (HasFailure()) break;
    }
    std::printf("kills of the download: %d (%d runs ended before the kill; a whole run %lld ms)\n",
                killed, finished, static_cast<long long>(whole.count()));
    EXPECT_EQ(killed, kills) << "too few runs were killed";
}

}  // namespace
}  // namespace updater
