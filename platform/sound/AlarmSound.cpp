#include "platform/sound/AlarmSound.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "platform/sound/MidiSequence.h"
#include "platform/sound/SoundFile.h"
#include "platform/sound/ToneSynth.h"
#include "platform/sound/WaveOutput.h"
#include "platform/ui/Picture.h"
#include "platform/win/WideText.h"

namespace platform::sound {

using namespace std::chrono_literals;

void PlayTone(int hertz, std::chrono::milliseconds duration) {
    std::vector<int16_t> samples = SynthesizeTone(hertz, duration);
    if (samples.empty()) return;
    const auto output = WaveOutput::Open({kToneSampleRate, 1});
    if (!output || !output->Queue(std::move(samples))) {
        Beep(static_cast<DWORD>(hertz), static_cast<DWORD>(duration.count()));
        return;
    }
    // A device that never reports the block done must not hold the caller
    // (the UI thread) for ever: closing it cuts the tone.
    const auto deadline = std::chrono::steady_clock::now() + std::min(duration, kLongestTone) + 2s;
    while (output->Collect() > 0 && std::chrono::steady_clock::now() < deadline)
        output->WaitForBlock(50ms);
}

// A wave or MPEG file plays on a thread that decodes ahead a few blocks of
// 100 ms and waits on the device between them. The thread owns nothing: it
// borrows the source and the device, which the player keeps until it has
// joined the thread.
struct MusicPlayer::Impl {
    static constexpr size_t kBlocksAhead = 3;
    static constexpr int kBlocksPerSecond = 10;

    std::unique_ptr<PcmSource> Source;
    std::unique_ptr<MidiSequence> Midi;
    std::unique_ptr<WaveOutput> Output;
    std::thread Player;
    std::atomic<bool> StopAsked{false};
    std::atomic<bool> Playing{false};
    std::atomic<uint64_t> PlayedFrames{0};  // since the last Play

    void Join() {
        if (!Player.joinable()) return;
        StopAsked = true;
        SetEvent(Output->Event());
        Player.join();
    }

    void Run(uint64_t startFrame) noexcept {
        try {
            Feed(startFrame);
        } catch (...) {
            // Out of memory while decoding: the song ends here.
        }
        Playing = false;
    }

    void Feed(uint64_t startFrame) {
        const PcmFormat format = Source->Format();
        const size_t blockSamples =
            static_cast<size_t>(format.SampleRate / kBlocksPerSecond * format.Channels);
        uint64_t queuedFrames = 0;
        bool more = true;
        while (!StopAsked) {
            size_t queued = Output->Collect();
            while (more && queued < kBlocksAhead) {
                std::vector<int16_t> block(blockSamples);
                const size_t got = Source->Read(block);
                block.resize(got);
                if (got == 0 || !Output->Queue(std::move(block))) {
                    more = false;
                    break;
                }
                queuedFrames += got / static_cast<size_t>(format.Channels);
                ++queued;
            }
            const uint64_t played = Output->PlayedFrames();
            PlayedFrames = std::min(played > startFrame ? played - startFrame : 0, queuedFrames);
            if (!more && queued == 0) {
                PlayedFrames = queuedFrames;
                return;
            }
            Output->WaitForBlock(100ms);
        }
    }
};

MusicPlayer::MusicPlayer() : m_impl(std::make_unique<Impl>()) {}

MusicPlayer::~MusicPlayer() {
    Stop();
}

bool MusicPlayer::Open(const std::wstring& path) {
    Stop();
    m_impl->Output.reset();
    m_impl->Source.reset();
    m_impl->Midi.reset();
    auto bytes = ui::ReadFileBytes(win::Narrow(path), kMusicFileLimit);
    if (!bytes) return false;
    if (SniffSoundKind(*bytes) == SoundKind::Midi) {
        m_impl->Midi = MidiSequence::Open(path);
        return m_impl->Midi != nullptr;
    }
    m_impl->Source = OpenPcmSource(std::move(*bytes));
    return m_impl->Source != nullptr;
}

bool MusicPlayer::Play() {
    Stop();
    if (m_impl->Midi) return m_impl->Midi->Play();
    if (!m_impl->Source || !m_impl->Source->Rewind()) return false;
    if (!m_impl->Output) m_impl->Output = WaveOutput::Open(m_impl->Source->Format());
    if (!m_impl->Output) return false;
    m_impl->StopAsked = false;
    m_impl->PlayedFrames = 0;
    m_impl->Playing = true;
    const uint64_t startFrame = m_impl->Output->PlayedFrames();
    try {
        m_impl->Player = std::thread([impl = m_impl.get(), startFrame] { impl->Run(startFrame); });
    } catch (const std::system_error&) {  // no thread to be had: ring the tone
        m_impl->Playing = false;
        return false;
    }
    return true;
}

bool MusicPlayer::AtEnd() const {
    if (m_impl->Midi) return !m_impl->Midi->Playing();
    return !m_impl->Playing;
}

void MusicPlayer::Stop() {
    if (m_impl->Midi) {
        m_impl->Midi->Stop();
        return;
    }
    const bool wasPlaying = m_impl->Player.joinable() && m_impl->Playing;
    m_impl->Join();
    // Blocks still queued play on after the thread ends: reopening the
    // device is the only immediate silence.
    if (wasPlaying) m_impl->Output.reset();
}

std::chrono::milliseconds MusicPlayer::Length() const {
    if (m_impl->Midi) return m_impl->Midi->Length();
    if (!m_impl->Source) return {};
    const PcmFormat format = m_impl->Source->Format();
    return std::chrono::milliseconds(m_impl->Source->TotalFrames() * 1000 /
                                     static_cast<uint64_t>(format.SampleRate));
}

std::chrono::milliseconds MusicPlayer::Position() const {
    if (m_impl->Midi) return m_impl->Midi->Position();
    if (!m_impl->Source) return {};
    const PcmFormat format = m_impl->Source->Format();
    return std::chrono::milliseconds(m_impl->PlayedFrames * 1000 /
                                     static_cast<uint64_t>(format.SampleRate));
}

}  // namespace platform::sound
