#pragma once
// What kind of sound a file holds, from its first bytes rather than its
// name: a renamed file still plays, and a damaged one is not handed to the
// wrong decoder.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/sound/PcmSource.h"

namespace platform::sound {

enum class SoundKind {
    Wave,  // RIFF WAVE
    Midi,  // a standard MIDI file, bare or in a RIFF RMID wrapper
    Mpeg,  // anything else is tried as MPEG audio
};

SoundKind SniffSoundKind(std::span<const uint8_t> file);

// A decoder for a wave or MPEG file; null for MIDI (which has no samples)
// and for what the decoder refuses.
std::unique_ptr<PcmSource> OpenPcmSource(std::vector<uint8_t> file);

}  // namespace platform::sound
