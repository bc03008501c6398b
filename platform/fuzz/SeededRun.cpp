// The seeded run of a fuzz entry, as a GoogleTest case under the native
// build's sanitizers: every corpus file as it is, then a fixed number of
// inputs mutated from them by a fixed seed, so a failure repeats exactly.
// The entry (LLVMFuzzerTestOneInput) asserts the parser's contract itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/fuzz/FuzzCheck.h"

namespace platform::fuzz {
namespace {

using Bytes = std::vector<uint8_t>;

std::vector<Bytes> ReadCorpus(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());  // the same order on every machine
    std::vector<Bytes> corpus;
    for (const auto& path : paths) {
        std::ifstream file(path, std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return corpus;
}

// Bytes that sit on the edges of text and binary formats: ends of lines,
// signs, digits, zero, the top of a byte and of a Big5 lead byte.
constexpr uint8_t kEdgeBytes[] = {0x00, 0xFF, 0x7F, 0x80, 0x81, 0xFE, '0', '9',
                                  '-',  '\r', '\n', '=',  '[',  ']',  '"', '\\'};
// Numbers that overflow or sit on a limit when a text format reads them.
const char* const kEdgeNumbers[] = {"-1",         "0",          "2147483647",
                                    "2147483648", "4294967296", "99999999999999999999",
                                    "65535",      "65536",      "-2147483649"};

constexpr size_t kMostInputBytes = 1 << 16;

class Mutator {
public:
    explicit Mutator(const std::vector<Bytes>& corpus) : m_corpus(corpus) {}

    Bytes Next() {
        Bytes input = Pick();
        for (int steps = 1 + Below(4); steps > 0; --steps) Mutate(input);
        if (input.size() > kMostInputBytes) input.resize(kMostInputBytes);
        return input;
    }

private:
    size_t Below(size_t n) { return n == 0 ? 0 : m_random() % n; }
    const Bytes& Pick() { return m_corpus[Below(m_corpus.size())]; }

    void Mutate(Bytes& input) {
        const size_t at = Below(input.size() + 1);
        switch (Below(8)) {
            case 0:  // one bit
                if (at < input.size()) input[at] ^= uint8_t(1u << Below(8));
                break;
            case 1:  // one byte, often an edge one
                if (at < input.size())
                    input[at] =
                        Below(2) ? kEdgeBytes[Below(sizeof(kEdgeBytes))] : uint8_t(m_random());
                break;
            case 2: {  // a few new bytes
                Bytes bytes(1 + Below(8));
                for (uint8_t& b : bytes) b = uint8_t(m_random());
                input.insert(input.begin() + at, bytes.begin(), bytes.end());
                break;
            }
            case 3:  // a range cut out
                input.erase(
                    input.begin() + at,
                    input.begin() + at + Below(std::min<size_t>(input.size() - at, 64) + 1));
                break;
            case 4: {  // a range repeated
                const size_t from = Below(input.size() + 1);
                const size_t length = Below(std::min<size_t>(input.size() - from, 256) + 1);
                const Bytes copy(input.begin() + from, input.begin() + from + length);
                input.insert(input.begin() + at, copy.begin(), copy.end());
                break;
            }
            case 5: {  // the end replaced by part of another input
                const Bytes& other = Pick();
                const size_t from = Below(other.size() + 1);
                input.resize(at);
                input.insert(input.end(), other.begin() + from, other.end());
                break;
            }
            case 6:  // cut short
                input.resize(at);
                break;
            default: {  // an edge number written in
                const std::string number = kEdgeNumbers[Below(std::size(kEdgeNumbers))];
                input.insert(input.begin() + at, number.begin(), number.end());
                break;
            }
        }
    }

    const std::vector<Bytes>& m_corpus;
    std::mt19937 m_random{20090723};
};

void RunOne(const Bytes& input) {
    SetCurrentInput(input.data(), input.size());
    LLVMFuzzerTestOneInput(input.data(), input.size());
    SetCurrentInput(nullptr, 0);
}

// ORV_FUZZ_NAME names the case; ORV_FUZZ_CORPUS its corpus folder;
// ORV_FUZZ_RUNS the mutated inputs (the environment's ORV_FUZZ_RUNS, when
// set, runs more by hand).
TEST(FuzzSeeded, ORV_FUZZ_NAME) {
    const std::vector<Bytes> corpus = ReadCorpus(ORV_FUZZ_CORPUS);
    ASSERT_FALSE(corpus.empty()) << "no corpus in " << ORV_FUZZ_CORPUS;
    for (const Bytes& input : corpus) RunOne(input);
    long runs = ORV_FUZZ_RUNS;
    if (const char* text = std::getenv("ORV_FUZZ_RUNS")) runs = std::strtol(text, nullptr, 10);
    Mutator mutator(corpus);
    for (long run = 0; run < runs; ++run) RunOne(mutator.Next());
}

}  // namespace
}  // namespace platform::fuzz
