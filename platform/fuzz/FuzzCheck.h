#pragma once
// The contract a fuzz entry asserts about a parser's result. A broken
// contract ends the process the way a sanitizer does, so libFuzzer keeps the
// input as a crash and the seeded test run fails; before that it writes the
// input that broke it (see CurrentInput) for a regression file.
#include <cstddef>
#include <cstdint>

// The entry every fuzz target defines: libFuzzer's name, which the seeded
// runner calls too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace platform::fuzz {

// The input being run, set by the seeded runner (libFuzzer keeps its own).
void SetCurrentInput(const uint8_t* data, size_t size);

[[noreturn]] void ContractBroken(const char* condition, const char* file, int line);

}  // namespace platform::fuzz

#define ORV_FUZZ_CHECK(condition)                                                           \
    do {                                                                                    \
        if (!(condition)) ::platform::fuzz::ContractBroken(#condition, __FILE__, __LINE__); \
    } while (false)
