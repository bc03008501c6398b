// Imported events into the note database, matched with the notes an
// earlier import of the same events made (table ical_events), and the
// database's own identifier for exported UIDs (table ical_identity).
#include <cstdio>
#include <optional>
#include <random>

#include "planner/notestore/HexText.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/notestore/Statements.h"
#include "planner/notestore/ical/ICalendarImport.h"
#include "planner/notestore/ical/ICalendarStore.h"
#include "platform/db/Database.h"
#include "platform/db/Literal.h"

namespace notestore::ical {

namespace db = platform::db;

namespace {

// Both tables are created only if missing, so every entry point can call this first; ical_events
// maps an event UID to the key of the note it made.
void EnsureTables(db::Database& database) {
    database.RunCommand(
        "CREATE TABLE IF NOT EXISTS ical_events (Uid TEXT PRIMARY KEY, Build_year INTEGER, "
        "Build_month INTEGER, Build_day INTEGER, Build_ID INTEGER)");
    database.RunCommand("CREATE TABLE IF NOT EXISTS ical_identity (Id TEXT)");
}

// Reads the key last stored for the UID, or none when no row exists; the fields come from the
// database's current row, so they are read before any other query.
std::optional<NoteKey> MatchedNote(db::Database& database, const std::string& uid) {
    database.RunQuery("SELECT Build_year, Build_month, Build_day, Build_ID FROM ical_events "
                      "WHERE Uid = " + db::SqlText(uid));
    if (database.Eof()) return std::nullopt;
    return NoteKey{static_cast<int>(database.FieldAt(0).AsInteger()),
                   static_cast<int>(database.FieldAt(1).AsInteger()),
                   static_cast<int>(database.FieldAt(2).AsInteger()),
                   static_cast<int>(database.FieldAt(3).AsInteger())};
}

// Any note with this key and Delete_Flag 1 counts as in the recycle bin.
bool InRecycleBin(db::Database& database, const NoteKey& key) {
    database.RunQuery("SELECT COUNT(*) FROM notes WHERE Delete_Flag = 1 AND " +
                      sql::KeyCondition(key));
    return !database.Eof() && database.FieldAt(0).AsInteger() > 0;
}

// An event without a UID is never remembered, so each import inserts a new note for it; INSERT OR
// REPLACE on the primary key keeps one row per UID, pointing at the latest key.
void Remember(db::Database& database, const std::string& uid, const NoteKey& key) {
    if (uid.empty()) return;
    database.RunCommand(
        "INSERT OR REPLACE INTO ical_events (Uid, Build_year, Build_month, Build_day, Build_ID) "
        "VALUES (" + db::SqlText(uid) + ", " + db::SqlNumber(key.Year) + ", " +
        db::SqlNumber(key.Month) + ", " + db::SqlNumber(key.Day) + ", " + db::SqlNumber(key.Id) +
        ")");
}

// What the event carries, over the note it made before; its photo, window
// and the rest stay. A new day moves the note there under a new number.
void UpdateNote(db::Database& database, NoteRecord stored, const NoteRecord& event,
                const std::string& uid) {
    // The old key is kept to find the row if the note moves to another day.
    const NoteKey old = stored.Key();
    stored.BeginTime = event.BeginTime;
    stored.EndTime = event.EndTime;
    stored.Content = event.Content;
    stored.Form_Color = event.Form_Color;
    stored.IsFinish_Flag = event.IsFinish_Flag;
    stored.Alarm_Flag = event.Alarm_Flag;
    stored.AlarmRun_Flag = event.AlarmRun_Flag;
    // When the event has no alarm, the stored alarm type is kept.
    stored.Alarm_Type = event.Alarm_Flag ? event.Alarm_Type : stored.Alarm_Type;
    stored.Alarm_Date = event.Alarm_Date;
    stored.Alarm_Time = event.Alarm_Time;
    EncodeHexText(stored.Content);  // refused before anything is written
    // Every write below belongs to this transaction; Commit is reached only if no step throws.
    db::Database::Transaction transaction(database);
    // A changed day first moves the row to a new key in place, so SaveStoredNote then writes the
    // rest under that new key.
    if (event.Build_year != old.Year || event.Build_month != old.Month ||
        event.Build_day != old.Day) {
        stored.Build_year = event.Build_year;
        stored.Build_month = event.Build_month;
        stored.Build_day = event.Build_day;
        stored.Build_ID = NewBuildId(database, event.Build_year, event.Build_month, event.Build_day);
        database.RunCommand("UPDATE notes SET Build_year = " + db::SqlNumber(stored.Build_year) +
                            ", Build_month = " + db::SqlNumber(stored.Build_month) +
                            ", Build_day = " + db::SqlNumber(stored.Build_day) +
                            ", Build_ID = " + db::SqlNumber(stored.Build_ID) + " WHERE " +
                            sql::KeyCondition(old));
    }
    SaveStoredNote(database, stored);
    // A save writes every note unfinished; the event says otherwise.
    if (event.IsFinish_Flag == 1) database.RunCommand(sql::MarkFinished(stored.Key()));
    // Remembered after the save, so the UID points at the note's current key.
    Remember(database, uid, stored.Key());
    transaction.Commit();
}

void InsertNote(db::Database& database, NoteRecord note, const std::string& uid) {
    // Fields an event does not carry come from the database defaults.
    const NoteDefaults defaults = ReadDefaults(database);
    note.Alarm_LiLiSec = defaults.Alarm_LiLiSec;
    note.Alarm_Hertz = defaults.Alarm_Hertz;
    note.Form_Transparent = defaults.Form_Transparent;
    note.Form_TopShow = defaults.Form_TopShow;
    note.Font_Color = defaults.Font_Color;
    EncodeHexText(note.Content);
    db::Database::Transaction transaction(database);
    // The number is taken inside the transaction, together with the insert that uses it.
    note.Build_ID = NewBuildId(database, note.Build_year, note.Build_month, note.Build_day);
    database.RunCommand(sql::InsertNote(note));
    if (note.IsFinish_Flag == 1) database.RunCommand(sql::MarkFinished(note.Key()));
    Remember(database, uid, note.Key());
    transaction.Commit();
}

}  // namespace

// Skipped starts with the parser's own skips. For each event, a matched UID whose note is live is
// updated; one whose note is in the recycle bin is skipped; anything else is inserted. That
// includes a matched UID whose note is gone entirely, and Remember then repoints it. A DbError
// while creating the tables returns before any event is stored.
ICalendarImportResult StoreImportedEvents(db::Database& database, const ParsedCalendar& parsed,
                                          const std::function<void(size_t, size_t)>& progress) {
    ICalendarImportResult result;
    result.SkippedNames = parsed.Skipped;
    result.Skipped = static_cast<int>(parsed.Skipped.size());
    if (!parsed.Error.empty()) {
        result.Error = parsed.Error;
        return result;
    }
    try {
        EnsureTables(database);
    } catch (const db::DbError& error) {
        result.Error = error.what();
        return result;
    }
    size_t done = 0;
    for (const ImportedEvent& event : parsed.Events) {
        try {
            // An empty UID is never looked up, so such an event always goes to InsertNote.
            const std::optional<NoteKey> matched =
                event.Uid.empty() ? std::nullopt : MatchedNote(database, event.Uid);
            const std::optional<NoteRecord> live =
                matched ? ReadLiveNote(database, *matched) : std::nullopt;
            if (live) {
                UpdateNote(database, *live, event.Note, event.Uid);
                ++result.Updated;
            } else if (matched && InRecycleBin(database, *matched)) {
                // Deleted by the user since: not brought back.
                ++result.Skipped;
                result.SkippedNames.push_back(event.Name);
            } else {
                InsertNote(database, event.Note, event.Uid);
                ++result.Imported;
            }
        } catch (const DayFullError&) {
            ++result.Skipped;
            result.SkippedNames.push_back(event.Name);
        } catch (const NoteTextError&) {
            ++result.Skipped;
            result.SkippedNames.push_back(event.Name);
        } catch (const db::DbError& error) {
            // The disk or the database failed: the events stored so far stay.
            result.Error = error.what();
            return result;
        }
        // Progress is reported for each event handled, skipped ones included, but not after a
        // DbError return.
        if (progress) progress(++done, parsed.Events.size());
    }
    return result;
}

// Returns the stored Id. When it is missing or empty, a new one is made from two random_device
// values as 16 hex digits, so 0x1A2B3C4D and 0x5 give "1A2B3C4D00000005".
std::string DatabaseIdentity(db::Database& database) {
    EnsureTables(database);
    database.RunQuery("SELECT Id FROM ical_identity");
    if (!database.Eof()) {
        std::string id = database.FieldAt(0).AsString();
        if (!id.empty()) return id;
    }
    std::random_device random;
    // Sixteen digits plus the terminator.
    char id[17];
    std::snprintf(id, sizeof id, "%08X%08X", random(), random());
    // Old rows are cleared first, so the table holds exactly one Id.
    database.RunCommand("DELETE FROM ical_identity");
    database.RunCommand("INSERT INTO ical_identity (Id) VALUES (" + db::SqlText(id) + ")");
    return id;
}

}  // namespace notestore::ical
