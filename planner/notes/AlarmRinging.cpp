/*
 * Holds the ringing rules that need no window: the kind given by a type's first character, the
 * shake's cumulative offsets, elapsed time on a clock that wraps at midnight, the beep frequency,
 * and the countdown and caption texts.
 */
#include "planner/notes/AlarmRinging.h"

namespace planner::notes {

RingKind RingKindOf(std::string_view alarmType) {
    // An empty type reads as '\0' and, like '2' or any unlisted character, falls to Silent.
    switch (alarmType.empty() ? '\0' : alarmType.front()) {
        case '0':
            return RingKind::Speaker;
        case '1':
            return RingKind::Music;
        case '3':
            return RingKind::Shutdown;
        case '4':
            return RingKind::Restart;
        default:
            return RingKind::Silent;
    }
}

bool IsPowerKind(RingKind kind) {
    return kind == RingKind::Shutdown || kind == RingKind::Restart;
}

std::array<int, kShakeMoves> ShakeOffsets() {
    std::array<int, kShakeMoves> offsets{};
    int offset = 0;
    for (size_t move = 0; move < kShakeMoves; ++move) {
        // Moves 0–3 and 12–15 step left, and moves 4–11 step right. The offsets run -5 to -20,
        // climb to +20 at move 11, then go 15, 10, 5, 0.
        offset += (move < 4 || move >= 12) ? -kShakeStep : kShakeStep;
        offsets[move] = offset;
    }
    return offsets;
}

int64_t ElapsedAcrossMidnight(int64_t start, int64_t now) {
    const int64_t elapsed = now - start;
    // For example, start 86,390,000 (23:59:50) and now 5,000 give -86,385,000; adding a day gives
    // 15,000 ms.
    return elapsed >= 0 ? elapsed : elapsed + kMillisecondsPerDay;
}

bool StillRinging(int64_t start, int64_t now, int ringingSeconds) {
    return ElapsedAcrossMidnight(start, now) <= int64_t{ringingSeconds} * 1000;
}

int ToneHertz(int tone) {
    return tone * 100;
}

std::string CountdownText(RingKind kind, int secondsLeft) {
    return std::to_string(secondsLeft) +
           (kind == RingKind::Shutdown ? "秒後關機, 按我停止" : "秒後重開機, 按我停止");
}

std::string ScreenCaptionLine(RingKind kind, int year, int month, int day, int hour, int minute) {
    return std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day) + " - " +
           std::to_string(hour) + ":" + std::to_string(minute) +
           (kind == RingKind::Shutdown ? "  關機前的桌面影像" : "  重開機前的桌面影像");
}

}  // namespace planner::notes
