// The scheduler on a real note database with a simulated clock and timer:
// the day is walked second by second, and the timer ticks whenever its
// interval has passed, as the main window's timer does.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "planner/alarms/AlarmScheduler.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/notestore/tests/NoteStoreFixture.h"

namespace planner::alarms {
namespace {

using notestore::testing::MakeNote;

constexpr int kDay = 86400;

// Seconds since midnight of 15 March 2024 (the simulation's first day).
WallClock ClockAt(int64_t second) {
    const int day = static_cast<int>(second / kDay);
    const int inDay = static_cast<int>(second % kDay);
    return {2024, 3, 15 + day, inDay / 3600, inDay / 60 % 60, inDay % 60};
}

constexpr int64_t At(int hour, int minute, int second = 0, int day = 0) {
    return int64_t{day} * kDay + hour * 3600 + minute * 60 + second;
}

struct Ring {
    std::string key;
    int64_t second;
    int depth = 0;  // 1 for a ring started inside another's
};

class SimulatedDayTest : public notestore::testing::NoteStoreTest, public AlarmHost {
protected:
    // A note of that day with an armed alarm; its key.
    std::string StoreAlarm(const std::string& date, const std::string& time, int day = 15,
                           const std::string& kind = "0") {
        notestore::NoteRecord note = MakeNote(2024, 3, day, "鬧鈴 " + time);
        note.Alarm_Flag = 1;
        note.AlarmRun_Flag = 1;
        note.Alarm_Date = date;
        note.Alarm_Time = time;
        note.Alarm_Type = kind;
        const std::string key = notestore::MakeNoteKey(notestore::InsertNewNote(db, note));
        alarmTimes[key] = time;
        return key;
    }

    void Start(int64_t second) {
        now = second;
        scheduler.LoadTodayAlarms(ClockAt(now));
        nextTick = now + scheduler.Interval() / 1000;
    }

    // Walks the clock to `end`, ticking as the timer would.
    void RunUntil(int64_t end) {
        for (; now <= end; ++now) {
            if (now < nextTick) continue;
            scheduler.Tick(ClockAt(now));
            nextTick = now + scheduler.Interval() / 1000;
        }
        now = end;
    }

    std::vector<int64_t> RingsOf(const std::string& key) const {
        std::vector<int64_t> seconds;
        for (const Ring& ring : rings)
            if (ring.key == key) seconds.push_back(ring.second);
        return seconds;
    }

    // ---- AlarmHost -----------------------------------------------------------------
    void SetTimerInterval(unsigned milliseconds) override {
        // Setting the interval starts the count again, as SetTimer does.
        nextTick = now + milliseconds / 1000;
    }
    void ArmTitleStrip() override { titleStripTicks.push_back(scheduler.TickCount()); }
    void ShowTrayIcon() override { trayTicks.push_back(scheduler.TickCount()); }
    void DateChanged() override { dateChanges.push_back(now); }
    bool RingDue(size_t index) override {
        const std::string key = scheduler.Table()[index].Key;
        if (gone.count(key)) return false;  // OpenNote found no live note
        rings.push_back({key, now, ringing});
        // A ring keeps the message loop running: the timer ticks on inside it.
        ++ringing;
        for (int i = 0; i < ringSeconds; ++i) scheduler.Tick(ClockAt(++now));
        --ringing;
        const TodayAlarmEntry& entry = scheduler.Table()[index];
        // The ring runs its whole time and nobody dismisses it.
        if (!dismissEveryRing)
            scheduler.AfterUndismissedRing(index, alarmTimes[entry.Key], ringCounts[entry.Key]);
        return true;
    }

