// Files of other calendars read into notes (small files written after the
// examples of RFC 5545), damaged files refused whole, a second import of
// the same file updating what the first made, and the export read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/notestore/NoteQueries.h"
#include "planner/notestore/ical/ICalendarExport.h"
#include "planner/notestore/ical/ICalendarImport.h"
#include "planner/notestore/ical/ICalendarStore.h"
#include "planner/notestore/tests/NoteStoreFixture.h"

namespace notestore::ical {
namespace {

// The import's "now": 2024/3/5 12:00 in Taipei.
const ClockTime kNow{2024, 3, 5, 12, 0, 0};

// Wraps event lines in a VCALENDAR with a foreign PRODID and turns each "\n" into CR LF. A final
// "\n" adds no empty line, and a body without one still ends in CR LF.
std::string Calendar(const std::string& body) {
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp.//CalDAV Client//EN\r\n";
    for (size_t start = 0; start < body.size();) {
        size_t end = body.find('\n', start);
        if (end == std::string::npos) end = body.size();
        text += body.substr(start, end - start) + "\r\n";
        start = end + 1;
    }
    return text + "END:VCALENDAR\r\n";
}

// "y/m/d begin-end text|alarm date time run"
std::string Describe(const NoteRecord& note) {
    // Folds the fields the import sets into one comparable line. The alarm part appears only when
    // Alarm_Flag is set and ends in AlarmRun_Flag.
    std::string text = std::to_string(note.Build_year) + "/" + std::to_string(note.Build_month) +
                       "/" + std::to_string(note.Build_day) + " " + note.BeginTime + "-" +
                       note.EndTime + " " + note.Content;
    if (note.Alarm_Flag)
        text += "|" + note.Alarm_Date + " " + note.Alarm_Time + " " +
                std::to_string(note.AlarmRun_Flag);
    return text;
}

// One line per imported event, in the order ParseICalendar returns them.
std::vector<std::string> Described(const ParsedCalendar& parsed) {
    std::vector<std::string> notes;
    for (const ImportedEvent& event : parsed.Events) notes.push_back(Describe(event.Note));
    return notes;
}

// A zone definition with yearly rules: summer time starts on the second Sunday of March, which in
// 2024 is March 10.
const char kNewYork[] = R"(BEGIN:VTIMEZONE
TZID:America/New_York
BEGIN:DAYLIGHT
DTSTART:20070311T020000
RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU
TZOFFSETFROM:-0500
TZOFFSETTO:-0400
TZNAME:EDT
END:DAYLIGHT
BEGIN:STANDARD
DTSTART:20071104T020000
RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU
TZOFFSETFROM:-0400
TZOFFSETTO:-0500
TZNAME:EST
END:STANDARD
END:VTIMEZONE
)";

TEST(ICalendarImport, EventsOfOtherCalendarsBecomeNotesInTaipeiTime) {
    struct Case {
        const char* what;
        std::string events;
        std::vector<std::string> notes;
    };
    // Worked cases: 17:00Z plus eight hours is 01:00 on the next day. In New York, 20:00 on March
    // 10 is already EDT (UTC-4), so it is 00:00Z on March 11, which is 08:00 in Taipei. An event
    // without DTEND ends at its start. The repeat yields March 4, 11, 18 and 25 minus the excepted
    // 18th, and the alarm of the 4th falls before kNow, so its run flag is 0. The absolute 01:30Z
    // alarm rings at 09:30, taken from the audio alarm, while the e-mail alarm is dropped.
    const Case cases[] = {
        {"an all-day event takes its whole first day",
         "BEGIN:VEVENT\nUID:a@example.com\nDTSTAMP:20240301T000000Z\nDTSTART;VALUE=DATE:20240310\n"
         "DTEND;VALUE=DATE:20240312\nSUMMARY:春假\nEND:VEVENT",
         {"2024/3/10 00:00-23:59 春假"}},
        {"UTC to Taipei, crossing into the next day",
         "BEGIN:VEVENT\nUID:b@example.com\nDTSTAMP:20240301T000000Z\nDTSTART:20240310T170000Z\n"
         "DTEND:20240310T180000Z\nSUMMARY:Call\nDESCRIPTION:Bring notes\\nand slides\nEND:VEVENT",
         {"2024/3/11 01:00-02:00 Call\r\nBring notes\r\nand slides"}},
        {"a zone the file defines, on the day its summer time starts",
         std::string(kNewYork) +
             "BEGIN:VEVENT\nUID:c@example.com\nDTSTAMP:20240301T000000Z\n"
             "DTSTART;TZID=America/New_York:20240310T200000\n"
             "DTEND;TZID=America/New_York:20240310T210000\nSUMMARY:Dinner\nEND:VEVENT",
         {"2024/3/11 08:00-09:00 Dinner"}},
        {"a floating time is taken as written; folded lines unfold",
         "BEGIN:VEVENT\nUID:d@example.com\nDTSTAMP:20240301T000000Z\nDTSTART:20240312T093000\n"
         "SUMMARY:部門會議：討論下一季的計\n 畫與預算\nEND:VEVENT",
         {"2024/3/12 09:30-09:30 部門會議：討論下一季的計畫與預算"}},
        {"a weekly repeat without its excepted date; the alarm 15 minutes before each",
         "BEGIN:VEVENT\nUID:e@example.com\nDTSTAMP:20240301T000000Z\nDTSTART:20240304T090000\n"
         "DTEND:20240304T100000\nRRULE:FREQ=WEEKLY;COUNT=4\nEXDATE:20240318T090000\n"
         "SUMMARY:週會\nBEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:週會\nTRIGGER:-PT15M\n"
         "END:VALARM\nEND:VEVENT",
         {"2024/3/4 09:00-10:00 週會|2024/3/4 08:45 0", "2024/3/11 09:00-10:00 週會|2024/3/11 08:45 1",
          "2024/3/25 09:00-10:00 週會|2024/3/25 08:45 1"}},
        {"an absolute alarm in UTC rings in Taipei time; e-mail alarms are not the note's",
         "BEGIN:VEVENT\nUID:f@example.com\nDTSTAMP:20240301T000000Z\nDTSTART:20240320T020000Z\n"
         "SUMMARY:看牙醫\nBEGIN:VALARM\nACTION:EMAIL\nTRIGGER:-PT1H\nDESCRIPTION:x\nSUMMARY:x\n"
         "ATTENDEE:mailto:a@example.com\nEND:VALARM\nBEGIN:VALARM\nACTION:AUDIO\n"
         "TRIGGER;VALUE=DATE-TIME:20240320T013000Z\nEND:VALARM\nEND:VEVENT",
         {"2024/3/20 10:00-10:00 看牙醫|2024/3/20 09:30 1"}},
    };
    // Each case is its own file. An escaped \n in a description comes back as CR LF, and the
    // description follows the summary after a CR LF.
    for (const Case& c : cases) {
        const ParsedCalendar parsed = ParseICalendar(Calendar(c.events), kNow);
        EXPECT_EQ(parsed.Error, "") << c.what;
        EXPECT_TRUE(parsed.Skipped.empty()) << c.what;
        EXPECT_EQ(Described(parsed), c.notes) << c.what;
    }
}

// Each damaged file starts with a good event, so refusing the file whole means that event must not
// come through either.
TEST(ICalendarImport, ADamagedFileIsRefusedWhole) {
    const std::string good =
        "BEGIN:VEVENT\nUID:g@example.com\nDTSTAMP:20240301T000000Z\nDTSTART:20240310T090000\n"
        "SUMMARY:好的\nEND:VEVENT\n";
    struct Case {
        const char* what;
        std::string text;
    };
    // Damage covers an event without END, a month of 13 with day 45 and hour 25, a single line of
    // 10 MiB (10u << 20 octets), events outside any VCALENDAR, and text that is not iCalendar at
    // all.
    const Case cases[] = {
        {"an event never ended",
         Calendar(good + "BEGIN:VEVENT\nUID:h@example.com\nDTSTART:20240311T090000\nSUMMARY:斷")},
        {"a date that is none", Calendar(good + "BEGIN:VEVENT\nUID:i@example.com\n"
                                                "DTSTART:20241345T250000\nSUMMARY:壞\nEND:VEVENT")},
        {"a line of 10 MB", Calendar(good + "BEGIN:VEVENT\nUID:j@example.com\n"
                                            "DTSTART:20240311T090000\nDESCRIPTION:" +
                                     std::string(10u << 20, 'x') + "\nEND:VEVENT")},
        {"no calendar at all", "BEGIN:VEVENT\r\nDTSTART:20240311T090000\r\nEND:VEVENT\r\n"},
        {"not iCalendar", "Subject: hello\r\n\r\nnothing here\r\n"},
    };
    for (const Case& c : cases) {
        const ParsedCalendar parsed = ParseICalendar(c.text, kNow);
        EXPECT_EQ(parsed.Error, kMsgDamagedFile) << c.what;
        EXPECT_TRUE(parsed.Events.empty()) << c.what;
    }
}

// The emoji is outside Big5, so that event is listed in Skipped by its summary while the next
// event still imports.
TEST(ICalendarImport, AnEventWhoseTextBig5CannotHoldIsSkippedByName) {
    const ParsedCalendar parsed = ParseICalendar(
        Calendar("BEGIN:VEVENT\nUID:k@example.com\nDTSTAMP:20240301T000000Z\n"
                 "DTSTART:20240310T090000\nSUMMARY:生日 🎂\nEND:VEVENT\n"
                 "BEGIN:VEVENT\nUID:l@example.com\nDTSTAMP:20240301T000000Z\n"
                 "DTSTART:20240311T090000\nSUMMARY:會議\nEND:VEVENT"),
        kNow);
    EXPECT_EQ(parsed.Error, "");
    EXPECT_EQ(parsed.Skipped, (std::vector<std::string>{"生日 🎂"}));
    EXPECT_EQ(Described(parsed), (std::vector<std::string>{"2024/3/11 09:00-09:00 會議"}));
}

class ICalendarStoreTest : public testing::NoteStoreTest {};

TEST_F(ICalendarStoreTest, ASecondImportUpdatesWhatTheFirstMadeAndLeavesDeletedNotesDeleted) {
    // Two events keyed by UID: m takes the given summary and start, and n stays fixed, so another
    // import of this file matches both.
    const auto file = [](const std::string& summary, const std::string& start) {
        return Calendar("BEGIN:VEVENT\nUID:m@example.com\nDTSTAMP:20240301T000000Z\nDTSTART:" +
                        start + "\nSUMMARY:" + summary +
                        "\nEND:VEVENT\nBEGIN:VEVENT\nUID:n@example.com\n"
                        "DTSTAMP:20240301T000000Z\nDTSTART:20240315T100000\nSUMMARY:另一個\n"
                        "END:VEVENT");
    };
    const ICalendarImportResult first =
        StoreImportedEvents(db, ParseICalendar(file("讀書會", "20240314T190000"), kNow));
    // The store is empty so far, so both events are new.
    EXPECT_EQ(ImportSummary(first), "匯入 2 筆, 更新 0 筆, 略過 0 筆");
    ASSERT_EQ(ReadDayNotes(db, 2024, 3, 14).size(), 1u);

    // The same events again, one moved to another day with a new title.
    const ICalendarImportResult second =
        StoreImportedEvents(db, ParseICalendar(file("讀書會（改期）", "20240316T190000"), kNow));
    // Matched by UID, both count as updates, and m moves from the 14th to the 16th rather than
    // being copied.
    EXPECT_EQ(ImportSummary(second), "匯入 0 筆, 更新 2 筆, 略過 0 筆");
    EXPECT_TRUE(ReadDayNotes(db, 2024, 3, 14).empty());
    const auto moved = ReadDayNotes(db, 2024, 3, 16);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].Content, "讀書會（改期）");
    // Still two rows, because the update rewrote m in place.
    EXPECT_EQ(Count("SELECT * FROM notes"), 2);

    // Deleted by the user, it is not brought back.
    db.RunCommand("UPDATE notes SET Delete_Flag = 1 WHERE Build_day = 16");
    const ICalendarImportResult third =
        StoreImportedEvents(db, ParseICalendar(file("讀書會（改期）", "20240316T190000"), kNow));
    // The deleted m keeps its row with Delete_Flag set. The import skips it by name instead of
    // reviving or duplicating it, while n still updates.
    EXPECT_EQ(ImportSummary(third), "匯入 0 筆, 更新 1 筆, 略過 1 筆");
    EXPECT_EQ(third.SkippedNames, (std::vector<std::string>{"讀書會（改期）"}));
    EXPECT_EQ(Count("SELECT * FROM notes"), 2);
}

