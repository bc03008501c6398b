// Notes written as an iCalendar file, read back with libical's own parser:
// what each event carries, the time zone, the alarm in UTC, the folding.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <memory>
#include <string>
#include <vector>

#include "planner/notestore/ical/ICalendarExport.h"

namespace notestore::ical {
namespace {

// Lets a unique_ptr free a parsed libical tree with icalcomponent_free, so an early ASSERT return
// still releases it.
struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// A note on 2024/3/<day> from 09:30 to 11:00 with the given Build_ID; the flags, colour and alarm
// stay at NoteRecord's defaults.
NoteRecord Note(int day, int id, std::string content) {
    NoteRecord note;
    note.Build_year = 2024;
    note.Build_month = 3;
    note.Build_day = day;
    note.Build_ID = id;
    note.BeginTime = "09:30";
    note.EndTime = "11:00";
    note.Content = std::move(content);
    return note;
}

// The database identifier and DTSTAMP time shared by every export here. The events expect it
// written as 20240301T040506Z, so the time is taken as UTC.
const ExportStamp kStamp{"5F3A9C21", {2024, 3, 1, 4, 5, 6}};

// A missing property reads as "(none)" so expectations can name its absence; a value comes back in
// its escaped iCalendar form.
std::string Text(icalproperty* property) {
    return property ? icalproperty_get_value_as_string(property) : "(none)";
}

// Empty when the property or its TZID parameter is absent.
std::string TzidOf(icalproperty* property) {
    icalparameter* tzid =
        property ? icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER) : nullptr;
    return tzid ? icalparameter_get_tzid(tzid) : "";
}

// Whether `line` is whole UTF-8 (no sequence cut by a fold).
bool WholeUtf8(const std::string& line) {
    for (size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        // Takes the sequence length from the lead byte; a continuation byte (0x80 to 0xBF) in lead
        // position gives 0 and fails.
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        // A sequence running past the end of the line means a fold split a character.
        if (length == 0 || i + length > line.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// Three notes, each covering a different case: an alarm and escaping, completion with a reversed
// time range, and an empty text with an unknown colour.
TEST(ICalendarExport, EachNoteIsAnEventInTaipeiTimeWithWhatItCarries) {
    NoteRecord meeting = Note(8, 2, "部門會議\r\n帶報告, 投影片");
    meeting.Form_Color = "0x005555FF";  // red, as the colour menu stores it
    meeting.Alarm_Flag = meeting.AlarmRun_Flag = 1;
    meeting.Alarm_Date = "2024/3/8";
    meeting.Alarm_Time = "09:15";
    NoteRecord done = Note(9, 1, "繳費");
    done.IsFinish_Flag = 1;
    done.Form_Color = "11337727";
    done.BeginTime = "14:00";
    done.EndTime = "13:00";  // ends before it begins: an event of no length
    // Alarms dismissed or switched off give none.
    done.Alarm_Flag = 1;
    done.AlarmRun_Flag = 0;
    done.Alarm_Date = "2024/3/9";
    NoteRecord odd = Note(10, 7, "");
    odd.Form_Color = "123";

    const std::string file = ExportICalendar({meeting, done, odd}, kStamp);
    Component calendar(icalparser_parse_string(file.c_str()));
    ASSERT_TRUE(calendar);
    EXPECT_EQ(Text(icalcomponent_get_first_property(calendar.get(), ICAL_VERSION_PROPERTY)), "2.0");
    icalcomponent* zone = icalcomponent_get_first_component(calendar.get(), ICAL_VTIMEZONE_COMPONENT);
    ASSERT_TRUE(zone);
    EXPECT_EQ(Text(icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY)), "Asia/Taipei");

    struct Expected {
        std::string uid, start, end, summary, description, category, status, trigger;
    };
    // Listed in file order. The meeting's 09:15 alarm in Taipei (UTC+8) becomes 01:15Z. Its
    // summary is only the first line of the text, while the description holds all of it with the
    // line break and comma escaped. The reversed range ends at its start, and the empty note has
    // neither a summary nor a description.
    const Expected expected[] = {
        {"2024-3-8-2-5F3A9C21@dorvel.orvana", "20240308T093000", "20240308T110000", "部門會議",
         "部門會議\\n帶報告\\, 投影片", "紅色", "(none)", "20240308T011500Z"},
        {"2024-3-9-1-5F3A9C21@dorvel.orvana", "20240309T140000", "20240309T140000", "繳費",
         "繳費", "淺黃色", "COMPLETED", ""},
        {"2024-3-10-7-5F3A9C21@dorvel.orvana", "20240310T093000", "20240310T110000", "(none)",
         "(none)", "其他顏色", "(none)", ""},
    };
    size_t index = 0;
    // Walks the events in order; index counts them, so the check after the loop catches an export
    // with too few.
    for (icalcomponent* event = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
         event; event = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT), ++index) {
        // Stops before indexing past expected if the export has too many events.
        ASSERT_LT(index, std::size(expected));
        const Expected& e = expected[index];
        const auto property = [&](icalproperty_kind kind) {
            return icalcomponent_get_first_property(event, kind);
        };
        EXPECT_EQ(Text(property(ICAL_UID_PROPERTY)), e.uid);
        EXPECT_EQ(Text(property(ICAL_DTSTAMP_PROPERTY)), "20240301T040506Z");
        EXPECT_EQ(Text(property(ICAL_DTSTART_PROPERTY)), e.start);
        EXPECT_EQ(TzidOf(property(ICAL_DTSTART_PROPERTY)), "Asia/Taipei");
        EXPECT_EQ(Text(property(ICAL_DTEND_PROPERTY)), e.end);
        EXPECT_EQ(TzidOf(property(ICAL_DTEND_PROPERTY)), "Asia/Taipei");
        EXPECT_EQ(Text(property(ICAL_SUMMARY_PROPERTY)), e.summary);
        EXPECT_EQ(Text(property(ICAL_DESCRIPTION_PROPERTY)), e.description);
        EXPECT_EQ(Text(property(ICAL_CATEGORIES_PROPERTY)), e.category);
        EXPECT_EQ(Text(property(ICAL_STATUS_PROPERTY)), e.status);
        icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
        // An alarm must exist exactly when a trigger is expected, so the second note's
        // switched-off alarm must give none.
        EXPECT_EQ(alarm != nullptr, !e.trigger.empty()) << e.uid;
        if (alarm) {
            EXPECT_EQ(Text(icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY)), "DISPLAY");
            EXPECT_EQ(Text(icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY)), e.trigger);
        }
    }
    EXPECT_EQ(index, std::size(expected));
}

