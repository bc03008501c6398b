#pragma once
// Notes written as an iCalendar file (RFC 5545) that other calendars read:
// one VEVENT per note, in the local time of Taipei with its VTIMEZONE, UTF-8,
// lines folded at 75 octets. Built with libical; no Windows header.
#include <string>
#include <vector>

#include "planner/notestore/NoteRecord.h"
#include "planner/notestore/ical/ICalendarTerms.h"

namespace notestore::ical {

struct ExportStamp {
    // The database's own identifier: with the note's key it makes the
    // event's UID, stable across exports of the same database.
    std::string DatabaseId;
    ClockTime Now;  // DTSTAMP, in UTC
};

// The whole file for `notes` (in the order given).
std::string ExportICalendar(const std::vector<NoteRecord>& notes, const ExportStamp& stamp);

}  // namespace notestore::ical
