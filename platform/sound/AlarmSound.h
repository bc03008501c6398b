#pragma once
// The alarm's sounds: the speaker tone and a music file, both played
// through the system's wave output so that they are heard on machines
// without a PC speaker (docs/sound.md).
#include <chrono>
#include <memory>
#include <string>

namespace platform::sound {

// One tone of `hertz` Hz lasting `duration`; returns when it has played.
// Used by the ringing loop after each shake and by the tone previews.
// Without a wave output device it falls back to the PC speaker (Beep).
void PlayTone(int hertz, std::chrono::milliseconds duration);

// A music file (mp3, wav, mid) opened for one ringing. The ringing loop
// starts it, asks whether it reached its end and starts it again.
// Wave and MPEG files are decoded here and played on a thread of the
// player's own; MIDI goes to the system's sequencer.
class MusicPlayer {
public:
    MusicPlayer();
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // False when the file cannot be opened or decoded (or, for MIDI, when
    // the system has no MIDI output): the caller rings the tone instead.
    bool Open(const std::wstring& path);
    // Plays from the start; false when the output refuses it.
    bool Play();
    // True whenever nothing plays: before the first Play, at the end of
    // the file, after Stop.
    bool AtEnd() const;
    // Silent at once; Play starts again from the start.
    void Stop();
    std::chrono::milliseconds Length() const;
    std::chrono::milliseconds Position() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform::sound
