#include "planner/notestore/ical/ICalendarImport.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "planner/notestore/HexText.h"

namespace notestore::ical {

namespace {

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// The note window's size when a note has never been shown.
constexpr int kNewNoteLeft = 100, kNewNoteTop = 100, kNewNoteWidth = 216, kNewNoteHeight = 195;

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// A file is refused before parsing when it is too large, holds a line of
// megabytes, or its BEGIN and END lines do not pair up (a component cut
// off): libical would read what it could and drop the rest.
std::string StructureProblem(std::string_view text) {
    if (text.size() > kMaxFileBytes) return kMsgDamagedFile;
    std::vector<std::string> open;
    bool calendar = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.size() > kMaxLineBytes) return kMsgDamagedFile;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string upper = Upper(line.substr(0, std::min<size_t>(line.size(), 64)));
        if (upper.rfind("BEGIN:", 0) == 0) {
            open.push_back(upper.substr(6));
            calendar = calendar || open.back() == "VCALENDAR";
        } else if (upper.rfind("END:", 0) == 0) {
            if (open.empty() || open.back() != upper.substr(4)) return kMsgDamagedFile;
            open.pop_back();
        }
    }
    if (!open.empty() || !calendar) return kMsgDamagedFile;
    return {};
}

// A time in Taipei: times of a known zone (UTC or one the file defines)
// converted, floating times and dates as written.
icaltimetype InTaipei(icaltimetype time) {
    if (time.is_date || !time.zone) return time;
    icaltimetype utc = icaltime_convert_to_zone(time, icaltimezone_get_utc_timezone());
    icaltime_adjust(&utc, 0, 0, 0, kZoneOffsetSeconds);
    utc.zone = nullptr;
    return utc;
}

std::string TimeText(int hour, int minute) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
    return text;
}

std::string DayText(const icaltimetype& day) {
    return std::to_string(day.year) + "/" + std::to_string(day.month) + "/" +
           std::to_string(day.day);
}

int Compare(const icaltimetype& a, const ClockTime& b) {
    const int left[] = {a.year, a.month, a.day, a.is_date ? 0 : a.hour, a.is_date ? 0 : a.minute};
    const int right[] = {b.Year, b.Month, b.Day, b.Hour, b.Minute};
    for (size_t i = 0; i < std::size(left); ++i)
        if (left[i] != right[i]) return left[i] < right[i] ? -1 : 1;
    return 0;
}

// The note's text: the summary, then the description unless it already
// begins with it (as this program's own export writes it); lines ended by
// CR LF as notes keep them.
std::string NoteText(const char* summary, const char* description) {
    std::string head = summary ? summary : "";
    const std::string body = description ? description : "";
    std::string text = body.empty()                  ? head
                       : head.empty()                ? body
                       : body.rfind(head, 0) == 0    ? body
                                                     : head + "\n" + body;
    std::string lines;
    lines.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') lines += '\r';
        lines += c;
    }
    return lines;
}

struct Alarm {
    bool absolute = false;
    icaltimetype at{};                   // absolute: in Taipei
    icaldurationtype offset{};           // relative to the start or the end
    bool fromEnd = false;
};

// The first alarm that shows or sounds; others (mail, procedures) are not
// the note's kind.
std::optional<Alarm> FirstAlarm(icalcomponent* event) {
    for (icalcomponent* valarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
         valarm; valarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
        icalproperty* action = icalcomponent_get_first_property(valarm, ICAL_ACTION_PROPERTY);
        icalproperty* trigger = icalcomponent_get_first_property(valarm, ICAL_TRIGGER_PROPERTY);
        if (!action || !trigger) continue;
        const icalproperty_action kind = icalproperty_get_action(action);
        if (kind != ICAL_ACTION_DISPLAY && kind != ICAL_ACTION_AUDIO) continue;
        const icaltriggertype value = icalproperty_get_trigger(trigger);
        Alarm alarm;
        if (!icaltime_is_null_time(value.time)) {
            alarm.absolute = true;
            alarm.at = InTaipei(value.time);
        } else {
            alarm.offset = value.duration;
            icalparameter* related =
                icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER);
            alarm.fromEnd = related && icalparameter_get_related(related) == ICAL_RELATED_END;
        }
        return alarm;
    }
    return std::nullopt;
}

