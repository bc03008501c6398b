// Arbitrary bytes as an iCalendar file. The contract: a file is either
// refused whole (nothing to write) or every note it gives is on a real day
// with "hh:nn" times in order, a text the store can hold, and an alarm on a
// real day; a repeat never gives more than its limit.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "planner/notestore/HexText.h"
#include "planner/notestore/ical/ICalendarImport.h"
#include "platform/fuzz/FuzzCheck.h"

namespace {

using namespace notestore::ical;

bool TimeText(const std::string& text) {
    return text.size() == 5 && text[2] == ':' && text.substr(0, 2) <= "23" && text[3] <= '5' &&
           text[0] >= '0' && text[0] <= '2' && text[1] >= '0' && text[1] <= '9' &&
           text[3] >= '0' && text[4] >= '0' && text[4] <= '9';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ParsedCalendar parsed = ParseICalendar(text, {2024, 3, 5, 12, 0, 0});
    if (!parsed.Error.empty()) {
        ORV_FUZZ_CHECK(parsed.Events.empty());
        return 0;
    }
    std::map<std::string, int> perEvent;
    for (const ImportedEvent& event : parsed.Events) {
        const notestore::NoteRecord& note = event.Note;
        ORV_FUZZ_CHECK(note.Build_month >= 1 && note.Build_month <= 12);
        ORV_FUZZ_CHECK(note.Build_day >= 1 && note.Build_day <= 31);
        ORV_FUZZ_CHECK(TimeText(note.BeginTime) && TimeText(note.EndTime));
        ORV_FUZZ_CHECK(note.BeginTime <= note.EndTime);
        ORV_FUZZ_CHECK(notestore::CheckNoteText(note.Content).Storable());
        if (note.Alarm_Flag) ORV_FUZZ_CHECK(TimeText(note.Alarm_Time) && !note.Alarm_Date.empty());
        const std::string base = event.Uid.substr(0, event.Uid.find('/'));
        ORV_FUZZ_CHECK(++perEvent[base] <= kMaxOccurrences || base.empty());
    }
    return 0;
}
