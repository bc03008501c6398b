#pragma once
// What a ringing alarm uses outside its window: the clock it counts by,
// the pause between the shake's moves and the countdown's seconds (the
// message loop runs during it), the tone and the music player. NoteWindows holds one set for all
// its windows; the program uses the system's (SystemRingDevices), tests put in a simulated clock
// and record the sounds.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace planner::notes {

// A music file played for one ringing.
class AlarmMusic {
public:
    virtual ~AlarmMusic() = default;
    // False when the file cannot be opened or decoded.
    virtual bool Open(const std::string& path) = 0;
    // Plays from the start; false when the output refuses it.
    virtual bool Play() = 0;
    virtual bool AtEnd() const = 0;
    virtual void Stop() = 0;
};

struct RingDevices {
    // Milliseconds since the day's midnight, local time.
    std::function<int64_t()> Clock;
    // Waits that long with the message loop running.
    std::function<void(std::chrono::milliseconds)> Pause;
    // One tone; returns when it has played.
    std::function<void(int hertz, std::chrono::milliseconds)> Tone;
    std::function<std::unique_ptr<AlarmMusic>()> NewMusic;
};

// The wait between two moves of a shake.
inline constexpr std::chrono::milliseconds kShakeMovePause{20};
// The wait between two numbers of a countdown.
inline constexpr std::chrono::milliseconds kCountdownPause{1000};

// The system's clock, the message loop, the wave output's tone and music
// player.
RingDevices SystemRingDevices();

}  // namespace planner::notes