    AlarmScheduler scheduler{db, *this};
    int64_t now = 0;
    int64_t nextTick = 0;
    bool dismissEveryRing = false;
    int ringSeconds = 0;  // seconds a ring takes, ticking inside it
    int ringing = 0;
    std::set<std::string> gone;  // notes no longer live when their alarm is due
    std::map<std::string, std::string> alarmTimes;  // the note windows' alarm times
    std::map<std::string, int> ringCounts;          // their RingCount
    std::vector<Ring> rings;
    std::vector<int> titleStripTicks, trayTicks;
    std::vector<int64_t> dateChanges;
};

TEST_F(SimulatedDayTest, AnAlarmSavedTwoMinutesAheadRingsInItsMinuteThoughTheTimerHadSlowed) {
    dismissEveryRing = true;
    Start(At(10, 0, 0));
    RunUntil(At(10, 5, 30));
    ASSERT_EQ(scheduler.Interval(), kSlowInterval);  // nothing ahead: every 59 seconds

    const std::string key = StoreAlarm("2024/3/15", "10:07");
    ASSERT_TRUE(scheduler.ArmAlarm(key, {5, "0", "10:07", "2024/3/15", 20}));
    RunUntil(At(10, 12));
    const auto seconds = RingsOf(key);
    ASSERT_EQ(seconds.size(), 1u);
    EXPECT_GE(seconds[0], At(10, 7, 0));
    EXPECT_LE(seconds[0], At(10, 7, 1));
    EXPECT_EQ(scheduler.Interval(), kSlowInterval);  // and slows down again after it
}

TEST_F(SimulatedDayTest, ArmingTakesAlarmsOfTodayOnlyAndNeverRingsAPastMinute) {
    dismissEveryRing = true;
    Start(At(9, 0, 30));
    struct Case {
        const char* date;
        const char* time;
        bool armed;
        bool rings;
    };
    const Case cases[] = {
        {"2024/3/15", "09:02", true, true},
        {"2024/03/15", "09:03", true, true},  // the same day written with zeros
        {" 2024/3/15", "09:04", true, true},
        {"2024/3/16", "09:05", false, false},
        {"2024/3/14", "09:05", false, false},
        {"2024/3/15", "08:59", true, false},  // an earlier minute of today stays pending
        {"15/3/2024", "09:06", false, false},
    };
    std::vector<std::string> keys;
    for (const Case& c : cases) {
        keys.push_back(StoreAlarm(c.date, c.time));
        EXPECT_EQ(scheduler.ArmAlarm(keys.back(), {5, "0", c.time, c.date, 20}), c.armed) << c.date;
    }
    RunUntil(At(9, 30));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::string(cases[i].date) + " " + cases[i].time);
        EXPECT_EQ(RingsOf(keys[i]).size(), cases[i].rings ? 1u : 0u);
        const auto index = scheduler.Table().Find(keys[i]);
        ASSERT_EQ(index.has_value(), cases[i].armed);
        if (index) {
            EXPECT_EQ(scheduler.Table()[*index].Pending, cases[i].armed && !cases[i].rings);
        }
    }
}

TEST_F(SimulatedDayTest, ANeverDismissedAlarmRingsTwelveTimesAMinuteApartAndStaysArmed) {
    const std::string key = StoreAlarm("2024/3/15", "14:00");
    Start(At(13, 59, 30));
    RunUntil(At(14, 30));
    const auto seconds = RingsOf(key);
    ASSERT_EQ(seconds.size(), 12u);
    for (size_t i = 0; i < seconds.size(); ++i) {
        EXPECT_GE(seconds[i], At(14, int(i), 0)) << i;
        EXPECT_LE(seconds[i], At(14, int(i), 1)) << i;
    }
    EXPECT_FALSE(scheduler.Table()[*scheduler.Table().Find(key)].Pending);
    // Stopping after the re-rings leaves the stored alarm armed, for the
    // next start's list of overdue alarms.
    const auto stored = notestore::ReadArmedAlarm(db, *notestore::ParseNoteKey(key));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->Alarm_Time, "14:00");
}

