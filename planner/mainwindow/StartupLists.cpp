/*
 * Reads and writes the two desktop-list flags through the statements for the system row. A read
 * takes the first column of the first row.
 */
#include "planner/mainwindow/StartupLists.h"

#include "planner/notestore/Statements.h"

namespace planner::mainwindow {

namespace sql = notestore::sql;

bool ReadStartupList(platform::db::Database& db, DesktopList list) {
    db.RunQuery(list == DesktopList::Today ? sql::SelectShowMinNoteList()
                                           : sql::SelectShowRecentNoteList());
    // The result is ended however the read ends.
    struct Close {
        platform::db::Database& db;
        ~Close() { db.CloseQuery(); }
    } close{db};
    // An empty result reads as off.
    return !db.Eof() && db.FieldAt(0).AsInteger() != 0;
}

void WriteStartupList(platform::db::Database& db, DesktopList list, bool shown) {
    // Stored as 1 or 0.
    const int value = shown ? 1 : 0;
    db.RunCommand(list == DesktopList::Today ? sql::UpdateShowMinNoteList(value)
                                             : sql::UpdateShowRecentNoteList(value));
}

}  // namespace planner::mainwindow
