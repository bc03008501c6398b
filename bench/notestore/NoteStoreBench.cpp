// Times the statements the program runs most against a database of many
// notes, through our data-access layer and through the sqlite3 program on
// the same file, and prints a Markdown table.
//   notestore_bench <scratch folder> <notes> <runs>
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
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/Statements.h"
#include "platform/db/Database.h"
#include "platform/db/DateTimeValue.h"

namespace {

namespace db = platform::db;
using namespace notestore;
using bench::Clock;
using bench::Median;
using bench::TimeCli;

// Notes fall in 2005 to 2024; the probe day in 2031 and the insert days in 2030 lie outside that
// span, so they hold only the notes written for them.
constexpr int kFirstYear = 2005;
constexpr int kYears = 20;

// Fills the database with `count` notes spread over twenty years: texts of
// 10 to 400 characters, a quarter with alarms.
void Fill(db::Database& database, int count) {
    // A fixed seed fills the same notes for the same count on every run.
    std::mt19937 random(20090723);
    const std::string words[] = {"會議", "報告", "電話",     "客戶",    "午餐", "提醒",
                                 "專案", "進度", "meeting ", "review ", "買菜", "繳費",
                                 "生日", "旅行", "，",       "。\r\n"};
    db::Database::Transaction transaction(database);
    // Counts notes already placed on each day index, so Build_ID runs 1, 2, 3… within a day.
    std::vector<int> perDay(kYears * 366 + 400, 0);
    for (int i = 0; i < count; ++i) {
        // Every year is taken as 365 days, so dayIndex lies in [0, 7300) and December 31 of a leap
        // year is never drawn.
        const int dayIndex = static_cast<int>(random() % (kYears * 365));
        const int year = kFirstYear + dayIndex / 365;
        const int dayOfYear = dayIndex % 365;
        int month = 1, day = dayOfYear + 1;
        // Subtracts month lengths until the day fits: day of year 59 in 2008 gives day 60, minus
        // 31 is 29, which fits February of a leap year, so February 29.
        while (day > db::DaysInMonth(year, month)) {
            day -= db::DaysInMonth(year, month);
            ++month;
        }
        NoteRecord note;
        note.Build_year = year;
        note.Build_month = month;
        note.Build_day = day;
        note.Build_ID = ++perDay[dayIndex];
        // Hours 7 to 18; EndTime is the next hour and is zero-padded while that hour is below 10,
        // e.g. hour 8 gives "09:30" and hour 9 gives "10:30".
        const int hour = 7 + static_cast<int>(random() % 12);
        note.BeginTime = (hour < 10 ? "0" : "") + std::to_string(hour) + ":00";
        note.EndTime = (hour < 9 ? "0" : "") + std::to_string(hour + 1) + ":30";
        note.Alarm_Date =
            std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day);
        note.Alarm_Time = note.BeginTime;
        note.Alarm_Flag = note.AlarmRun_Flag = random() % 4 == 0;
        // Between 5 and 154 pieces, each of one to four characters.
        const int words_ = 5 + static_cast<int>(random() % 150);
        for (int w = 0; w < words_; ++w) note.Content += words[random() % std::size(words)];
        // The colour is drawn from the first twelve entries of kStandardNoteColors.
        note.Form_Color = std::to_string(sql::kStandardNoteColors[random() % 12]);
        database.RunCommand(sql::InsertNote(note));
    }
    // The probe day of the day query: the same twelve notes in every
    // database, outside the twenty years.
    for (int id = 1; id <= 12; ++id) {
        NoteRecord note;
        note.Build_year = 2031;
        note.Build_month = 5;
        note.Build_day = 20;
        note.Build_ID = id;
        note.Alarm_Date = "2031/5/20";
        note.Content = std::string(300, 'x');
        database.RunCommand(sql::InsertNote(note));
    }
    transaction.Commit();
}

