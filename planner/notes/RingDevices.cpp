/*
 * Builds the program's RingDevices from the system: the local wall clock, a pause that keeps the
 * message loop running, the tone output and a factory that makes a new music player behind the
 * AlarmMusic interface.
 */
#include "planner/notes/RingDevices.h"

#include <windows.h>

#include "platform/sound/AlarmSound.h"
#include "platform/ui/Application.h"
#include "platform/win/WideText.h"

namespace planner::notes {
namespace {

class SystemMusic final : public AlarmMusic {
public:
    bool Open(const std::string& path) override {
        // The player takes wide text, so the UTF-8 path is widened before it is opened.
        return m_player.Open(platform::win::Widen(path));
    }
    bool Play() override { return m_player.Play(); }
    bool AtEnd() const override { return m_player.AtEnd(); }
    void Stop() override { m_player.Stop(); }

private:
    platform::sound::MusicPlayer m_player;
};

int64_t LocalMillisecondsOfDay() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // The 60LL makes the whole sum 64-bit from the first step; for 01:02:03.004 it gives ((1 × 60
    // + 2) × 60 + 3) × 1000 + 4 = 3 723 004.
    return ((now.wHour * 60LL + now.wMinute) * 60 + now.wSecond) * 1000 + now.wMilliseconds;
}

}  // namespace

RingDevices SystemRingDevices() {
    RingDevices devices;
    devices.Clock = LocalMillisecondsOfDay;
    devices.Pause = [](std::chrono::milliseconds duration) {
        platform::ui::ProcessMessagesFor(duration);
    };
    devices.Tone = [](int hertz, std::chrono::milliseconds duration) {
        platform::sound::PlayTone(hertz, duration);
    };
    // Each call gives a fresh player, so one ringing's music shares no state with another's.
    devices.NewMusic = [] { return std::make_unique<SystemMusic>(); };
    return devices;
}

}  // namespace planner::notes
