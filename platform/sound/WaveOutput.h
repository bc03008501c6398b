#pragma once
// One open wave output device (waveOut) and the blocks queued on it. The
// device signals an event whenever a block is done; the owner waits on it
// (WaitForBlock) and queues the next. Closing resets the device, so the
// sound stops at once, then unprepares every block and closes it.
#include <windows.h>

#include <mmsystem.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/sound/PcmSource.h"
#include "platform/win/UniqueHandle.h"

namespace platform::sound {

class WaveOutput {
public:
    // Null when the system has no wave device or it refuses the format.
    static std::unique_ptr<WaveOutput> Open(const PcmFormat& format);
    ~WaveOutput();
    WaveOutput(const WaveOutput&) = delete;
    WaveOutput& operator=(const WaveOutput&) = delete;

    // Queues samples (whole frames) behind the blocks already queued.
    bool Queue(std::vector<int16_t> samples);
    // Releases the blocks the device is done with; returns how many are
    // still queued.
    size_t Collect();
    // Waits until the device reports a block done, at most `timeout`.
    void WaitForBlock(std::chrono::milliseconds timeout) const;
    // Frames the device has played since it was opened.
    uint64_t PlayedFrames() const;
    // The event the device sets; another thread may set it to wake the
    // waiting owner.
    HANDLE Event() const { return m_done.Get(); }

private:
    struct Block {
        WAVEHDR Header{};
        std::vector<int16_t> Samples;
    };
    WaveOutput(HWAVEOUT device, win::UniqueHandle done, const PcmFormat& format);

    HWAVEOUT m_device;
    win::UniqueHandle m_done;
    PcmFormat m_format;
    std::deque<std::unique_ptr<Block>> m_blocks;  // in the order queued
    uint64_t m_collectedFrames = 0;
};

}  // namespace platform::sound
