#pragma once
// One run of the reply path over arbitrary bytes: framing, parsing, applying
// to a table and its files, and reading file values. Shared by the libFuzzer
// target and a test that runs it over many generated inputs.
#include <cstddef>
#include <cstdint>

namespace messages::testing {

void RunReplyFuzz(const uint8_t* data, size_t size);

}  // namespace messages::testing