// An event without END makes the parse fail; StoreImportedEvents passes the error on and adds no
// rows.
TEST_F(ICalendarStoreTest, ARefusedFileWritesNothing) {
    const ICalendarImportResult result = StoreImportedEvents(
        db, ParseICalendar(Calendar("BEGIN:VEVENT\nDTSTART:20240311T090000\nSUMMARY:斷"), kNow));
    EXPECT_EQ(result.Error, kMsgDamagedFile);
    EXPECT_EQ(Count("SELECT * FROM notes"), 0);
}

TEST_F(ICalendarStoreTest, ExportedNotesComeBackWithEverythingTheFileCarries) {
    NoteRecord meeting = testing::MakeNote(2024, 3, 8, "部門會議\r\n帶報告, 投影片");
    meeting.BeginTime = "09:30";
    meeting.EndTime = "11:00";
    meeting.Form_Color = "0x005555FF";
    meeting.Alarm_Flag = meeting.AlarmRun_Flag = 1;
    meeting.Alarm_Date = "2024/3/8";
    meeting.Alarm_Time = "09:15";
    NoteRecord done = testing::MakeNote(2024, 3, 9, "繳費");
    done.IsFinish_Flag = 1;
    // Sixteen characters, and the same value on a second call, so UIDs from later exports of this
    // database match.
    const std::string id = DatabaseIdentity(db);
    EXPECT_EQ(id.size(), 16u);
    EXPECT_EQ(DatabaseIdentity(db), id) << "made once";
    const std::string file = ExportICalendar({meeting, done}, {id, {2024, 3, 1, 0, 0, 0}});

    // Into an empty database of its own: the day before the alarm.
    const ParsedCalendar parsed = ParseICalendar(file, {2024, 3, 1, 8, 0, 0});
    ASSERT_EQ(parsed.Error, "");
    EXPECT_EQ(StoreImportedEvents(db, parsed).Imported, 2);
    const auto back = ReadDayNotes(db, 2024, 3, 8);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(Describe(back[0]), "2024/3/8 09:30-11:00 部門會議\r\n帶報告, 投影片|2024/3/8 09:15 1");
    // The red category turns back into the colour in its 0x00BBGGRR text form, matching what the
    // note stored.
    EXPECT_EQ(back[0].Form_Color, "0x005555FF");
    const auto finished = ReadDayNotes(db, 2024, 3, 9);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].Content, "繳費");
    EXPECT_EQ(finished[0].IsFinish_Flag, 1);
    // The finished note had no alarm, and COMPLETED restores IsFinish_Flag.
    EXPECT_EQ(finished[0].Alarm_Flag, 0);
}

}  // namespace
}  // namespace notestore::ical
