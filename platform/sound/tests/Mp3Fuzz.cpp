// Arbitrary bytes as MPEG audio. The contract: a file accepted has a
// playable format and a length; reading gives whole frames, never more
// than asked, comes to an end, and starts again after a rewind.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/fuzz/FuzzCheck.h"
#include "platform/sound/Mp3File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform::sound;
    auto source = OpenMp3(std::vector<uint8_t>(data, data + size));
    if (!source) return 0;
    const PcmFormat format = source->Format();
    ORV_FUZZ_CHECK(IsPlayableFormat(format) && source->TotalFrames() > 0);
    const size_t channels = static_cast<size_t>(format.Channels);
    uint64_t first = 0;
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<int16_t> piece(4097);
        uint64_t samples = 0;
        int reads = 0;
        while (const size_t got = source->Read(piece)) {
            ORV_FUZZ_CHECK(got <= piece.size() && got % channels == 0);
            samples += got;
            ORV_FUZZ_CHECK(++reads < 100000);
        }
        if (pass == 0) first = samples;
        ORV_FUZZ_CHECK(pass == 0 || samples == first);
        if (!source->Rewind()) break;
    }
    return 0;
}
