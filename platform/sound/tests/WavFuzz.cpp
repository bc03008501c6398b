// Arbitrary bytes as a wave file. The contract: a file accepted has a
// playable format and its data chunk lies inside the file; reading it
// gives exactly its frames, in whole frames, and again after a rewind.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/fuzz/FuzzCheck.h"
#include "platform/sound/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform::sound;
    const std::vector<uint8_t> file(data, data + size);
    const auto layout = ParseWav(file);
    auto source = OpenWav(file);
    ORV_FUZZ_CHECK(bool(layout) == bool(source));
    if (!layout) return 0;
    const uint64_t channels = static_cast<uint64_t>(layout->Format.Channels);
    ORV_FUZZ_CHECK(IsPlayableFormat(layout->Format) && layout->Frames > 0);
    ORV_FUZZ_CHECK(layout->DataOffset + layout->Frames * channels *
                                            static_cast<uint64_t>(layout->BitsPerSample / 8) <=
                   size);
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<int16_t> piece(7);
        uint64_t samples = 0;
        while (const size_t got = source->Read(piece)) {
            ORV_FUZZ_CHECK(got <= piece.size() && got % channels == 0);
            samples += got;
        }
        ORV_FUZZ_CHECK(samples == layout->Frames * channels);
        ORV_FUZZ_CHECK(source->Rewind());
    }
    return 0;
}