struct EventParts {
    std::string uid, name, text;
    std::optional<int> colour;
    bool finished = false;
    std::optional<Alarm> alarm;
};

// One note of an event starting at `start` and ending at `end` (both in
// Taipei; `end` null for none).
NoteRecord MakeNote(const EventParts& parts, const icaltimetype& start, const icaltimetype& end,
                    const std::optional<icaltimetype>& alarmAt, const ClockTime& now) {
    NoteRecord note;
    note.Build_year = start.year;
    note.Build_month = start.month;
    note.Build_day = start.day;
    if (start.is_date) {
        note.BeginTime = "00:00";
        note.EndTime = "23:59";
    } else {
        note.BeginTime = TimeText(start.hour, start.minute);
        if (icaltime_is_null_time(end) || icaltime_compare(end, start) <= 0)
            note.EndTime = note.BeginTime;
        else if (end.year != start.year || end.month != start.month || end.day != start.day)
            note.EndTime = "23:59";  // to the end of its first day
        else
            note.EndTime = TimeText(end.hour, end.minute);
    }
    note.Content = parts.text;
    if (parts.colour) {
        char colour[16];
        std::snprintf(colour, sizeof colour, "0x00%06X", static_cast<unsigned>(*parts.colour));
        note.Form_Color = colour;
    }
    note.IsFinish_Flag = parts.finished ? 1 : 0;
    note.Form_Left = kNewNoteLeft;
    note.Form_Top = kNewNoteTop;
    note.Form_Width = kNewNoteWidth;
    note.Form_Height = kNewNoteHeight;
    if (alarmAt) {
        note.Alarm_Flag = 1;
        // An alarm already past comes in dismissed, not as an overdue one.
        note.AlarmRun_Flag = Compare(*alarmAt, now) >= 0 ? 1 : 0;
        note.Alarm_Type = "0";
        note.Alarm_Date = DayText(*alarmAt);
        note.Alarm_Time =
            alarmAt->is_date ? "00:00" : TimeText(alarmAt->hour, alarmAt->minute);
    }
    return note;
}

std::optional<icaltimetype> AlarmTime(const std::optional<Alarm>& alarm, const icaltimetype& start,
                                      const icaltimetype& end, bool first) {
    if (!alarm) return std::nullopt;
    if (alarm->absolute) {
        // An absolute time belongs to one ringing: the first occurrence's.
        if (!first) return std::nullopt;
        return alarm->at;
    }
    icaltimetype base = alarm->fromEnd && !icaltime_is_null_time(end) ? end : start;
    if (base.is_date) base.is_date = 0;  // from the day's start
    return icaltime_add(base, alarm->offset);
}

// A date or date-time that names a real day and time of day.
bool RealTime(const icaltimetype& time) {
    if (icaltime_is_null_time(time)) return true;  // none given
    return time.year >= 1 && time.year <= 9999 && time.month >= 1 && time.month <= 12 &&
           time.day >= 1 && time.day <= icaltime_days_in_month(time.month, time.year) &&
           time.hour >= 0 && time.hour <= 23 && time.minute >= 0 && time.minute <= 59 &&
           time.second >= 0 && time.second <= 60;
}