TEST_F(SimulatedDayTest, AGoneNoteIsDroppedAndASecondAlarmRingsInsideTheFirst) {
    dismissEveryRing = true;
    ringSeconds = 5;
    const std::string first = StoreAlarm("2024/3/15", "10:00");
    const std::string second = StoreAlarm("2024/3/15", "10:00");
    const std::string deleted = StoreAlarm("2024/3/15", "10:01");
    gone.insert(deleted);
    Start(At(9, 59, 30));
    RunUntil(At(10, 20));

    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0].key, first);
    EXPECT_EQ(rings[0].depth, 0);
    // Due in the same minute, it starts from a tick inside the first ring.
    EXPECT_EQ(rings[1].key, second);
    EXPECT_EQ(rings[1].depth, 1);
    EXPECT_EQ(rings[1].second, rings[0].second + 1);
    // The note gone from the notes rings never and is no longer pending:
    // nothing ahead, so the timer slows down.
    EXPECT_FALSE(scheduler.Table()[*scheduler.Table().Find(deleted)].Pending);
    EXPECT_EQ(scheduler.Interval(), kSlowInterval);
}

TEST_F(SimulatedDayTest, MidnightDropsPendingReRingsAndLoadsTheNewDay) {
    const std::string late = StoreAlarm("2024/3/15", "23:55");
    const std::string next = StoreAlarm("2024/3/16", "00:00", 16);
    dismissEveryRing = false;
    Start(At(23, 54, 10));
    RunUntil(At(0, 10, 0, 1));

    // 23:55 to 23:59: the re-ring after 23:59 is moved to "24:00", a minute
    // no clock shows, and midnight drops it with the day's table.
    const auto lateRings = RingsOf(late);
    ASSERT_EQ(lateRings.size(), 5u);
    EXPECT_LT(lateRings.back(), At(0, 0, 0, 1));
    ASSERT_EQ(dateChanges.size(), 1u);
    EXPECT_LE(dateChanges[0], At(0, 0, 1, 1));
    EXPECT_FALSE(scheduler.Table().Find(late).has_value());
    const auto nextRings = RingsOf(next);
    ASSERT_FALSE(nextRings.empty());
    // On time although nothing was ahead of 23:59 on the old day.
    EXPECT_GE(nextRings[0], At(0, 0, 0, 1));
    EXPECT_LE(nextRings[0], At(0, 0, 1, 1));
}

TEST_F(SimulatedDayTest, ANewDayWhoseAlarmsCannotBeReadStillMovesTheViews) {
    const std::string late = StoreAlarm("2024/3/15", "23:59");
    const std::string next = StoreAlarm("2024/3/16", "00:03", 16);
    dismissEveryRing = true;
    Start(At(23, 58, 50));
    // The notes cannot be read over midnight (a disk error, say).
    db.RunCommand("ALTER TABLE notes RENAME TO notes_away");
    RunUntil(At(0, 0, 30, 1));
    EXPECT_EQ(RingsOf(late).size(), 1u);
    ASSERT_EQ(dateChanges.size(), 1u) << "the pages, lists and backup copy move to the new day";
    EXPECT_EQ(scheduler.Table().Count(), 0u);
    // Readable again: a later tick reads the new day's alarms, which ring.
    db.RunCommand("ALTER TABLE notes_away RENAME TO notes");
    RunUntil(At(0, 4, 0, 1));
    ASSERT_EQ(RingsOf(next).size(), 1u);
    EXPECT_GE(RingsOf(next)[0], At(0, 3, 0, 1));
    EXPECT_LE(RingsOf(next)[0], At(0, 3, 1, 1));
    EXPECT_EQ(dateChanges.size(), 1u);
}

TEST_F(SimulatedDayTest, AlarmsUnreadAtTheStartAreReadByALaterTick) {
    const std::string later = StoreAlarm("2024/3/15", "10:05");
    dismissEveryRing = true;
    db.RunCommand("ALTER TABLE notes RENAME TO notes_away");
    EXPECT_ANY_THROW(Start(At(10, 0, 0)));
    nextTick = now + 1;
    RunUntil(At(10, 1, 0));
    EXPECT_EQ(scheduler.Table().Count(), 0u);
    db.RunCommand("ALTER TABLE notes_away RENAME TO notes");
    RunUntil(At(10, 6, 0));
    ASSERT_EQ(RingsOf(later).size(), 1u);
    EXPECT_TRUE(dateChanges.empty()) << "the same day: the views stay";
}

