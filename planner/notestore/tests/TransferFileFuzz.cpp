// Feeds arbitrary bytes to the transfer-file reader. With clang and
// -fsanitize=fuzzer this is a libFuzzer target; built plainly it reads the
// files named on its command line (a corpus replay).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "planner/notestore/TransferFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        notestore::NoteTransferReader reader(in);
        notestore::NoteFields fields;
        while (reader.Next(fields)) {
        }
    } catch (const std::exception&) {
    }
    return 0;
}

#ifndef __clang__
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    return 0;
}
#endif
