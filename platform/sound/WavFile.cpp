/*
 * Parses a RIFF WAVE file held in memory and plays its PCM samples as signed 16-bit. ParseWav
 * walks the chunks, takes the single fmt chunk through ParseFmt and stops at the first data chunk
 * after it, recording where the samples start and how many whole frames there are. WavSource then
 * keeps the bytes and a frame cursor and converts samples on each Read.
 */
#include "platform/sound/WavFile.h"

#include <algorithm>
#include <cstring>

namespace platform::sound {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t Read16(const uint8_t* p) {
    // Little-endian: the bytes 0x34, 0x12 give 0x1234.
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t Read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
bool IdIs(const uint8_t* p, const char (&id)[5]) {
    return std::memcmp(p, id, 4) == 0;
}

struct FmtChunk {
    PcmFormat Format;
    int Bits = 0;
    int BlockAlign = 0;
};

std::optional<FmtChunk> ParseFmt(const uint8_t* p, size_t size) {
    if (size < 16) return std::nullopt;
    const uint16_t tag = Read16(p);
    // The extensible form is accepted only when its sub-format is PCM.
    if (tag == kFormatExtensible) {
        // cbSize, valid bits, channel mask, then the sub-format GUID whose
        // first two bytes are the format tag.
        if (size < 40 || Read16(p + 24) != kFormatPcm) return std::nullopt;
    } else if (tag != kFormatPcm) {
        return std::nullopt;
    }
    FmtChunk fmt;
    fmt.Format.Channels = Read16(p + 2);
    const uint32_t rate = Read32(p + 4);
    const uint32_t byteRate = Read32(p + 8);
    fmt.BlockAlign = Read16(p + 12);
    fmt.Bits = Read16(p + 14);
    // The rate is checked while unsigned, before the cast to int, so a huge value cannot turn
    // negative.
    if (rate < static_cast<uint32_t>(kLeastSampleRate) ||
        rate > static_cast<uint32_t>(kMostSampleRate))
        return std::nullopt;
    fmt.Format.SampleRate = static_cast<int>(rate);
    if (!IsPlayableFormat(fmt.Format)) return std::nullopt;
    if (fmt.Bits != 8 && fmt.Bits != 16 && fmt.Bits != 24 && fmt.Bits != 32) return std::nullopt;
    // Block align and byte rate must agree with channels and bits: 2 channels of 16 bits give a
    // block of 4 bytes and, at 44100 Hz, 176400 bytes a second.
    if (fmt.BlockAlign != fmt.Format.Channels * fmt.Bits / 8) return std::nullopt;
    if (byteRate != rate * static_cast<uint32_t>(fmt.BlockAlign)) return std::nullopt;
    return fmt;
}

class WavSource final : public PcmSource {
public:
    WavSource(std::vector<uint8_t> file, const WavLayout& layout)
        : m_file(std::move(file)), m_layout(layout) {}

    PcmFormat Format() const override { return m_layout.Format; }
    uint64_t TotalFrames() const override { return m_layout.Frames; }

    size_t Read(std::span<int16_t> out) override {
        const size_t channels = static_cast<size_t>(m_layout.Format.Channels);
        const size_t bytesPerSample = static_cast<size_t>(m_layout.BitsPerSample) / 8;
        // Reads never pass the data chunk: at its end framesLeft is 0 and Read returns 0.
        const uint64_t framesLeft = m_layout.Frames - m_nextFrame;
        const size_t frames =
            static_cast<size_t>(std::min<uint64_t>(out.size() / channels, framesLeft));
        const uint8_t* p = m_file.data() + m_layout.DataOffset +
                           static_cast<size_t>(m_nextFrame) * channels * bytesPerSample;
        const size_t samples = frames * channels;
        for (size_t i = 0; i < samples; ++i, p += bytesPerSample) {
            switch (bytesPerSample) {
                case 1:  // unsigned, 128 is silence
                    // Example: byte 255 becomes 127 * 256 = 32512, byte 0 becomes -32768.
                    out[i] = static_cast<int16_t>((p[0] - 128) * 256);
                    break;
                // For 16, 24 and 32 bits the last two bytes of each sample hold its top 16 bits; a
                // 24-bit sample is read from its bytes 1 and 2.
                default:  // little-endian, signed: its top 16 bits
                    out[i] = static_cast<int16_t>(Read16(p + bytesPerSample - 2));
                    break;
            }
        }
        m_nextFrame += frames;
        return samples;
    }

    bool Rewind() override {
        m_nextFrame = 0;
        return true;
    }

private:
    std::vector<uint8_t> m_file;
    WavLayout m_layout;
    uint64_t m_nextFrame = 0;
};

}  // namespace

std::optional<WavLayout> ParseWav(std::span<const uint8_t> file) {
    if (file.size() < 12 || !IdIs(file.data(), "RIFF") || !IdIs(file.data() + 8, "WAVE"))
        return std::nullopt;
    std::optional<FmtChunk> fmt;
    size_t at = 12;
    // Each chunk: id, size, body padded to an even length. Every step moves
    // on by at least 8 bytes, and no size is trusted past the file's end.
    while (file.size() - at >= 8) {
        const uint8_t* header = file.data() + at;
        const size_t size = Read32(header + 4);
        const size_t body = at + 8;
        // Compared by subtraction so that a huge size cannot overflow body + size.
        if (size > file.size() - body) return std::nullopt;
        if (IdIs(header, "fmt ")) {
            if (fmt) return std::nullopt;  // two formats: which one is meant?
            fmt = ParseFmt(file.data() + body, size);
            if (!fmt) return std::nullopt;
        } else if (IdIs(header, "data")) {
            if (!fmt) return std::nullopt;
            WavLayout layout;
            layout.Format = fmt->Format;
            layout.BitsPerSample = fmt->Bits;
            layout.DataOffset = body;
            // Frames count whole blocks only, so a trailing part of a block is not played; a data
            // chunk before any fmt chunk has already refused the file.
            layout.Frames = size / static_cast<size_t>(fmt->BlockAlign);
            if (layout.Frames == 0) return std::nullopt;
            return layout;
        }
        at = body + size;
        // An odd-sized chunk is followed by one pad byte; a file that ends right after an odd
        // final chunk stops the walk instead of stepping past its end.
        if (size % 2 != 0) {
            if (at == file.size()) break;
            ++at;
        }
    }
    return std::nullopt;
}

std::unique_ptr<PcmSource> OpenWav(std::vector<uint8_t> file) {
    const auto layout = ParseWav(file);
    if (!layout) return nullptr;
    return std::make_unique<WavSource>(std::move(file), *layout);
}

}  // namespace platform::sound
