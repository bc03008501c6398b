#pragma once
// Sound as the wave output takes it: signed 16-bit samples, channels
// interleaved, at the rate of the file. Decoders of outside bytes (wav,
// mp3) hand it out in pieces so that a long song is never decoded whole.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform::sound {

// What is accepted from a file; anything outside is refused as damaged
// rather than played at an absurd speed.
inline constexpr int kLeastSampleRate = 8000;
inline constexpr int kMostSampleRate = 192000;
inline constexpr int kMostChannels = 2;
// A music file is read into memory whole: larger files are refused.
inline constexpr size_t kMusicFileLimit = 64u * 1024 * 1024;

struct PcmFormat {
    int SampleRate = 0;
    int Channels = 0;
    friend bool operator==(const PcmFormat&, const PcmFormat&) = default;
};

bool IsPlayableFormat(const PcmFormat& format);

class PcmSource {
public:
    virtual ~PcmSource() = default;
    virtual PcmFormat Format() const = 0;
    // Frames (one sample per channel) from the start to the end.
    virtual uint64_t TotalFrames() const = 0;
    // Fills `out` from the current place with whole frames (its size is
    // rounded down to a multiple of the channels); returns the samples
    // written, 0 at the end. Data that cannot be decoded ends the sound.
    virtual size_t Read(std::span<int16_t> out) = 0;
    // Back to the first frame; false when the decoder cannot.
    virtual bool Rewind() = 0;
};

}  // namespace platform::sound
