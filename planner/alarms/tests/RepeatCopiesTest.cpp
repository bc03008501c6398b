// The repeat copies written into a real note database.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "planner/alarms/RepeatCopies.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteFiles.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/notestore/tests/NoteStoreFixture.h"
#include "platform/db/DurableFile.h"
#include "platform/db/FileOps.h"

namespace planner::alarms {
namespace {

using notestore::testing::MakeNote;
using platform::db::testing::TempFolder;

// "note day > alarm day" of a copy, as read back from the database.
std::string Dates(const notestore::NoteRecord& copy) {
    // The note day is formatted by DayText, and the alarm date is appended as the stored text, so
    // the expected strings also check how the alarm date was written.
    return DayText({copy.Build_year, copy.Build_month, copy.Build_day}) + ">" + copy.Alarm_Date;
}

class RepeatCopiesTest : public notestore::testing::NoteStoreTest {
protected:
    // The saved note: a day, its alarm day, an armed alarm.
    notestore::NoteRecord SaveNote(CalendarDay day, const std::string& alarmDate,
                                   const std::string& kind = "0") {
        // The text has a CRLF and a second line so the copy's content can be checked whole. The
        // photo is set so the test can check that copies drop it.
        notestore::NoteRecord note = MakeNote(day.Year, day.Month, day.Day, "文字\r\n第二行");
        note.Alarm_Flag = 1;
        note.AlarmRun_Flag = 1;
        note.Alarm_Date = alarmDate;
        note.Alarm_Time = "07:30";
        note.Alarm_Type = kind;
        note.Photo_Flag = 1;
        note.Photo_Name = "photo.jpg";
        notestore::InsertNewNote(db, note);
        return note;
    }

    // value() throws when a reported key has no live note, so a key written to the result but
    // missing from the database fails the test.
    std::vector<notestore::NoteRecord> Read(const std::vector<notestore::NoteKey>& keys) {
        std::vector<notestore::NoteRecord> copies;
        for (const auto& key : keys) copies.push_back(notestore::ReadLiveNote(db, key).value());
        return copies;
    }

