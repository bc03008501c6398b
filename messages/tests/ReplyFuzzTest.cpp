/*
 * Runs the fuzz body over 3,000 inputs drawn from a fixed random seed, so any failure repeats.
 * Each input is a first byte and then one to four pieces. A piece is either a seed record with up
 * to seven overwritten bytes, cut to a random length, or up to 63 bytes drawn from reply type
 * bytes. Together these give partial, joined and back-to-back records.
 */
#include <gtest/gtest.h>

#include <random>

#include "messages/QuentaRecords.h"
#include "messages/tests/ReplyFuzz.h"
#include "messages/tests/TestSupport.h"

namespace messages::testing {
namespace {

// The sanitizers of the native build watch these runs: any overrun, overflow
// or leak on hostile replies fails the test.
TEST(ReplyFuzz, HostileStreamsNeverOverrun) {
    std::mt19937 random(20090723);
    std::vector<Record> seeds = {
        HelloReplyRecord(255, {{"999999", "99"}}, INT32_MIN, INT32_MAX),
        ChannelReplyRecord(0, 2, "0", "0", "\xA4", "\xFF\xFF", "\\n\\n\\", "\n"),
        ChannelReplyRecord(69, 2, "", "", "", "", "", ""),
    };
    for (int run = 0; run < 3000; ++run) {
        Record input;
        input.push_back(static_cast<uint8_t>(random()));
        const int pieces = 1 + static_cast<int>(random() % 4);
        for (int p = 0; p < pieces; ++p) {
            if (random() % 2) {
                Record seed = seeds[random() % seeds.size()];
                for (int flips = static_cast<int>(random() % 8); flips > 0; --flips)
                    seed[random() % seed.size()] = static_cast<uint8_t>(random());
                // Cutting to 0..size bytes leaves an incomplete record for the next piece to
                // continue.
                seed.resize(random() % (seed.size() + 1));
                input.insert(input.end(), seed.begin(), seed.end());
            } else {
                const size_t n = random() % 64;
                for (size_t i = 0; i < n; ++i) input.push_back("'$&),"[random() % 5]);
            }
        }
        RunReplyFuzz(input.data(), input.size());
    }
}

}  // namespace
}  // namespace messages::testing
