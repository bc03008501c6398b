/*
 * Gives each test its own note database: SetUp copies the template file into the scratch folder
 * and opens the copy, so no test sees another's rows. MakeNote fills a record with fixed window
 * values, and Count runs a SELECT on the fixture's one connection.
 */
#include "planner/notestore/tests/NoteStoreFixture.h"

#include "planner/notestore/NoteDatabase.h"

namespace notestore::testing {

std::string TemplatePath() {
    // The template's path is a macro the build defines, not a path computed at run time.
    return ORV_NOTE_TEMPLATE_FILE;
}

NoteRecord MakeNote(int year, int month, int day, const std::string& text) {
    NoteRecord note;
    note.Build_year = year;
    note.Build_month = month;
    note.Build_day = day;
    note.BeginTime = "09:00";
    note.EndTime = "09:30";
    // The date is written without zero padding, so 2009, 7, 23 gives "2009/7/23".
    note.Alarm_Date =
        std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day);
    note.Alarm_Time = "09:00";
    note.Content = text;
    note.Form_Top = 100;
    note.Form_Left = 200;
    note.Form_Height = 250;
    note.Form_Width = 224;
    note.Form_Transparent = 200;
    note.Form_Color = "11337727";
    note.Form_TopShow = 1;
    return note;
}

void NoteStoreTest::SetUp() {
    platform::db::Database::CopyFile(TemplatePath(), Pick());
    OpenDatabase(db, Pick());
}

std::string NoteStoreTest::Pick() const {
    return folder.File(kDatabaseFileName);
}

int64_t NoteStoreTest::Count(const std::string& sql) {
    db.RunQuery(sql);
    const int64_t count = db.RecordCount();
    // Closing the query leaves no result open on the shared query object, which the query tests
    // check after every read.
    db.CloseQuery();
    return count;
}

}  // namespace notestore::testing
