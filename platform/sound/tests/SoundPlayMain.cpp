// sound_play.exe: plays an alarm sound the way the ringing does, for the
// tests that record the sound server's sink and check what was heard.
//
//   sound_play tone HERTZ MS         one PlayTone
//   sound_play music PATH [--ring MS] [--stop-after MS]
//       opens PATH and plays it once; --ring plays it again each time it
//       ends until MS have passed; --stop-after stops it MS after the
//       device began to play it.
//
// Prints "length MS" once the file is open. Exit code 0 when it played,
// 3 when the file could not be opened, 4 when it could not be played,
// 2 on a usage error.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/sound/AlarmSound.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

int Usage() {
    std::fprintf(stderr,
                 "usage: sound_play tone HERTZ MS | music PATH [--ring MS] [--stop-after MS]\n");
    return 2;
}

int PlayMusic(const std::wstring& path, std::chrono::milliseconds ring,
              std::chrono::milliseconds stopAfter) {
    platform::sound::MusicPlayer player;
    if (!player.Open(path)) {
        std::printf("open failed\n");
        return 3;
    }
    std::printf("length %lld\n", static_cast<long long>(player.Length().count()));
    std::fflush(stdout);
    const auto start = Clock::now();
    if (!player.Play()) return 4;
    if (stopAfter.count() > 0) {
        // Timed from the first samples the device played, not from the
        // opening of the device, which takes its own time.
        while (player.Position().count() == 0 && !player.AtEnd()) std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(stopAfter);
        player.Stop();
        return 0;
    }
    const auto until = start + ring;
    while (true) {
        std::this_thread::sleep_for(10ms);
        if (!player.AtEnd()) continue;
        if (Clock::now() >= until) return 0;
        if (!player.Play()) return 4;
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv);

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return Usage();
    const std::wstring what = argv[1];
    if (what == L"tone" && argc == 4) {
        platform::sound::PlayTone(std::stoi(argv[2]),
                                  std::chrono::milliseconds(std::stoi(argv[3])));
        return 0;
    }
    if (what != L"music") return Usage();
    std::chrono::milliseconds ring{0}, stopAfter{0};
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::wstring option = argv[i];
        if (option == L"--ring") {
            ring = std::chrono::milliseconds(std::stoi(argv[i + 1]));
        } else if (option == L"--stop-after") {
            stopAfter = std::chrono::milliseconds(std::stoi(argv[i + 1]));
        } else {
            return Usage();
        }
    }
    if (argc % 2 == 0) return Usage();
    return PlayMusic(argv[2], ring, stopAfter);
}
