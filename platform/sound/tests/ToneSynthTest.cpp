// The speaker tone's samples: the pitch and length asked, full strength in
// the middle, and a fade at each end so that the tone does not click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/sound/ToneSynth.h"

namespace platform::sound {
namespace {

using std::chrono::milliseconds;

// Rising zero crossings per second.
double MeasuredHertz(const std::vector<int16_t>& samples, int rate) {
    int rises = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0) ++rises;
    return rises * static_cast<double>(rate) / static_cast<double>(samples.size());
}

int Loudest(const std::vector<int16_t>& samples, size_t from, size_t to) {
    int most = 0;
    for (size_t i = from; i < to; ++i) most = std::max(most, std::abs(int{samples[i]}));
    return most;
}

TEST(ToneSynth, PitchLengthAndStrengthAreAsAsked) {
    struct Case {
        int hertz;
        int ms;
    };
    for (const Case c : {Case{100, 1000}, Case{2000, 100}, Case{2000, 1000}, Case{5000, 250}}) {
        SCOPED_TRACE(::testing::Message() << c.hertz << " Hz, " << c.ms << " ms");
        const auto tone = SynthesizeTone(c.hertz, milliseconds(c.ms));
        ASSERT_EQ(tone.size(), static_cast<size_t>(kToneSampleRate) * c.ms / 1000);
        EXPECT_NEAR(MeasuredHertz(tone, kToneSampleRate), c.hertz, 1000.0 / c.ms + 1);
        EXPECT_GE(Loudest(tone, 0, tone.size()), kTonePeak * 99 / 100);
        EXPECT_LE(Loudest(tone, 0, tone.size()), kTonePeak);
    }
}

TEST(ToneSynth, FadesInAndOutWithoutAClick) {
    const auto tone = SynthesizeTone(2000, milliseconds(100));
    const size_t fade = static_cast<size_t>(kToneFade.count()) * kToneSampleRate / 1000;
    EXPECT_EQ(tone.front(), 0);
    EXPECT_EQ(tone.back(), 0);
    // The first and last millisecond are well below full strength...
    const size_t ms = kToneSampleRate / 1000;
    EXPECT_LT(Loudest(tone, 0, ms), kTonePeak / 4);
    EXPECT_LT(Loudest(tone, tone.size() - ms, tone.size()), kTonePeak / 4);
    // ...and no step between samples is larger than the sine's own.
    const int steepest = static_cast<int>(kTonePeak * 2 * 3.1416 * 2000 / kToneSampleRate) + 2;
    for (size_t i = 1; i < tone.size(); ++i)
        ASSERT_LE(std::abs(tone[i] - tone[i - 1]), steepest) << "at sample " << i;
    EXPECT_GE(Loudest(tone, fade, tone.size() - fade), kTonePeak * 99 / 100);
}

TEST(ToneSynth, InaudibleOrEmptyTonesAreNothingAndLongOnesAreCut) {
    struct Case {
        int hertz;
        int ms;
    };
    for (const Case c : {Case{0, 100}, Case{19, 100}, Case{kToneSampleRate / 2, 100},
                         Case{-2000, 100}, Case{2000, 0}, Case{2000, -100}}) {
        SCOPED_TRACE(::testing::Message() << c.hertz << " Hz, " << c.ms << " ms");
        EXPECT_TRUE(SynthesizeTone(c.hertz, milliseconds(c.ms)).empty());
    }
    EXPECT_EQ(SynthesizeTone(2000, milliseconds(60000)).size(),
              static_cast<size_t>(kToneSampleRate) * kLongestTone.count() / 1000);
}

}  // namespace
}  // namespace platform::sound