TEST(ICalendarExport, LinesEndInCrLfAndFoldAt75OctetsWithoutCuttingACharacter) {
    std::string longText;
    // Over 1,200 octets that mix three-octet characters with ASCII, so fold points would often
    // land inside a character.
    for (int i = 0; i < 40; ++i) longText += "長的記事內容 with ascii, ";
    longText += "到此為止";
    const std::string file = ExportICalendar({Note(8, 1, longText)}, kStamp);
    ASSERT_FALSE(file.empty());
    size_t lines = 0, folds = 0;
    // Every line, the last one included, must end in CR LF; the 75-octet limit counts the line
    // without its CR LF.
    for (size_t start = 0; start < file.size();) {
        const size_t end = file.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
        const std::string line = file.substr(start, end - start);
        EXPECT_LE(line.size(), 75u) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_TRUE(WholeUtf8(line)) << line;
        // A folded continuation line starts with one space.
        folds += !line.empty() && line[0] == ' ';
        ++lines;
        start = end + 2;
    }
    // The description alone needs well over ten continuation lines.
    EXPECT_GT(folds, 10u);
    // Unfolded, the text comes back whole.
    Component calendar(icalparser_parse_string(file.c_str()));
    ASSERT_TRUE(calendar);
    icalcomponent* event = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
    ASSERT_TRUE(event);
    // libical unfolds and unescapes, so the text must match byte for byte, commas included.
    EXPECT_EQ(icalcomponent_get_description(event), longText);
}

}  // namespace
}  // namespace notestore::ical
