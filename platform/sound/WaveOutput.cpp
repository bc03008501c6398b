/*
 * Opens a waveOut device for 16-bit PCM at the given rate and channel count, and keeps each queued
 * block alive until the device marks it done. Queue prepares and writes a block, then appends it
 * to a deque. Collect, called after the device's event is set, unprepares finished blocks from the
 * front and counts their frames. PlayedFrames prefers the device's own sample position and falls
 * back to that count. The destructor resets the device before unpreparing, so no block is still
 * playing when it is released.
 */
#include "platform/sound/WaveOutput.h"

namespace platform::sound {

std::unique_ptr<WaveOutput> WaveOutput::Open(const PcmFormat& format) {
    if (!IsPlayableFormat(format) || waveOutGetNumDevs() == 0) return nullptr;
    // Auto-reset and unsignalled at first: with CALLBACK_EVENT the device sets it as a block
    // finishes, and each wait that returns on it clears it again.
    win::UniqueHandle done(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!done) return nullptr;
    WAVEFORMATEX wave{};
    wave.wFormatTag = WAVE_FORMAT_PCM;
    wave.nChannels = static_cast<WORD>(format.Channels);
    wave.nSamplesPerSec = static_cast<DWORD>(format.SampleRate);
    wave.wBitsPerSample = 16;
    // Block align is bytes per frame, two per 16-bit sample; stereo at 44100 Hz gives 4 and a byte
    // rate of 176400.
    wave.nBlockAlign = static_cast<WORD>(format.Channels * 2);
    wave.nAvgBytesPerSec = wave.nSamplesPerSec * wave.nBlockAlign;
    HWAVEOUT device = nullptr;
    if (waveOutOpen(&device, WAVE_MAPPER, &wave, reinterpret_cast<DWORD_PTR>(done.Get()), 0,
                    CALLBACK_EVENT) != MMSYSERR_NOERROR)
        return nullptr;
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<WaveOutput>(new WaveOutput(device, std::move(done), format));
}

WaveOutput::WaveOutput(HWAVEOUT device, win::UniqueHandle done, const PcmFormat& format)
    : m_device(device), m_done(std::move(done)), m_format(format) {}

WaveOutput::~WaveOutput() {
    waveOutReset(m_device);  // marks every queued block done
    // Done only after the reset, since a header that is still playing cannot be unprepared.
    for (auto& block : m_blocks) waveOutUnprepareHeader(m_device, &block->Header, sizeof(WAVEHDR));
    waveOutClose(m_device);
}

bool WaveOutput::Queue(std::vector<int16_t> samples) {
    if (samples.empty()) return true;
    auto block = std::make_unique<Block>();
    block->Samples = std::move(samples);
    // The header points into the block's own vector; the block is held by pointer in the deque, so
    // the data does not move as the deque grows.
    block->Header.lpData = reinterpret_cast<LPSTR>(block->Samples.data());
    block->Header.dwBufferLength = static_cast<DWORD>(block->Samples.size() * sizeof(int16_t));
    if (waveOutPrepareHeader(m_device, &block->Header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR)
        return false;
    // When the write fails, the header is unprepared here and the block is dropped with it, never
    // reaching m_blocks.
    if (waveOutWrite(m_device, &block->Header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
        waveOutUnprepareHeader(m_device, &block->Header, sizeof(WAVEHDR));
        return false;
    }
    m_blocks.push_back(std::move(block));
    return true;
}

size_t WaveOutput::Collect() {
    // The device finishes blocks in the order they were written.
    while (!m_blocks.empty() && (m_blocks.front()->Header.dwFlags & WHDR_DONE) != 0) {
        auto& block = *m_blocks.front();
        waveOutUnprepareHeader(m_device, &block.Header, sizeof(WAVEHDR));
        // Samples over channels: 2048 stereo samples count as 1024 frames.
        m_collectedFrames += block.Samples.size() / static_cast<size_t>(m_format.Channels);
        m_blocks.pop_front();
    }
    return m_blocks.size();
}

void WaveOutput::WaitForBlock(std::chrono::milliseconds timeout) const {
    // The result is ignored; a timeout and a signal both return, and the caller learns what
    // finished from Collect.
    WaitForSingleObject(m_done.Get(), static_cast<DWORD>(timeout.count()));
}

uint64_t WaveOutput::PlayedFrames() const {
    MMTIME time{};
    time.wType = TIME_SAMPLES;
    if (waveOutGetPosition(m_device, &time, sizeof(time)) == MMSYSERR_NOERROR &&
        time.wType == TIME_SAMPLES)
        return time.u.sample;
    return m_collectedFrames;  // the device keeps no position: whole blocks
}

}  // namespace platform::sound
