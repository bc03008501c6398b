#include "platform/fuzz/FuzzCheck.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
#define ORV_FUZZ_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_FUZZ_SANITIZED 1
#endif
#endif
#ifdef ORV_FUZZ_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace platform::fuzz {

namespace {

const uint8_t* g_input = nullptr;
size_t g_size = 0;

// In the working directory, to be copied into the corpus once fixed.
void WriteFailingInput() {
    if (!g_input) return;
    std::ofstream("fuzz-failure.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(g_input), static_cast<std::streamsize>(g_size));
    std::fprintf(stderr, "the input (%zu bytes) is in fuzz-failure.bin\n", g_size);
}

}  // namespace

void SetCurrentInput(const uint8_t* data, size_t size) {
#ifdef ORV_FUZZ_SANITIZED
    // A sanitizer's report ends the process too: keep its input as well.
    static const bool registered = (__sanitizer_set_death_callback(WriteFailingInput), true);
    (void)registered;
#endif
    g_input = data;
    g_size = size;
}

void ContractBroken(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: fuzz contract broken: %s\n", file, line, condition);
    WriteFailingInput();
    std::abort();
}

}  // namespace platform::fuzz
