#pragma once
// RIFF WAVE files of integer PCM (8, 16, 24 or 32 bits, mono or stereo),
// the plain and the extensible header alike. The header is checked against
// the file before anything is read: a chunk that runs past the end, a
// format whose sizes disagree, or a rate or channel count out of bounds
// refuses the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/sound/PcmSource.h"

namespace platform::sound {

struct WavLayout {
    PcmFormat Format;
    int BitsPerSample = 0;
    size_t DataOffset = 0;  // of the first sample in the file
    uint64_t Frames = 0;    // whole frames in the data chunk, at least one
};

std::optional<WavLayout> ParseWav(std::span<const uint8_t> file);

// The file's samples as 16-bit PCM; null when ParseWav refuses it.
std::unique_ptr<PcmSource> OpenWav(std::vector<uint8_t> file);

}  // namespace platform::sound
