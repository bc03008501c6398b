/*
 * Builds the alarm tone as mono 16-bit sine samples with a linear fade at each end.
 */
#include "platform/sound/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::sound {

std::vector<int16_t> SynthesizeTone(int hertz, std::chrono::milliseconds duration) {
    if (hertz < 20 || hertz >= kToneSampleRate / 2 || duration.count() <= 0) return {};
    duration = std::min(duration, kLongestTone);
    // Example: 200 ms at 44100 Hz gives 8820 frames; the 5 ms fade is 220 frames, capped at half
    // the tone so that fade in and fade out never overlap.
    const size_t frames = static_cast<size_t>(duration.count()) * kToneSampleRate / 1000;
    const size_t fade = std::min<size_t>(
        static_cast<size_t>(kToneFade.count()) * kToneSampleRate / 1000, frames / 2);
    std::vector<int16_t> samples(frames);
    const double step = 2.0 * std::numbers::pi * hertz / kToneSampleRate;
    for (size_t i = 0; i < frames; ++i) {
        double gain = 1.0;
        if (i < fade) gain = static_cast<double>(i) / fade;
        // The fade out is applied after the fade in, so in a very short tone the gain follows
        // whichever end is nearer.
        if (frames - 1 - i < fade) gain = static_cast<double>(frames - 1 - i) / fade;
        samples[i] = static_cast<int16_t>(std::lround(kTonePeak * gain * std::sin(step * i)));
    }
    return samples;
}

}  // namespace platform::sound
