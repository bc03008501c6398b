// Arbitrary bytes as a program's command line. The contract: no argument
// holds a quote or is made of nothing but what the line held, and quoting
// every argument gives a line that splits into the same arguments (the
// backslash stays ordinary, so a path ending in one survives).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fuzz/FuzzCheck.h"
#include "suite/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> arguments = suite::SplitCommandLine(line);
    size_t characters = 0;
    std::string quoted;
    for (const std::string& argument : arguments) {
        ORV_FUZZ_CHECK(argument.find('"') == std::string::npos);
        characters += argument.size();
        quoted += (quoted.empty() ? "\"" : " \"") + argument + "\"";
    }
    ORV_FUZZ_CHECK(characters <= size);
    ORV_FUZZ_CHECK(suite::SplitCommandLine(quoted) == arguments);
    return 0;
}