    // The fixture's temporary folder serves as the program folder where note files are placed.
    std::string ProgramFolder() const { return folder.Path(); }
};

// Builds a repeating plan; the exceptions default to none.
RepeatPlan Plan(int step, RepeatUnit unit, CalendarDay limit,
                std::vector<std::string> exceptions = {}) {
    RepeatPlan plan;
    plan.Repeat = true;
    plan.Step = step;
    plan.Unit = unit;
    plan.Limit = limit;
    plan.Exceptions = std::move(exceptions);
    return plan;
}

TEST_F(RepeatCopiesTest, CopiesFallOnTheStepsUpToTheLimit) {
    struct Case {
        const char* what;
        CalendarDay note;
        const char* alarm;
        RepeatPlan plan;
        // Copies by position (1-based) and their "note>alarm" days; the
        // count of all copies.
        std::vector<std::pair<size_t, std::string>> expected;
        size_t count;
    };
    // Worked cases: from 1/31 monthly, February, April and June have no 31st, leaving 3/31 and
    // 5/31. From 11/15, the months Dec 2024 through Jan 2026 make 14 copies. Steps of 2 days from
    // 5/10 give 12, 14, 16 and 18, and the 14th is an exception, leaving 3. From 2/29 yearly to
    // 2027, each of 2025 to 2027 is invalid. The zero-padded "2024/12/09" is read as 12/9, moved
    // by whole days, and written back without zeros.
    const Case cases[] = {
        {"31 January monthly: months without a 31st are skipped",
         {2024, 1, 31},
         "2024/1/31",
         Plan(1, RepeatUnit::Month, {2024, 6, 30}),
         {{1, "2024/3/31>2024/3/31"}, {2, "2024/5/31>2024/5/31"}},
         2},
        {"15 November monthly runs on into the next years",
         {2024, 11, 15},
         "2024/11/15",
         Plan(1, RepeatUnit::Month, {2026, 1, 31}),
         {{1, "2024/12/15>2024/12/15"}, {2, "2025/1/15>2025/1/15"}, {14, "2026/1/15>2026/1/15"}},
         14},
        {"weekly keeps the alarm a day before the note",
         {2024, 5, 10},
         "2024/5/9",
         Plan(1, RepeatUnit::Week, {2024, 5, 31}),
         {{1, "2024/5/17>2024/5/16"}, {2, "2024/5/24>2024/5/23"}, {3, "2024/5/31>2024/5/30"}},
         3},
        {"an exception date leaves out that copy only",
         {2024, 5, 10},
         "2024/5/10",
         Plan(2, RepeatUnit::Day, {2024, 5, 18}, {"2024/5/14"}),
         {{1, "2024/5/12>2024/5/12"}, {2, "2024/5/16>2024/5/16"}, {3, "2024/5/18>2024/5/18"}},
         3},
        {"a limit on the note's own day makes no copy",
         {2024, 5, 10},
         "2024/5/10",
         Plan(1, RepeatUnit::Day, {2024, 5, 10}),
         {},
         0},
        {"a limit never set makes no copy",
         {2024, 5, 10},
         "2024/5/10",
         Plan(1, RepeatUnit::Day, kUnsetLimit),
         {},
         0},
        {"every step invalid up to the limit: no copy, and the loop still ends",
         {2024, 2, 29},
         "2024/2/29",
         Plan(1, RepeatUnit::Year, {2027, 12, 31}),
         {},
         0},
        {"29 February yearly lands on leap years only",
         {2024, 2, 29},
         "2024/2/29",
         Plan(1, RepeatUnit::Year, {2032, 12, 31}),
         {{1, "2028/2/29>2028/2/29"}, {2, "2032/2/29>2032/2/29"}},
         2},
        {"an alarm day written with zeros is read as a date",
         {2024, 12, 10},
         "2024/12/09",
         Plan(1, RepeatUnit::Day, {2024, 12, 12}),
         {{1, "2024/12/11>2024/12/10"}, {2, "2024/12/12>2024/12/11"}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.RunCommand("DELETE FROM notes");
        const notestore::NoteRecord note = SaveNote(c.note, c.alarm);
        const RepeatCopiesResult result = GenerateRepeatCopies(db, ProgramFolder(), note, c.plan);
        // Abandoned counts copies that failed to be written; none fail in these cases.
        EXPECT_EQ(result.Abandoned, 0);
        // The count is checked in full, but only the listed positions are checked by date.
        ASSERT_EQ(result.Written.size(), c.count);
        const auto copies = Read(result.Written);
        for (const auto& [position, dates] : c.expected)
            EXPECT_EQ(Dates(copies.at(position - 1)), dates);
    }
}

TEST_F(RepeatCopiesTest, ACopyCarriesTheNoteWithItsOriginAndNoPhoto) {
    // A note already on the copy's day: the copy takes the next number.
    notestore::NoteRecord other = MakeNote(2024, 5, 11, "先有的");
    // This note already takes number 1 on 5/11, which pushes the copy to number 2.
    notestore::InsertNewNote(db, other);
    const notestore::NoteRecord note = SaveNote({2024, 5, 10}, "2024/5/10");
    const RepeatPlan plan = Plan(1, RepeatUnit::Day, {2024, 5, 11});
    const auto result = GenerateRepeatCopies(db, ProgramFolder(), note, plan);
    ASSERT_EQ(result.Written.size(), 1u);
    EXPECT_EQ(result.Written[0], (notestore::NoteKey{2024, 5, 11, 2}));
    const notestore::NoteRecord copy = Read(result.Written)[0];
    // The copy keeps the original text and adds a blank line and a bracket naming the source day,
    // the step and the limit, in the form RepeatSummary uses.
    EXPECT_EQ(copy.Content,
              "文字\r\n第二行\n\n[ 由 2024.5.10 自動複製 , 每隔 1日 , 直到 2024.5.11 ]");
    EXPECT_EQ(copy.Photo_Flag, 0);
    EXPECT_EQ(copy.Photo_Name, "");
    EXPECT_EQ(copy.Alarm_Flag, 1);
    EXPECT_EQ(copy.AlarmRun_Flag, 1);
    EXPECT_EQ(copy.Alarm_Time, "07:30");
    // The begin time and form colour come over from the note unchanged.
    EXPECT_EQ(copy.BeginTime, note.BeginTime);
    EXPECT_EQ(copy.Form_Color, note.Form_Color);
}

TEST_F(RepeatCopiesTest, MusicGoesWithEachCopyAndACopyThatFailsLeavesNothing) {
    const notestore::NoteRecord note = SaveNote({2024, 6, 1}, "2024/6/1", "1鈴聲.mp3");
    // The kind is "1鈴聲.mp3" and the file placed in the note's folder is "鈴聲.mp3", the name that
    // each copy must carry.
    const std::string noteFolder = notestore::NoteFolder(ProgramFolder(), note.Key());
    std::filesystem::create_directories(platform::db::PathFromUtf8(noteFolder));
    TempFolder::WriteFile(*notestore::NoteFilePath(ProgramFolder(), note.Key(), "鈴聲.mp3"),
                          "music");
    // The second copy's music cannot be written: a folder stands at its place.
    const notestore::NoteKey blocked{2024, 6, 3, 1};
    // A directory at the target path of the 6/3 copy's music makes writing that file fail.
    std::filesystem::create_directories(
        platform::db::PathFromUtf8(*notestore::NoteFilePath(ProgramFolder(), blocked, "鈴聲.mp3")));
    // The first copy's folder holds the scratch file a killed run left.
    const std::string firstMusic =
        *notestore::NoteFilePath(ProgramFolder(), {2024, 6, 2, 1}, "鈴聲.mp3");
    // A scratch file beside the first copy's music path, using the durable scratch suffix, holding
    // partial content "mu".
    const std::string leftScratch =
        platform::db::SiblingPath(firstMusic, platform::db::kDurableScratchSuffix);
    std::filesystem::create_directories(
        platform::db::PathFromUtf8(notestore::NoteFolder(ProgramFolder(), {2024, 6, 2, 1})));
    TempFolder::WriteFile(leftScratch, "mu");

    const auto result =
        GenerateRepeatCopies(db, ProgramFolder(), note, Plan(1, RepeatUnit::Day, {2024, 6, 4}));
    // Only 6/3 fails. The copies around it are still written, and 6/4 still gets number 1.
    EXPECT_EQ(result.Abandoned, 1);
    ASSERT_EQ(result.Written, (std::vector<notestore::NoteKey>{{2024, 6, 2, 1}, {2024, 6, 4, 1}}));
    // Every written copy holds the full "music", so the partial scratch left on 6/2 did not end up
    // in place of the file.
    for (const auto& key : result.Written)
        EXPECT_EQ(TempFolder::ReadFile(*notestore::NoteFilePath(ProgramFolder(), key, "鈴聲.mp3")),
                  "music");
    // Written through a scratch name that does not stay behind.
    for (const notestore::NoteKey& key :
         {notestore::NoteKey{2024, 6, 2, 1}, blocked, notestore::NoteKey{2024, 6, 4, 1}})
        EXPECT_FALSE(platform::db::FileExists(
            platform::db::SiblingPath(*notestore::NoteFilePath(ProgramFolder(), key, "鈴聲.mp3"),
                                      platform::db::kDurableScratchSuffix)))
            << notestore::MakeNoteKey(key);
    // The failed copy leaves no note row: neither by its key nor among all notes on its day.
    EXPECT_FALSE(notestore::ReadLiveNote(db, blocked).has_value());
    EXPECT_EQ(Count(notestore::sql::SelectDayNotes(2024, 6, 3)), 0);
    // The photo stays with the note alone.
    EXPECT_FALSE(platform::db::FileExists(
        *notestore::NoteFilePath(ProgramFolder(), {2024, 6, 2, 1}, "photo.jpg")));
}

TEST_F(RepeatCopiesTest, StepsAreInvalidWhereTheDayIsMissing) {
    struct Case {
        CalendarDay note;
        RepeatUnit unit;
        int step, k;
        CalendarDay expected;
        bool valid;
    };
    const Case cases[] = {
        {{2024, 1, 31}, RepeatUnit::Month, 1, 1, {2024, 2, 31}, false},
        {{2024, 11, 15}, RepeatUnit::Month, 1, 2, {2025, 1, 15}, true},
        {{2024, 12, 15}, RepeatUnit::Month, 12, 1, {2025, 12, 15}, true},
        {{2024, 2, 29}, RepeatUnit::Year, 1, 1, {2025, 2, 29}, false},
        {{2024, 2, 29}, RepeatUnit::Year, 4, 1, {2028, 2, 29}, true},
        {{2024, 12, 31}, RepeatUnit::Day, 1, 1, {2025, 1, 1}, true},
        {{2024, 2, 22}, RepeatUnit::Week, 1, 1, {2024, 2, 29}, true},
    };
    for (const Case& c : cases) {
        // The k-th step is computed without clamping: 1/31 plus one month gives 2/31 marked
        // invalid, not 2/29. Day and week steps cross month and year ends.
        const RepeatDates dates = RepeatStep(c.note, c.note, c.unit, c.step, c.k);
        EXPECT_EQ(dates.Note, c.expected) << DayText(c.note) << " k=" << c.k;
        EXPECT_EQ(dates.Valid, c.valid) << DayText(c.note) << " k=" << c.k;
    }
}

}  // namespace
}  // namespace planner::alarms