// False when the event holds a time that is none: the file is damaged.
bool ReadEvent(icalcomponent* event, const ClockTime& now, ParsedCalendar& parsed) {
    EventParts parts;
    const char* uid = icalcomponent_get_uid(event);
    parts.uid = uid ? uid : "";
    const char* summary = icalcomponent_get_summary(event);
    parts.name = summary && *summary ? summary : parts.uid;
    if (!icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY)) {
        parsed.Skipped.push_back(parts.name);
        return true;
    }
    parts.text = NoteText(summary, icalcomponent_get_description(event));
    if (!CheckNoteText(parts.text).Storable()) {
        parsed.Skipped.push_back(parts.name);
        return true;
    }
    if (icalproperty* category = icalcomponent_get_first_property(event, ICAL_CATEGORIES_PROPERTY))
        if (const char* name = icalproperty_get_categories(category))
            parts.colour = CategoryColour(name);
    parts.finished = icalcomponent_get_status(event) == ICAL_STATUS_COMPLETED;
    parts.alarm = FirstAlarm(event);

    const icaltimetype start = icalcomponent_get_dtstart(event);
    const icaltimetype end = icalcomponent_get_dtend(event);
    if (!RealTime(start) || !RealTime(end)) return false;
    if (icaltime_is_null_time(start)) {
        parsed.Skipped.push_back(parts.name);
        return true;
    }
    icalproperty* rrule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    if (!rrule) {
        const icaltimetype localStart = InTaipei(start);
        const icaltimetype localEnd = icaltime_is_null_time(end) ? end : InTaipei(end);
        parsed.Events.push_back({parts.uid, parts.name,
                                 MakeNote(parts, localStart, localEnd,
                                          AlarmTime(parts.alarm, localStart, localEnd, true), now)});
        return true;
    }

    // A repeat: each occurrence up to a year after today, but those the
    // event's EXDATEs name.
    std::vector<icaltimetype> excluded;
    for (icalproperty* exdate = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); exdate;
         exdate = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY))
        excluded.push_back(icalproperty_get_exdate(exdate));
    const icaldurationtype length = icaltime_is_null_time(end)
                                        ? icaldurationtype_null_duration()
                                        : icaltime_subtract(end, start);
    ClockTime last = now;
    last.Year += 1;
    icalrecur_iterator* occurrences = icalrecur_iterator_new(icalproperty_get_rrule(rrule), start);
    if (!occurrences) {
        parsed.Skipped.push_back(parts.name);
        return true;
    }
    int count = 0;
    for (icaltimetype at = icalrecur_iterator_next(occurrences);
         !icaltime_is_null_time(at) && count < kMaxOccurrences;
         at = icalrecur_iterator_next(occurrences)) {
        const icaltimetype localStart = InTaipei(at);
        if (Compare(localStart, last) > 0) break;
        const bool skipped = std::any_of(excluded.begin(), excluded.end(), [&](const icaltimetype& x) {
            return x.is_date ? (x.year == at.year && x.month == at.month && x.day == at.day)
                             : icaltime_compare(icaltime_convert_to_zone(x, icaltimezone_get_utc_timezone()),
                                                icaltime_convert_to_zone(at, icaltimezone_get_utc_timezone())) == 0;
        });
        if (skipped) continue;
        icaltimetype atEnd = icaltime_null_time();
        if (!icaltime_is_null_time(end)) atEnd = InTaipei(icaltime_add(at, length));
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "/%04d%02d%02d", localStart.year, localStart.month,
                      localStart.day);
        parsed.Events.push_back(
            {parts.uid.empty() ? "" : parts.uid + suffix, parts.name,
             MakeNote(parts, localStart, atEnd, AlarmTime(parts.alarm, localStart, atEnd, count == 0),
                      now)});
        ++count;
    }
    icalrecur_iterator_free(occurrences);
    return true;
}

}  // namespace

ParsedCalendar ParseICalendar(std::string_view text, const ClockTime& nowLocal) {
    ParsedCalendar parsed;
    parsed.Error = StructureProblem(text);
    if (!parsed.Error.empty()) return parsed;
    Component root(icalparser_parse_string(std::string(text).c_str()));
    icalcomponent* calendar = root.get();
    if (calendar && icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT)
        calendar = icalcomponent_get_first_component(calendar, ICAL_VCALENDAR_COMPONENT);
    // A value libical could not read (a date that is none, a broken
    // parameter) is marked in the tree: the file is refused whole.
    if (!calendar || icalcomponent_count_errors(root.get()) > 0) {
        parsed.Error = kMsgDamagedFile;
        return parsed;
    }
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         event; event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        if (!ReadEvent(event, nowLocal, parsed)) {
            parsed = {};
            parsed.Error = kMsgDamagedFile;
            return parsed;
        }
    }
    return parsed;
}

std::string ImportSummary(const ICalendarImportResult& result) {
    return "匯入 " + std::to_string(result.Imported) + " 筆, 更新 " +
           std::to_string(result.Updated) + " 筆, 略過 " + std::to_string(result.Skipped) + " 筆";
}

}  // namespace notestore::ical
