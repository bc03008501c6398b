/*
 * libFuzzer entry point that runs the shared reply fuzz body on each input.
 */
#include <cstddef>
#include <cstdint>

#include "messages/tests/ReplyFuzz.h"
#include "platform/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    messages::testing::RunReplyFuzz(data, size);
    return 0;
}
