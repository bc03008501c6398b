/*
 * Checks a format against the rate and channel bounds of PcmSource.h, both ends inclusive.
 */
#include "platform/sound/PcmSource.h"

namespace platform::sound {

bool IsPlayableFormat(const PcmFormat& format) {
    return format.SampleRate >= kLeastSampleRate && format.SampleRate <= kMostSampleRate &&
           format.Channels >= 1 && format.Channels <= kMostChannels;
}

}  // namespace platform::sound
