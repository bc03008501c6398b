// Arbitrary bytes as a transfer file, through the reader and through import
// into a note database. The contract: the reader yields no more notes than
// the file announces, all of them when it ends without an error, and what
// it accepts writes back to a file that reads the same; import stores
// exactly the notes the reader accepts, no statement failing on them.
#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteFiles.h"
#include "planner/notestore/TransferFile.h"
#include "platform/db/Database.h"
#include "platform/db/Literal.h"
#include "platform/fuzz/FuzzCheck.h"

namespace {

using notestore::NoteFields;

struct ReadResult {
    std::vector<NoteFields> Notes;
    int64_t Announced = -1;
    bool Complete = false;
};

ReadResult ReadAll(const std::string& bytes) {
    ReadResult result;
    std::istringstream in(bytes);
    try {
        notestore::NoteTransferReader reader(in);
        result.Announced = reader.NoteCount();
        NoteFields fields;
        while (reader.Next(fields)) {
            result.Notes.push_back(fields);
            ORV_FUZZ_CHECK(static_cast<int64_t>(result.Notes.size()) <= result.Announced);
        }
        result.Complete = true;
    } catch (const notestore::TransferFileError&) {
    }
    return result;
}

// One database for every input, emptied before each: making the schema
// anew would take most of each run.
platform::db::Database& ScratchDatabase() {
    static platform::db::Database db;
    if (!db.IsOpen()) {
        db.Open(":memory:", platform::db::OpenMode::Create);
        db.RunScript(notestore::NoteSchemaSql());
    }
    return db;
}

int64_t NoteRows(platform::db::Database& db) {
    db.RunQuery("SELECT COUNT(*) AS Result FROM notes");
    const int64_t rows = db.FieldByName("Result").AsInteger();
    db.CloseQuery();
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ReadResult read = ReadAll(bytes);
    if (read.Complete) ORV_FUZZ_CHECK(static_cast<int64_t>(read.Notes.size()) == read.Announced);

    if (read.Complete) {
        // What was read writes back (unless a field holds a character Big5
        // lacks, which the writer refuses) and reads the same.
        std::ostringstream out;
        bool written = true;
        try {
            notestore::WriteNoteTransferFile(out, read.Notes);
        } catch (const notestore::NoteExportError&) {
            written = false;
        }
        if (written) {
            const ReadResult again = ReadAll(out.str());
            ORV_FUZZ_CHECK(again.Complete);
            ORV_FUZZ_CHECK(again.Notes == read.Notes);
        }
    }

    platform::db::Database& db = ScratchDatabase();
    db.RunCommand("DELETE FROM notes");
    std::istringstream in(bytes);
    const notestore::ImportResult imported = notestore::ImportNotes(db, in);
    // A note naming a file outside its folder is refused and counted; every
    // other note read is stored.
    const int64_t handled = imported.Imported + imported.Refused;
    ORV_FUZZ_CHECK(handled <= static_cast<int64_t>(read.Notes.size()));
    ORV_FUZZ_CHECK(imported.Complete == read.Complete);
    if (read.Complete) {
        ORV_FUZZ_CHECK(handled == static_cast<int64_t>(read.Notes.size()));
        ORV_FUZZ_CHECK(imported.Announced == read.Announced);
    }
    // Notes of one key overwrite each other while the stored one is live,
    // so every key is stored and no note twice.
    std::set<std::tuple<int64_t, int64_t, int64_t, int64_t>> keys;
    int64_t plain = 0;
    for (int64_t i = 0; i < handled; ++i) {
        const NoteFields& f = read.Notes[static_cast<size_t>(i)];
        if (!notestore::NoteFileNamesArePlain(f[notestore::kFieldPhotoName],
                                              f[notestore::kFieldAlarmType]))
            continue;
        ++plain;
        int64_t y = 0, m = 0, d = 0, id = 0;
        platform::db::ParseInteger(f[notestore::kFieldYear], y);
        platform::db::ParseInteger(f[notestore::kFieldMonth], m);
        platform::db::ParseInteger(f[notestore::kFieldDay], d);
        platform::db::ParseInteger(f[notestore::kFieldBuildId], id);
        keys.emplace(y, m, d, id);
    }
    ORV_FUZZ_CHECK(plain == imported.Imported);
    const int64_t rows = NoteRows(db);
    ORV_FUZZ_CHECK(rows <= imported.Imported);
    ORV_FUZZ_CHECK(rows >= static_cast<int64_t>(keys.size()));
    return 0;
}
