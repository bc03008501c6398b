// Times LoadTodayAlarms on a database of many notes with many alarms today,
// beside the sqlite3 program running the same read on the same file, and
// one alarm timer tick over a table of 2,048 pending entries.
//   alarms_bench <scratch folder> <notes> <alarms today> <runs>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/common/SqliteCliTiming.h"
#include "planner/alarms/AlarmScheduler.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/notestore/Statements.h"
#include "platform/db/Database.h"
#include "platform/db/DateTimeValue.h"

namespace {

namespace db = platform::db;
namespace alarms = planner::alarms;
using namespace notestore;
using bench::Clock;
using bench::Median;
using bench::TimeCli;

constexpr int kFirstYear = 2010;
constexpr int kYears = 20;
const alarms::WallClock kToday{2024, 3, 15, 0, 0, 0};

std::string Two(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// `count` notes over twenty years, a quarter of them with armed alarms on
// their own day, and `today` more with armed alarms today at any minute.
void Fill(db::Database& database, int count, int today) {
    std::mt19937 random(20240315);
    db::Database::Transaction transaction(database);
    std::vector<int> perDay(kYears * 366 + 400, 0);
    for (int i = 0; i < count + today; ++i) {
        const bool isToday = i >= count;
        const int dayIndex = static_cast<int>(random() % (kYears * 365));
        int year = kFirstYear + dayIndex / 365, month = 1, day = dayIndex % 365 + 1;
        while (day > db::DaysInMonth(year, month)) day -= db::DaysInMonth(year, month++);
        if (isToday) year = kToday.Year, month = kToday.Month, day = kToday.Day;
        NoteRecord note;
        note.Build_year = year;
        note.Build_month = month;
        note.Build_day = day;
        note.Build_ID = isToday ? i - count + 1000 : ++perDay[dayIndex];
        const int hour = static_cast<int>(random() % 24), minute = static_cast<int>(random() % 60);
        note.BeginTime = Two(hour) + ":" + Two(minute);
        note.EndTime = Two(hour) + ":59";
        note.Alarm_Date =
            std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day);
        note.Alarm_Time = note.BeginTime;
        note.Alarm_Flag = note.AlarmRun_Flag = isToday || random() % 4 == 0;
        note.Content = "鬧鈴記事 alarm note " + std::to_string(i);
        database.RunCommand(sql::InsertNote(note));
    }
    transaction.Commit();
}

double Time(int runs, const std::function<void()>& body) {
    std::vector<double> times;
    body();  // warm, as the sqlite3 program's repetitions are
    for (int r = 0; r < runs; ++r) {
        const auto start = Clock::now();
        body();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    return Median(times);
}

// The sqlite3 program has no DateValue or TimeValue: it runs the same
// statement with the two comparisons written for the stored shapes ("y/m/d",
// "hh:nn"), which select the same rows here.
std::string CliStatement(const std::string& today, const std::string& now) {
    std::string text = sql::SelectTodayAlarms(today, now);
    const auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        if (at == std::string::npos) {
            std::fprintf(stderr, "statement changed: %s not found\n", from.c_str());
            std::exit(1);
        }
        text.replace(at, from.size(), to);
    };
    replace("DateValue(Alarm_Date) = DateValue('" + today + "')", "Alarm_Date = '" + today + "'");
    replace("TimeValue(Alarm_Time) >= TimeValue('" + now + "')", "Alarm_Time >= '" + now + "'");
    return text;
}

class QuietHost : public alarms::AlarmHost {
public:
    void SetTimerInterval(unsigned) override {}
    void ArmTitleStrip() override {}
    void ShowTrayIcon() override {}
    void DateChanged() override {}
    bool RingDue(size_t) override {
        ++rings;
        return true;
    }
    int rings = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: alarms_bench <scratch folder> <notes> <alarms today> <runs>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int count = std::atoi(argv[2]);
    const int today = std::atoi(argv[3]);
    const int runs = std::atoi(argv[4]);
    const std::string file = folder + "/Pick.mdb";
    db::Database::CopyFile(ORV_NOTE_TEMPLATE_FILE, file);
    db::Database database;
    OpenDatabase(database, file);
    Fill(database, count, today);

    QuietHost host;
    alarms::AlarmScheduler scheduler(database, host);
    const double load = Time(runs, [&] { scheduler.LoadTodayAlarms(kToday); });
    const size_t loaded = scheduler.Table().Count();
    const double read = Time(
        runs, [&] { notestore::ReadTodayAlarms(database, alarms::DateText(kToday), "00:00"); });
    const double cli =
        TimeCli(folder, file, CliStatement(alarms::DateText(kToday), "00:00") + ";", 20, runs);

    // A full table, every entry pending later in the day: each tick looks
    // at all of them twice (due, then whether any lies ahead).
    alarms::TodayAlarmTable& table = scheduler.Table();
    table.Clear();
    for (size_t i = 0; i < alarms::kTodayAlarmTableSize; ++i) {
        alarms::TodayAlarmEntry entry;
        entry.Key = "2024_3_15_" + std::to_string(i + 1);
        entry.Time = Two(12 + static_cast<int>(i % 12)) + ":" + Two(static_cast<int>(i % 60));
        entry.Kind = "0";
        table.Append(entry);
    }
    alarms::WallClock now = kToday;
    now.Hour = 11;
    const double tick = Time(runs * 100, [&] { scheduler.Tick(now); });

    std::printf(
        "Notes: %d over %d years and %d armed alarms today (%zu loaded), median of %d "
        "runs.\n\n",
        count, kYears, today, loaded, runs);
    std::printf("| work | ours (ms) | sqlite3 program (ms) | ratio |\n|---|---:|---:|---:|\n");
    std::printf("| LoadTodayAlarms | %.3f | %.3f | %.2f |\n", load * 1e3, cli * 1e3,
                cli > 0 ? load / cli : 0.0);
    std::printf("| the read alone (ReadTodayAlarms) | %.3f | | |\n", read * 1e3);
    std::printf("| one tick, %zu pending entries | %.4f | | |\n", alarms::kTodayAlarmTableSize,
                tick * 1e3);
    return host.rings == 0 ? 0 : 1;
}
