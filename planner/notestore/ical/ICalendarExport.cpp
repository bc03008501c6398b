/*
 * Builds one VCALENDAR text from a list of notes: a header, one VTIMEZONE for the suite's zone,
 * then one VEVENT per note in the order given, each with at most one VALARM. Every libical
 * component is held by a unique_ptr that frees it. A child passes to its parent through release()
 * only once it is fully built, so a throw partway frees the unfinished part. Made, Add and Zoned
 * turn a null result from a libical constructor into std::bad_alloc. The tree is serialized last,
 * and the library's buffer is freed once it has been copied.
 */
#include "planner/notestore/ical/ICalendarExport.h"

#include <libical/ical.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>

namespace notestore::ical {

namespace {

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Wraps a new component so it is freed on any exit; a null pointer is thrown as bad_alloc rather
// than held.
Component Made(icalcomponent* component) {
    if (!component) throw std::bad_alloc();
    return Component(component);
}

// The component takes the property; a null property throws before anything is attached.
void Add(icalcomponent* to, icalproperty* property) {
    if (!property) throw std::bad_alloc();
    icalcomponent_add_property(to, property);
}

// "hh:nn" as hours and minutes; none for anything else.
std::optional<std::pair<int, int>> HourMinute(const std::string& text) {
    // "09:30" gives (9, 30); "9:30" fails the size check and "24:00" fails the range check.
    if (text.size() != 5 || text[2] != ':') return std::nullopt;
    for (size_t i : {0u, 1u, 3u, 4u})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const int hour = (text[0] - '0') * 10 + (text[1] - '0');
    const int minute = (text[3] - '0') * 10 + (text[4] - '0');
    if (hour > 23 || minute > 59) return std::nullopt;
    return std::pair{hour, minute};
}

// "yyyy/m/d" (zeros allowed); none for anything else.
std::optional<icaltimetype> DayOf(const std::string& text) {
    int parts[3] = {};
    size_t part = 0, digits = 0;
    // A slash is taken only after at least one digit and only twice, and each part holds at most
    // four digits, so no part can overflow; "2024/02/30" reads as 2024, 2, 30 and is then refused
    // because February 2024 has 29 days.
    for (char c : text) {
        if (c == '/' && digits > 0 && part < 2) {
            ++part;
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < 4) {
            parts[part] = parts[part] * 10 + (c - '0');
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    // Fewer than three parts, or a trailing slash, is refused.
    if (part != 2 || digits == 0) return std::nullopt;
    icaltimetype day = icaltime_null_date();
    day.year = parts[0];
    day.month = parts[1];
    day.day = parts[2];
    if (day.month < 1 || day.month > 12 || day.day < 1 ||
        day.day > icaltime_days_in_month(day.month, day.year))
        return std::nullopt;
    return day;
}

// A floating time with seconds at zero; its zone comes from the TZID parameter that Zoned adds.
icaltimetype LocalTime(int year, int month, int day, std::pair<int, int> hourMinute) {
    icaltimetype time = icaltime_null_time();
    time.year = year;
    time.month = month;
    time.day = day;
    time.hour = hourMinute.first;
    time.minute = hourMinute.second;
    return time;
}

// A property of a local time in the suite's zone.
icalproperty* Zoned(icalproperty* property) {
    if (!property) throw std::bad_alloc();
    // The TZID matches the one TaipeiZone writes, so readers resolve every zoned value against
    // that VTIMEZONE.
    icalproperty_add_parameter(property, icalparameter_new_tzid(kZoneId));
    return property;
}

// A single STANDARD part whose offset is the same before and after, so the zone has no
// daylight-saving change.
Component TaipeiZone() {
    Component zone = Made(icalcomponent_new_vtimezone());
    Add(zone.get(), icalproperty_new_tzid(kZoneId));
    Component standard = Made(icalcomponent_new_xstandard());
    Add(standard.get(), icalproperty_new_dtstart(icaltime_from_string("19700101T000000")));
    Add(standard.get(), icalproperty_new_tzoffsetfrom(kZoneOffsetSeconds));
    Add(standard.get(), icalproperty_new_tzoffsetto(kZoneOffsetSeconds));
    Add(standard.get(), icalproperty_new_tzname(kZoneName));
    // Released only after all its properties are in, so a throw in Add still frees it.
    icalcomponent_add_component(zone.get(), standard.release());
    return zone;
}

// The text as iCalendar carries it: lines ended by a bare line feed.
std::string PlainLines(const std::string& text) {
    std::string lines;
    lines.reserve(text.size());
    // Drops only the CR of a CR LF pair; "a\r\nb" becomes "a\nb", while a lone CR stays.
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
    return lines;
}

Component Event(const NoteRecord& note, const ExportStamp& stamp, const icaltimetype& dtstamp) {
    Component event = Made(icalcomponent_new_vevent());
    Add(event.get(), icalproperty_new_uid(NoteUid(note.Key(), stamp.DatabaseId).c_str()));
    Add(event.get(), icalproperty_new_dtstamp(dtstamp));
    // An unreadable begin becomes 00:00 and an unreadable end takes the begin; the pair comparison
    // clamps begin 10:00 with end 09:30 to end 10:00, so DTEND never precedes DTSTART.
    const auto begin = HourMinute(note.BeginTime).value_or(std::pair{0, 0});
    auto end = HourMinute(note.EndTime).value_or(begin);
    if (end < begin) end = begin;
    Add(event.get(), Zoned(icalproperty_new_dtstart(
                         LocalTime(note.Build_year, note.Build_month, note.Build_day, begin))));
    Add(event.get(), Zoned(icalproperty_new_dtend(
                         LocalTime(note.Build_year, note.Build_month, note.Build_day, end))));
    const std::string text = PlainLines(note.Content);
    // With no line feed, find gives npos and substr keeps the whole text.
    const std::string firstLine = text.substr(0, text.find('\n'));
    if (!text.empty()) {  // an empty value is no value: left out
        Add(event.get(), icalproperty_new_summary(firstLine.c_str()));
        Add(event.get(), icalproperty_new_description(text.c_str()));
    }
    // CATEGORIES is written for every note, named from its colour.
    Add(event.get(), icalproperty_new_categories(std::string(ColourCategory(note.Form_Color)).c_str()));
    if (note.IsFinish_Flag == 1) Add(event.get(), icalproperty_new_status(ICAL_STATUS_COMPLETED));

    // A pending alarm rings at its own date and time, given in UTC as the
    // standard asks of an absolute trigger.
    const auto alarmDay = DayOf(note.Alarm_Date);
    const auto alarmTime = HourMinute(note.Alarm_Time);
    // Written only when both flags are 1 and both the alarm date and the alarm time parse;
    // otherwise the event has no VALARM.
    if (note.Alarm_Flag == 1 && note.AlarmRun_Flag == 1 && alarmDay && alarmTime) {
        icaltimetype at = LocalTime(alarmDay->year, alarmDay->month, alarmDay->day, *alarmTime);
        // Subtracting the zone offset turns local wall time into UTC; icaltime_adjust carries
        // across midnight, so an early-morning alarm can fall on the previous UTC day.
        icaltime_adjust(&at, 0, 0, 0, -kZoneOffsetSeconds);
        at = icaltime_set_timezone(&at, icaltimezone_get_utc_timezone());
        icaltriggertype trigger{};
        trigger.time = at;
        // A null duration leaves the trigger as an absolute time, not an offset from the start.
        trigger.duration = icaldurationtype_null_duration();
        Component alarm = Made(icalcomponent_new_valarm());
        Add(alarm.get(), icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalproperty* triggerProperty = icalproperty_new_trigger(trigger);
        if (!triggerProperty) throw std::bad_alloc();
        // VALUE=DATE-TIME marks the trigger as absolute for readers.
        icalproperty_add_parameter(triggerProperty, icalparameter_new_value(ICAL_VALUE_DATETIME));
        Add(alarm.get(), triggerProperty);
        Add(alarm.get(), icalproperty_new_description(firstLine.c_str()));
        icalcomponent_add_component(event.get(), alarm.release());
    }
    return event;
}

}  // namespace

std::string ExportICalendar(const std::vector<NoteRecord>& notes, const ExportStamp& stamp) {
    Component calendar = Made(icalcomponent_new_vcalendar());
    Add(calendar.get(), icalproperty_new_version("2.0"));
    Add(calendar.get(), icalproperty_new_prodid(kProductId));
    Add(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_component(calendar.get(), TaipeiZone().release());

    // One DTSTAMP, taken from stamp.Now as UTC, is shared by every event.
    icaltimetype dtstamp = icaltime_null_time();
    dtstamp.year = stamp.Now.Year;
    dtstamp.month = stamp.Now.Month;
    dtstamp.day = stamp.Now.Day;
    dtstamp.hour = stamp.Now.Hour;
    dtstamp.minute = stamp.Now.Minute;
    dtstamp.second = stamp.Now.Second;
    dtstamp = icaltime_set_timezone(&dtstamp, icaltimezone_get_utc_timezone());
    for (const NoteRecord& note : notes)
        icalcomponent_add_component(calendar.get(), Event(note, stamp, dtstamp).release());

    // The _r variant hands back a buffer the caller owns, freed right after the copy.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    if (!text) throw std::bad_alloc();
    std::string file(text);
    icalmemory_free_buffer(text);
    return file;
}

}  // namespace notestore::ical
