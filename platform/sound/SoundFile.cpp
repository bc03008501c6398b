/*
 * Chooses a decoder from the file's first bytes and hands the bytes on to it.
 */
#include "platform/sound/SoundFile.h"

#include <cstring>

#include "platform/sound/Mp3File.h"
#include "platform/sound/WavFile.h"

namespace platform::sound {

SoundKind SniffSoundKind(std::span<const uint8_t> file) {
    // Each check needs four bytes at its offset, so a file shorter than 12 bytes never matches a
    // RIFF form and is tried as MPEG.
    const auto startsWith = [&](size_t at, const char* id) {
        return file.size() >= at + 4 && std::memcmp(file.data() + at, id, 4) == 0;
    };
    if (startsWith(0, "MThd")) return SoundKind::Midi;
    if (startsWith(0, "RIFF") && startsWith(8, "RMID")) return SoundKind::Midi;
    if (startsWith(0, "RIFF") && startsWith(8, "WAVE")) return SoundKind::Wave;
    return SoundKind::Mpeg;
}

std::unique_ptr<PcmSource> OpenPcmSource(std::vector<uint8_t> file) {
    switch (SniffSoundKind(file)) {
        case SoundKind::Wave:
            return OpenWav(std::move(file));
        case SoundKind::Mpeg:
            return OpenMp3(std::move(file));
        // MIDI is left to the sequencer, so no PCM source is made.
        case SoundKind::Midi:
            break;
    }
    return nullptr;
}

}  // namespace platform::sound
