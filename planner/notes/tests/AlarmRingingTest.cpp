// The ringing's rules: the kinds, the shake, the time across midnight, the
// countdown and the capture's caption line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "planner/notes/AlarmRinging.h"

namespace planner::notes {
namespace {

// Checks the pure rules behind a ringing alarm: how a type string's first character picks the
// kind, the shake offsets, whether a ring is still within its seconds (even across midnight), and
// the countdown, caption and tone values. Ms turns an hour, minute, second and millisecond into
// milliseconds since midnight, so each case can be written as a time of day. For example, Ms(23,
// 59, 40) is ((23 × 60 + 59) × 60 + 40) × 1000 = 86380000. Each test runs a table of cases through
// one function and streams the input that failed.
constexpr int64_t Ms(int hour, int minute, int second, int ms = 0) {
    return ((hour * 60LL + minute) * 60 + second) * 1000 + ms;
}

// Only the first character counts. "0" to "4" map to the five kinds, and any other character, or
// an empty string, gives Silent. Anything after the first character, such as "song.mp3" or "x", is
// ignored.
TEST(AlarmRingingTest, KindsFollowTheFirstCharacter) {
    const std::pair<const char*, RingKind> cases[] = {
        {"0", RingKind::Speaker},  {"1song.mp3", RingKind::Music}, {"2", RingKind::Silent},
        {"3", RingKind::Shutdown}, {"4", RingKind::Restart},       {"5", RingKind::Silent},
        {"", RingKind::Silent},    {"9", RingKind::Silent},        {"1", RingKind::Music},
        {"0x", RingKind::Speaker},
    };
    // Streaming the type names the failing case, because the table's order alone does not show in
    // the output.
    for (const auto& [type, kind] : cases) EXPECT_EQ(RingKindOf(type), kind) << type;
    // Shutdown and Restart are the power kinds, and Speaker is checked as the case that is not.
    EXPECT_TRUE(IsPowerKind(RingKind::Shutdown));
    EXPECT_TRUE(IsPowerKind(RingKind::Restart));
    EXPECT_FALSE(IsPowerKind(RingKind::Speaker));
}

// The shake is a fixed table of window offsets in pixels, not something computed from time.
TEST(AlarmRingingTest, ShakeGoesLeftRightLeftAndEndsWhereItStarted) {
    const auto offsets = ShakeOffsets();
    // The offsets go out to -20 and back to 0, then out to +20 and back to 0. Because the last
    // offset is 0, the window is left at its starting place.
    const std::array<int, kShakeMoves> expected = {-5, -10, -15, -20, -15, -10, -5, 0,
                                                   5,  10,  15,  20,  15,  10,  5,  0};
    EXPECT_EQ(offsets, expected);
    // Every move is one step of 5 pixels.
    int previous = 0;
    // The comparison starts from 0, so the first offset, -5, must itself be a single step away
    // from the resting position.
    for (int offset : offsets) {
        EXPECT_EQ(std::abs(offset - previous), kShakeStep);
        previous = offset;
    }
}

// StillRinging must treat a "now" that reads earlier than "start" as the next day.
TEST(AlarmRingingTest, RingingTimeIsCountedAcrossMidnight) {
    struct Case {
        int64_t start, now;
        int seconds;
        bool ringing;
    };
    // The limit is inclusive. From 23:59:40 to 00:00:30 is 50000 ms, exactly 50 s, so it still
    // rings, and one millisecond more stops it. From 23:59:59.900, 00:00:04.900 is 5000 ms (rings)
    // but 00:00:05 is 5100 ms (stops).
    const Case cases[] = {
        {Ms(9, 0, 0), Ms(9, 0, 0), 5, true},
        {Ms(9, 0, 0), Ms(9, 0, 5), 5, true},  // "does not exceed": 5 s still rings
        {Ms(9, 0, 0), Ms(9, 0, 5, 1), 5, false},
        {Ms(23, 59, 40), Ms(23, 59, 59, 999), 50, true},
        {Ms(23, 59, 40), Ms(0, 0, 0), 50, true},
        {Ms(23, 59, 40), Ms(0, 0, 30), 50, true},
        {Ms(23, 59, 40), Ms(0, 0, 30, 1), 50, false},
        {Ms(23, 59, 59, 900), Ms(0, 0, 4, 900), 5, true},
        {Ms(23, 59, 59, 900), Ms(0, 0, 5), 5, false},
    };
    // Both times are printed as raw milliseconds so a failing case can be traced back to its Ms
    // call.
    for (const Case& c : cases)
        EXPECT_EQ(StillRinging(c.start, c.now, c.seconds), c.ringing) << c.start << " " << c.now;
    // The 50000 is 20 s up to midnight plus 30 s after it. The second check shows that a same-day
    // difference is a plain subtraction.
    EXPECT_EQ(ElapsedAcrossMidnight(Ms(23, 59, 40), Ms(0, 0, 30)), 50000);
    EXPECT_EQ(ElapsedAcrossMidnight(Ms(8, 0, 0), Ms(8, 0, 1)), 1000);
}

// Seconds may be 0 and appear in the countdown text as written. The caption writes the date and
// time without zero padding (9:5, 3/8), followed by two spaces and the kind's own text.
TEST(AlarmRingingTest, CountdownAndCaptionTexts) {
    EXPECT_EQ(CountdownText(RingKind::Shutdown, 30), "30秒後關機, 按我停止");
    EXPECT_EQ(CountdownText(RingKind::Restart, 0), "0秒後重開機, 按我停止");
    EXPECT_EQ(CountdownText(RingKind::Restart, 12), "12秒後重開機, 按我停止");
    EXPECT_EQ(ScreenCaptionLine(RingKind::Shutdown, 2024, 3, 8, 9, 5),
              "2024/3/8 - 9:5  關機前的桌面影像");
    EXPECT_EQ(ScreenCaptionLine(RingKind::Restart, 2024, 12, 31, 23, 59),
              "2024/12/31 - 23:59  重開機前的桌面影像");
    // The tone value is 100 times the bar position: 20 gives 2000 and 1 gives 100.
    EXPECT_EQ(ToneHertz(20), 2000);
    EXPECT_EQ(ToneHertz(1), 100);
}

}  // namespace
}  // namespace planner::notes
