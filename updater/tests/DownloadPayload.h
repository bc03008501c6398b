#pragma once
// The installer the download kill tests fetch: bytes that differ at every
// offset, so a file that is not a leading part of them shows at once.
#include <cstddef>
#include <string>

#include "updater/UpdateRecords.h"

namespace updater::testing {

inline constexpr size_t kPayloadSize = 1024 * 1024;
// The most a chunk reply carries.
inline constexpr size_t kPayloadChunk = static_cast<size_t>(kMostChunkBytes);

inline std::string PayloadBytes(size_t offset, size_t length) {
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i) {
        const size_t at = offset + i;
        bytes[i] = static_cast<char>((at * 131 + at / 251 + 7) & 0xFF);
    }
    return bytes;
}

}  // namespace updater::testing
