#pragma once
// A MIDI file played by the system's MCI sequencer. MIDI has no samples of
// its own: it needs a synthesiser behind the MIDI output. Where the system
// has none (no MIDI output device), Open refuses the file so that the
// caller rings the tone instead of ringing in silence.
#include <chrono>
#include <memory>
#include <string>

namespace platform::sound {

class MidiSequence {
public:
    // Null when there is no MIDI output or the sequencer refuses the file.
    static std::unique_ptr<MidiSequence> Open(const std::wstring& path);
    ~MidiSequence();
    MidiSequence(const MidiSequence&) = delete;
    MidiSequence& operator=(const MidiSequence&) = delete;

    bool Play();  // from the start
    bool Playing() const;
    void Stop();
    std::chrono::milliseconds Length() const;
    std::chrono::milliseconds Position() const;

private:
    explicit MidiSequence(std::wstring alias) : m_alias(std::move(alias)) {}
    std::wstring m_alias;  // the MCI device's name, unique in the process
};

}  // namespace platform::sound
