#pragma once
// The rules of a ringing alarm apart from its window: what a kind does, the
// shake's moves, the ringing time counted across midnight, the countdown's
// text before a shutdown or restart, and the caption line of the desktop
// picture taken before one. The note window's ringing loop
// (TTForm_NoteRing.cpp) follows them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace planner::notes {

// What a ringing does, by the first character of Alarm_Type: "0" beeps,
// "1" plays its music, "3" and "4" count down to a shutdown or restart,
// and any other code only shakes the window.
enum class RingKind { Speaker, Music, Silent, Shutdown, Restart };
RingKind RingKindOf(std::string_view alarmType);
bool IsPowerKind(RingKind kind);

// The panel's text while an alarm rings.
inline constexpr const char* kRingNotice = "請按我 , 關閉鬧鈴";

// One shake: 4 moves of 5 pixels to the left, 8 to the right and 4 to the
// left; each value is the window's offset from where the shake started
// after that move, so the last one is 0.
inline constexpr int kShakeStep = 5;
inline constexpr size_t kShakeMoves = 16;
std::array<int, kShakeMoves> ShakeOffsets();

// Milliseconds of the day: the ringing clock.
inline constexpr int64_t kMillisecondsPerDay = 24LL * 60 * 60 * 1000;
// Time from `start` to `now`, both milliseconds of the day; a `now` before
// `start` lies on the next day (a ringing is far shorter than a day).
int64_t ElapsedAcrossMidnight(int64_t start, int64_t now);
// The ringing goes on while the time elapsed does not exceed its seconds.
bool StillRinging(int64_t start, int64_t now, int ringingSeconds);

// A speaker beep: the tone (1 to 50) times 100 Hz, for 100 ms.
inline constexpr int kBeepMilliseconds = 100;
int ToneHertz(int tone);

// The countdown before a shutdown or restart: 30 down to 0, a second each.
inline constexpr int kCountdownSeconds = 30;
// "n秒後關機, 按我停止" / "n秒後重開機, 按我停止".
std::string CountdownText(RingKind kind, int secondsLeft);

// The caption line of the desktop picture, of "screen.inf" and
// "_screen.inf": "y/m/d - h:n  關機前的桌面影像" (numbers without
// leading zeros) or "...  重開機前的桌面影像" for a restart.
std::string ScreenCaptionLine(RingKind kind, int year, int month, int day, int hour, int minute);

}  // namespace planner::notes
