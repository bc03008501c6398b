#pragma once
// The alarm scheduler: today's alarm table, loaded from the note database
// and kept up to date by the note saves, and the timer tick that rings what
// is due. The main window owns one, runs its timer and answers the
// AlarmHost calls; the clock is passed in with every call, so the whole
// day is tested with a simulated clock.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "planner/alarms/TodayAlarmTable.h"

namespace platform::db {
class Database;
}

namespace planner::alarms {

// The local date and time.
struct WallClock {
    int Year = 0, Month = 0, Day = 0;
    int Hour = 0, Minute = 0, Second = 0;
};

// "yyyy/m/d" without leading zeros.
std::string DateText(const WallClock& now);
// "hh:nn", zero-padded.
std::string MinuteText(const WallClock& now);
// The day page's clock: "上午 9 點 5 分", "下午 1 點 0 分"; hours up to 12
// are "上午" (noon too), later ones "下午" and less twelve.
std::string ClockCaption(int hour, int minute);

// The timer runs every second while an alarm of today lies ahead (and in
// the day's last minute), and slows to 59 seconds otherwise.
inline constexpr unsigned kFastInterval = 1000;
inline constexpr unsigned kSlowInterval = 59000;
// An alarm not dismissed rings again each minute while its note's
// RingCount is at most this: 12 rings in all.
inline constexpr int kMaxRingCount = 10;
// Ticks after the start on which the title strip may collapse and the tray
// icon shows (the window has painted itself by then).
inline constexpr int kTitleStripTick = 8;
inline constexpr int kTrayIconTick = 9;

// A note's alarm as a save or a paste hands it to today's table.
struct AlarmSetting {
    int RingingSeconds = 5;
    std::string Kind;  // Alarm_Type
    std::string Time;  // "hh:nn"
    std::string Date;  // "yyyy/m/d"
    int Tone = 20;
};

// What the scheduler asks of the main window.
class AlarmHost {
public:
    virtual ~AlarmHost() = default;
    virtual void SetTimerInterval(unsigned milliseconds) = 0;
    virtual void ArmTitleStrip() = 0;
    virtual void ShowTrayIcon() = 0;
    // A new day: the table has been loaded for it; the calendar, the pages
    // and lists move to today and the backup copy is refreshed.
    virtual void DateChanged() = 0;
    // Entry `index` is due and no longer pending: open its note window and
    // ring it. False when the note is no longer live (nothing rang).
    virtual bool RingDue(size_t index) = 0;
};

class AlarmScheduler {
public:
    AlarmScheduler(platform::db::Database& db, AlarmHost& host) : m_db(db), m_host(host) {}

    const TodayAlarmTable& Table() const { return m_table; }
    TodayAlarmTable& Table() { return m_table; }
    unsigned Interval() const { return m_interval; }
    int TickCount() const { return m_ticks; }
    const std::string& ClockCaption() const { return m_clockCaption; }

    // LoadTodayAlarms: today becomes the day of `now`; the table holds the
    // armed alarms of today from this minute on. The table is emptied even
    // when the read fails (which is raised).
    void LoadTodayAlarms(const WallClock& now);
    // ArmAlarm: an alarm of today (dates compared as dates) is armed in the
    // table (its entry updated, or a new one); any other day is left to
    // the load on that day. True when armed.
    bool ArmAlarm(const std::string& key, const AlarmSetting& alarm);
    // DisarmAlarm: the first entry of that key is no longer pending.
    void DisarmAlarm(const std::string& key);
    // RearmAlarmFromDatabase: the stored alarm of a live, armed note armed
    // as ArmAlarm does (a note restored from the recycle bin, a pasted one).
    bool RearmAlarmFromDatabase(const std::string& key);

    // AlarmTimerTick.
    void Tick(const WallClock& now);

    // The re-ring rule, at the end of a ring that ran its whole time without
    // being dismissed: the first ring (the entry still at the note's alarm
    // time) starts the count at 0; up to kMaxRingCount the entry is moved on
    // a minute, pending again, and the count goes up; past it the alarm
    // stops (not pending; the note stays armed for the next start's list).
    // `ringCount` is the note window's RingCount. True when re-armed.
    bool AfterUndismissedRing(size_t index, std::string_view noteAlarmTime, int& ringCount);

private:
    void SetInterval(unsigned milliseconds);

    platform::db::Database& m_db;
    AlarmHost& m_host;
    TodayAlarmTable m_table;
    // Day serial of the day the table holds (kUnreadDay while its read
    // fails), and of the day the views were last moved to.
    static constexpr int32_t kUnreadDay = 0;
    int32_t m_today = kUnreadDay;
    int32_t m_viewsDay = kUnreadDay;
    int m_ticks = 0;
    unsigned m_interval = kFastInterval;
    std::string m_clockCaption;
};

}  // namespace planner::alarms
