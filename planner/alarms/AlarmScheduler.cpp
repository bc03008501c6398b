#include "planner/alarms/AlarmScheduler.h"

#include <climits>
#include <exception>
#include <vector>

#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteQueries.h"
#include "platform/db/DateTimeValue.h"

namespace planner::alarms {

namespace db = platform::db;

namespace {

std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

int32_t DaySerialOf(const WallClock& now) {
    return db::DaySerial(now.Year, now.Month, now.Day);
}

// Minutes since midnight of a stored time; nothing for a text that is no
// time of day (a re-ring moved on to "24:00" is none).
std::optional<int> MinuteOfDay(std::string_view time) {
    const auto seconds = db::TimeValue(time);
    if (!seconds) return std::nullopt;
    return *seconds / 60;
}

TodayAlarmEntry EntryOf(std::string key, int seconds, int tone, std::string time,
                        std::string kind) {
    TodayAlarmEntry entry;
    entry.Key = std::move(key);
    entry.Time = std::move(time);
    entry.RingingSeconds = seconds;
    entry.Tone = tone;
    entry.Kind = std::move(kind);
    return entry;
}

}  // namespace

std::string DateText(const WallClock& now) {
    return std::to_string(now.Year) + "/" + std::to_string(now.Month) + "/" +
           std::to_string(now.Day);
}

std::string MinuteText(const WallClock& now) {
    return TwoDigits(now.Hour) + ":" + TwoDigits(now.Minute);
}

std::string ClockCaption(int hour, int minute) {
    const std::string half =
        hour <= 12 ? "上午 " + std::to_string(hour) : "下午 " + std::to_string(hour - 12);
    return half + " 點 " + std::to_string(minute) + " 分";
}

void AlarmScheduler::SetInterval(unsigned milliseconds) {
    if (m_interval == milliseconds) return;
    m_interval = milliseconds;
    m_host.SetTimerInterval(milliseconds);
}

void AlarmScheduler::LoadTodayAlarms(const WallClock& now) {
    m_today = DaySerialOf(now);
    m_viewsDay = m_today;
    // Entries of the previous day go, re-rings still pending included.
    m_table.Clear();
    std::vector<notestore::ArmedAlarm> alarms;
    try {
        alarms = notestore::ReadTodayAlarms(m_db, DateText(now), MinuteText(now));
    } catch (...) {
        // Unread: every tick tries again until the day's alarms are read.
        m_today = kUnreadDay;
        throw;
    }
    for (const notestore::ArmedAlarm& alarm : alarms)
        m_table.Append(EntryOf(notestore::MakeNoteKey(alarm.Key), alarm.Alarm_LiLiSec,
                               alarm.Alarm_Hertz, alarm.Alarm_Time, alarm.Alarm_Type));
    if (!alarms.empty()) SetInterval(kFastInterval);
}

bool AlarmScheduler::ArmAlarm(const std::string& key, const AlarmSetting& alarm) {
    const auto date = db::DateValue(alarm.Date);
    if (!date || *date != m_today) return false;
    m_table.Arm(EntryOf(key, alarm.RingingSeconds, alarm.Tone, alarm.Time, alarm.Kind));
    // Back to every second, also when the timer had slowed: the alarm
    // rings within a second of its minute.
    SetInterval(kFastInterval);
    return true;
}

void AlarmScheduler::DisarmAlarm(const std::string& key) {
    m_table.Disarm(key);
}

bool AlarmScheduler::RearmAlarmFromDatabase(const std::string& key) {
    const auto noteKey = notestore::ParseNoteKey(key);
    if (!noteKey) return false;
    const auto alarm = notestore::ReadArmedAlarm(m_db, *noteKey);
    if (!alarm) return false;
    return ArmAlarm(key, {alarm->Alarm_LiLiSec, alarm->Alarm_Type, alarm->Alarm_Time,
                          alarm->Alarm_Date, alarm->Alarm_Hertz});
}

void AlarmScheduler::Tick(const WallClock& now) {
    m_ticks = m_ticks == INT_MAX ? 1 : m_ticks + 1;
    if (m_ticks == kTitleStripTick) m_host.ArmTitleStrip();
    if (m_ticks == kTrayIconTick) m_host.ShowTrayIcon();
    m_clockCaption = alarms::ClockCaption(now.Hour, now.Minute);

    const int32_t day = DaySerialOf(now);
    if (day != m_today) {
        // A read that fails leaves the day's table empty and is tried again
        // on the next tick; the views move to the new day once, regardless.
        const bool newDay = day != m_viewsDay;
        try {
            LoadTodayAlarms(now);
        } catch (const std::exception&) {
            // Unread still; the next tick reads again.
        }
        m_viewsDay = day;
        if (newDay) m_host.DateChanged();
    }

    // Due: pending, and its minute is this one. A ring keeps the message
    // loop running, so a tick inside it may ring (or re-arm, or even load)
    // entries: the count is read again on every step and no entry is held
    // across a ring.
    const int minute = now.Hour * 60 + now.Minute;
    for (size_t i = 0; i < m_table.Count(); ++i) {
        if (!m_table[i].Pending || MinuteOfDay(m_table[i].Time) != minute) continue;
        m_table[i].Pending = false;
        // A note no longer live is dropped without ringing.
        m_host.RingDue(i);
    }

    bool ahead = false;
    for (size_t i = 0; i < m_table.Count() && !ahead; ++i) {
        const auto at = MinuteOfDay(m_table[i].Time);
        ahead = m_table[i].Pending && at && *at >= minute;
    }
    // The day's last minute keeps the every-second pace whatever lies
    // ahead: the first tick of the new day loads its alarms, and one due at
    // 00:00 must ring within a second too, not up to 59 seconds late.
    const bool lastMinute = now.Hour == 23 && now.Minute == 59;
    if (!ahead && m_ticks > 10) SetInterval(lastMinute ? kFastInterval : kSlowInterval);
}

bool AlarmScheduler::AfterUndismissedRing(size_t index, std::string_view noteAlarmTime,
                                          int& ringCount) {
    if (index >= m_table.Count()) return false;
    TodayAlarmEntry& entry = m_table[index];
    const auto noteMinute = MinuteOfDay(noteAlarmTime);
    if (noteMinute && MinuteOfDay(entry.Time) == noteMinute) ringCount = 0;
    if (ringCount > kMaxRingCount) {
        entry.Pending = false;
        return false;
    }
    entry.Time = PostponeOneMinute(entry.Time);
    ++ringCount;
    entry.Pending = true;
    SetInterval(kFastInterval);
    return true;
}

}  // namespace planner::alarms