// Median seconds of one call of `body` over `runs` runs.
double Time(int runs, const std::function<void()>& body) {
    std::vector<double> times;
    // The warm-up call is not timed and its result is not kept.
    body();  // warm the cache as the CLI's runs are warm too
    for (int r = 0; r < runs; ++r) {
        const auto start = Clock::now();
        body();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    return Median(times);
}

// Reads every field of every row as text, as the lists do.
size_t ReadAll(db::Database& database, const std::string& statement) {
    size_t bytes = 0;
    // RunQuery opens the cursor; the summed text length is returned so every field is really read.
    for (database.RunQuery(statement); !database.Eof(); database.Next()) {
        for (int i = 0; i < database.FieldCount(); ++i)
            bytes += database.FieldAt(i).AsString().size();
    }
    return bytes;
}

// One printed line: our median seconds per call beside the sqlite3 program's seconds per
// repetition.
struct Row {
    std::string name;
    double ours;
    double cli;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: notestore_bench <scratch folder> <notes> <runs>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int count = std::atoi(argv[2]);
    const int runs = std::atoi(argv[3]);
    // Both files start from the same template: the small one gets 1,000 notes for the scaling
    // comparison, the big one `count`.
    const std::string big = folder + "/Pick.mdb", small = folder + "/Small.mdb";
    db::Database::CopyFile(ORV_NOTE_TEMPLATE_FILE, big);
    db::Database::CopyFile(ORV_NOTE_TEMPLATE_FILE, small);
    db::Database database;
    OpenDatabase(database, small);
    Fill(database, 1000);
    const std::string dayQuery = sql::SelectDayNotes(2031, 5, 20);
    // Twenty times as many runs as the slower statements, for a short query.
    const double smallDay = Time(runs * 20, [&] { ReadAll(database, dayQuery); });
    database.Close();

    // The fill time includes opening the big file.
    const auto fillStart = Clock::now();
    OpenDatabase(database, big);
    Fill(database, count);
    const double fillSeconds = std::chrono::duration<double>(Clock::now() - fillStart).count();

    std::string month;
    std::vector<std::string> monthQueries;
    // Days 32 to 37 map back to May 1 to 6, so six of the 37 queries repeat earlier ones.
    for (int d = 1; d <= 37; ++d) {
        monthQueries.push_back(sql::SelectDayNotes(2014, 5, d <= 31 ? d : d - 31));
        month += monthQueries.back() + ";\n";
    }
    sql::SearchCriteria keyword;
    keyword.Keyword = "生日";
    const std::string search = sql::SelectSearch(keyword);
    const std::string range =
        sql::SelectNotesInRange(DayOrdinal(2014, 5, 1), DayOrdinal(2014, 5, 31));
    const std::string all = sql::SelectAllLiveNotes();

    std::vector<Row> rows;
    // The day query repeats 200 times per sqlite3 session; the full-table and search statements
    // run once or twice with runs / 3 + 1 runs, e.g. 5 runs give 2.
    const int cliReps = 50;
    rows.push_back({"a day's notes", Time(runs * 20, [&] { ReadAll(database, dayQuery); }),
                    TimeCli(folder, big, dayQuery + ";", cliReps * 4, runs)});
    rows.push_back({"a month: 37 day queries",
                    Time(runs,
                         [&] {
                             for (const auto& q : monthQueries) ReadAll(database, q);
                         }),
                    TimeCli(folder, big, month, cliReps, runs)});
    rows.push_back({"all notes, newest first", Time(runs / 3 + 1, [&] { ReadAll(database, all); }),
                    TimeCli(folder, big, all + ";", 1, runs / 3 + 1)});
    rows.push_back({"key-word search (LIKE)",
                    Time(runs / 3 + 1, [&] { ReadAll(database, search); }),
                    TimeCli(folder, big, search + ";", 2, runs / 3 + 1)});
    rows.push_back({"a month's date range", Time(runs, [&] { ReadAll(database, range); }),
                    TimeCli(folder, big, range + ";", cliReps, runs)});

    // New Build_ID + insert, one transaction each, on a day of its own.
    NoteRecord note;
    note.Build_year = 2030;
    note.Build_month = 1;
    note.Build_day = 1;
    note.Alarm_Date = "2030/1/1";
    note.Content = "新記事 new note";
    // Each timed call inserts one more note on 2030/1/1, plus one from the untimed warm-up.
    const double insert = Time(runs, [&] { InsertNewNote(database, note); });
    std::string cliInsert;
    // The sqlite3 script writes to 2030/1/2 with Build_IDs 1 to 20, each insert in its own
    // transaction behind a max-ID read as InsertNewNote pairs them; dividing by 20 gives one
    // insert.
    note.Build_day = 2;
    note.Alarm_Date = "2030/1/2";
    for (int i = 1; i <= 20; ++i) {
        note.Build_ID = i;
        cliInsert += "BEGIN IMMEDIATE;\n" + sql::SelectMaxBuildId(2030, 1, 2) + ";\n" +
                     sql::InsertNote(note) + ";\nCOMMIT;\n";
    }
    rows.push_back({"new Build_ID + insert", insert, TimeCli(folder, big, cliInsert, 1, 3) / 20});

    // Reads back the note keyed 2030/1/1 with Build_ID 1 so the update statement carries all of
    // its stored fields.
    database.RunQuery(sql::SelectLiveNote({2030, 1, 1, 1}));
    NoteRecord saved = ReadNoteRecord(database);
    database.CloseQuery();
    saved.Content = "改過的記事 edited";
    const std::string update = sql::UpdateNote(saved);
    rows.push_back({"save (update) a note", Time(runs, [&] { SaveStoredNote(database, saved); }),
                    TimeCli(folder, big, update + ";", 20, 3) / 1});
    database.Close();

    std::printf("Notes: %d over %d years (filled in %.1f s), median of %d runs.\n\n", count, kYears,
                fillSeconds, runs);
    std::printf(
        "| statement | our layer (ms) | sqlite3 program (ms) | ratio |\n|---|---:|---:|---:|\n");
    // TimeCli clamps at zero, so a ratio of 0 marks a sqlite3 time too small to measure.
    for (const Row& row : rows)
        std::printf("| %s | %.3f | %.3f | %.2f |\n", row.name.c_str(), row.ours * 1e3,
                    row.cli * 1e3, row.cli > 0 ? row.ours / row.cli : 0.0);
    std::printf(
        "\n| day query | 1,000 notes (ms) | %d notes (ms) | ratio |\n|---|---:|---:|---:|\n",
        count);
    // rows[0] is the day query on the big database, so this ratio shows how the same twelve-row
    // read scales from 1,000 to `count` notes.
    std::printf("| a day's notes | %.4f | %.4f | %.2f |\n", smallDay * 1e3, rows[0].ours * 1e3,
                rows[0].ours / smallDay);
    return 0;
}
