#pragma once
// The alarm's speaker tone as samples: a sine wave, faded in and out over a
// few milliseconds so that its start and end do not click.
#include <chrono>
#include <cstdint>
#include <vector>

namespace platform::sound {

inline constexpr int kToneSampleRate = 44100;
inline constexpr std::chrono::milliseconds kToneFade{5};
// The longest tone one call makes; the ringing plays short tones in a loop.
inline constexpr std::chrono::milliseconds kLongestTone{10000};
// Half of full scale: loud enough to wake someone, with room for the fade.
inline constexpr int kTonePeak = 16384;

// Mono samples at kToneSampleRate. Empty for a pitch that is not audible
// (below 20 Hz or at or above half the rate) or a duration not above 0;
// longer durations are cut to kLongestTone.
std::vector<int16_t> SynthesizeTone(int hertz, std::chrono::milliseconds duration);

}  // namespace platform::sound
