/*
 * Wraps libmpg123 as a PcmSource over a file held in memory. OpenMp3 initialises the library once
 * per process and limits the decoder's output to signed 16-bit. It hands the decoder read and seek
 * callbacks over a MemoryReader and scans the whole stream, so that format and length are settled
 * before a source is returned. Mp3Source then owns the reader and the handle and pulls samples
 * through mpg123_read, ending the sound on an error, the end or a changed format.
 */
#include "platform/sound/Mp3File.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mpg123.h>
#include <mutex>

namespace platform::sound {
namespace {

// Closing before deleting releases the opened stream; unique_ptr calls this only for a non-null
// handle.
struct HandleDeleter {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
using UniqueMpg123 = std::unique_ptr<mpg123_handle, HandleDeleter>;

// The file in memory as libmpg123's reader: read and seek callbacks over
// the bytes, so that it can scan the whole file for its length.
struct MemoryReader {
    std::vector<uint8_t> Bytes;
    size_t At = 0;

    static mpg123_ssize_t ReadFn(void* self, void* buffer, size_t count) {
        auto& r = *static_cast<MemoryReader*>(self);
        // Never reads past the end: at the end n is 0, which reads as end of file. Example: 10
        // bytes left and a count of 4096 give n = 10.
        const size_t n = std::min(count, r.Bytes.size() - r.At);
        if (n > 0) std::memcpy(buffer, r.Bytes.data() + r.At, n);
        r.At += n;
        return static_cast<mpg123_ssize_t>(n);
    }

    static off_t SeekFn(void* self, off_t offset, int whence) {
        auto& r = *static_cast<MemoryReader*>(self);
        long long base = 0;
        switch (whence) {
            case SEEK_SET:
                base = 0;
                break;
            case SEEK_CUR:
                base = static_cast<long long>(r.At);
                break;
            case SEEK_END:
                base = static_cast<long long>(r.Bytes.size());
                break;
            default:
                return -1;
        }
        // A target outside 0 to the size is refused with -1 and leaves At unchanged; a seek to
        // exactly the end is allowed.
        const long long target = base + static_cast<long long>(offset);
        if (target < 0 || target > static_cast<long long>(r.Bytes.size())) return -1;
        r.At = static_cast<size_t>(target);
        return static_cast<off_t>(target);
    }
};

class Mp3Source final : public PcmSource {
public:
    Mp3Source(std::unique_ptr<MemoryReader> reader, UniqueMpg123 handle, PcmFormat format,
              uint64_t frames)
        : m_reader(std::move(reader)),
          m_handle(std::move(handle)),
          m_format(format),
          m_frames(frames) {}

    PcmFormat Format() const override { return m_format; }
    uint64_t TotalFrames() const override { return m_frames; }

    size_t Read(std::span<int16_t> out) override {
        const size_t channels = static_cast<size_t>(m_format.Channels);
        // Rounded down to whole frames: with two channels and a span of 5 samples, 4 are wanted.
        const size_t wanted = out.size() / channels * channels;
        size_t filled = 0;
        int idle = 0;  // reads in a row that gave nothing
        while (!m_ended && filled < wanted) {
            size_t done = 0;
            const int status = mpg123_read(m_handle.get(), out.data() + filled,
                                           (wanted - filled) * sizeof(int16_t), &done);
            filled += done / sizeof(int16_t);
            // Two reads in a row that decode nothing end the sound, so a status that keeps coming
            // back without output cannot hold this loop for ever.
            idle = done == 0 ? idle + 1 : 0;
            // The decoder announces the format again after a seek. A format
            // that really changes (a damaged or glued file) would play at
            // the wrong speed: the sound ends there, as at an error.
            if (status == MPG123_NEW_FORMAT && SameFormat() && idle < 2) continue;
            if (status != MPG123_OK || idle >= 2) m_ended = true;
        }
        // Rounding again drops any part of a frame the decoder left at the end.
        return filled / channels * channels;
    }

    bool Rewind() override {
        // m_ended is cleared only after a seek that succeeded, so a failed rewind leaves the
        // source at its end.
        if (mpg123_seek(m_handle.get(), 0, SEEK_SET) < 0) return false;
        m_ended = false;
        return true;
    }

private:
    bool SameFormat() {
        long rate = 0;
        int channels = 0, encoding = 0;
        return mpg123_getformat(m_handle.get(), &rate, &channels, &encoding) == MPG123_OK &&
               encoding == MPG123_ENC_SIGNED_16 &&
               PcmFormat{static_cast<int>(rate), channels} == m_format;
    }

    std::unique_ptr<MemoryReader> m_reader;  // read by m_handle: outlives it
    UniqueMpg123 m_handle;
    PcmFormat m_format;
    uint64_t m_frames;
    bool m_ended = false;
};

}  // namespace

std::unique_ptr<PcmSource> OpenMp3(std::vector<uint8_t> file) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });

    auto reader = std::make_unique<MemoryReader>();
    reader->Bytes = std::move(file);
    int error = MPG123_OK;
    UniqueMpg123 handle(mpg123_new(nullptr, &error));
    if (!handle) return nullptr;
    mpg123_handle* mh = handle.get();
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Signed 16-bit at the file's own rate and channels: the wave output
    // takes it as it is.
    mpg123_format_none(mh);
    // With all output formats cleared, every rate libmpg123 lists is enabled for mono and stereo
    // with signed 16-bit samples only.
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    // The reader is the handle passed to both callbacks; it must live as long as the decoder reads
    // from it, which Mp3Source ensures by holding both.
    if (mpg123_replace_reader_handle(mh, &MemoryReader::ReadFn, &MemoryReader::SeekFn, nullptr) !=
            MPG123_OK ||
        mpg123_open_handle(mh, reader.get()) != MPG123_OK)
        return nullptr;
    long rate = 0;
    int channels = 0, encoding = 0;
    // mpg123_scan reads the whole stream so the length is exact; the encoding is checked as well
    // so that Read can decode straight into int16_t samples.
    if (mpg123_scan(mh) != MPG123_OK ||
        mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK ||
        encoding != MPG123_ENC_SIGNED_16)
        return nullptr;
    const PcmFormat format{static_cast<int>(rate), channels};
    // mpg123_length counts samples per channel, that is frames; 0 or a negative error value
    // refuses the file.
    const off_t length = mpg123_length(mh);
    if (!IsPlayableFormat(format) || length <= 0) return nullptr;
    return std::make_unique<Mp3Source>(std::move(reader), std::move(handle), format,
                                       static_cast<uint64_t>(length));
}

}  // namespace platform::sound