TEST_F(SimulatedDayTest, TheTicksShowTheTitleStripAndTrayOnceAndBuildTheClock) {
    Start(At(12, 59, 50));
    RunUntil(At(13, 0, 30));
    EXPECT_EQ(titleStripTicks, std::vector<int>{kTitleStripTick});
    EXPECT_EQ(trayTicks, std::vector<int>{kTrayIconTick});
    EXPECT_EQ(scheduler.ClockCaption(), "下午 1 點 0 分");

    struct Case {
        int hour, minute;
        const char* caption;
    };
    for (const Case& c : {Case{0, 5, "上午 0 點 5 分"}, Case{9, 30, "上午 9 點 30 分"},
                          Case{12, 0, "上午 12 點 0 分"}, Case{23, 59, "下午 11 點 59 分"}})
        EXPECT_EQ(ClockCaption(c.hour, c.minute), c.caption);
}

TEST_F(SimulatedDayTest, LoadingTakesEveryArmedAlarmOfTodayWholeBeyondTheTableSize) {
    // More alarms in one minute than the table's size: it grows, and every
    // one rings.
    constexpr size_t kMany = kTodayAlarmTableSize + 52;
    db.RunCommand("PRAGMA synchronous = OFF");  // thousands of small saves
    for (size_t i = 0; i < kMany; ++i) StoreAlarm("2024/3/15", "11:00");
    const std::string longName = "1" + std::string(200, 'm') + "鈴聲.mp3";
    const std::string music = StoreAlarm("2024/03/15", "11:01", 15, longName);
    const std::string blanks = StoreAlarm(" 2024/3/15 ", "11:01");
    const std::string past = StoreAlarm("2024/3/15", "10:59");
    const std::string tomorrow = StoreAlarm("2024/3/16", "11:00", 16);
    const std::string dismissed = StoreAlarm("2024/3/15", "11:00");
    db.RunCommand("UPDATE notes SET AlarmRun_Flag = 0 WHERE " +
                  notestore::sql::KeyCondition(*notestore::ParseNoteKey(dismissed)));

    dismissEveryRing = true;
    Start(At(11, 0, 0));
    ASSERT_EQ(scheduler.Table().Count(), kMany + 2);
    EXPECT_TRUE(scheduler.Table().Find(blanks).has_value());
    const auto index = scheduler.Table().Find(music);
    ASSERT_TRUE(index.has_value());
    EXPECT_EQ(scheduler.Table()[*index].Kind, longName);
    for (const std::string& absent : {past, tomorrow, dismissed})
        EXPECT_FALSE(scheduler.Table().Find(absent).has_value()) << absent;

    RunUntil(At(11, 2));
    EXPECT_EQ(rings.size(), kMany + 2);
}

TEST_F(SimulatedDayTest, RearmingFromTheDatabaseTakesOnlyALiveArmedNote) {
    Start(At(8, 0));
    const std::string live = StoreAlarm("2024/3/15", "08:30");
    const std::string binned = StoreAlarm("2024/3/15", "08:31");
    db.RunCommand(notestore::sql::MoveToBin(*notestore::ParseNoteKey(binned)));
    EXPECT_TRUE(scheduler.RearmAlarmFromDatabase(live));
    EXPECT_FALSE(scheduler.RearmAlarmFromDatabase(binned));
    EXPECT_FALSE(scheduler.RearmAlarmFromDatabase("not a key"));
    ASSERT_TRUE(scheduler.Table().Find(live).has_value());
    EXPECT_EQ(scheduler.Table()[*scheduler.Table().Find(live)].Time, "08:30");
    scheduler.DisarmAlarm(live);
    EXPECT_FALSE(scheduler.Table()[*scheduler.Table().Find(live)].Pending);
}

TEST(TodayAlarmTable, PostponeOneMinuteNeverWrapsTheHour) {
    struct Case {
        const char* time;
        const char* later;
    };
    for (const Case& c : {Case{"09:05", "09:06"}, Case{"09:59", "10:00"}, Case{"9:5", "09:06"},
                          Case{"23:58", "23:59"}, Case{"23:59", "24:00"}, Case{"nine", "nine"}})
        EXPECT_EQ(PostponeOneMinute(c.time), c.later) << c.time;
}

}  // namespace
}  // namespace planner::alarms
