#pragma once
// MPEG audio (mp3, and layers 1 and 2) decoded by libmpg123 from a file
// held in memory. The whole file is scanned when it is opened, so its
// length is exact and a file without a single decodable frame is refused
// there, not when the alarm rings.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound/PcmSource.h"

namespace platform::sound {

// Null when the bytes are not MPEG audio libmpg123 can decode, or their
// rate or channels are outside the bounds of PcmSource.h.
std::unique_ptr<PcmSource> OpenMp3(std::vector<uint8_t> file);

}  // namespace platform::sound
