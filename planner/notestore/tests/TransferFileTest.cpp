/*
 * Tests the note transfer file: exporting stored notes, reading them back through ImportNotes and
 * NoteTransferReader, and the messages shown for each outcome. FileOf and Fields build files in
 * memory from 32-field notes, so import cases need no export first. TransferTest adds two helpers:
 * one imports from a string, the other lists stored Content by day and Build_ID. Export tests
 * check the exact byte layout and that a refused note leaves the target file untouched. Import
 * tests check that refused notes are counted and that a malformed note stops the import while the
 * notes before it stay.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "planner/notestore/HexText.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/Statements.h"
#include "planner/notestore/TransferFile.h"
#include "planner/notestore/tests/NoteStoreFixture.h"

namespace notestore {
namespace {

using platform::db::testing::TempFolder;
using testing::MakeNote;
using testing::NoteStoreTest;

// A transfer file of the given notes, each a list of 32 field texts.
std::string FileOf(const std::vector<NoteFields>& notes) {
    std::ostringstream out;
    // Written to a string stream, so tests can splice, cut or extend the bytes before importing
    // them.
    WriteNoteTransferFile(out, notes);
    return out.str();
}

// One note's fields, indexed as the file orders them: ID 1, year 2009, month 7, then the given day
// and Build_ID. Content is in its stored hex form from EncodeHexText, so FileOf writes it
// hex-encoded once more. Tests override single fields by index.
NoteFields Fields(int day, int id, const std::string& text) {
    return {"1",
            "",
            "0",
            "2009",
            "7",
            std::to_string(day),
            std::to_string(id),
            "09:00",
            "09:30",
            "0",
            "0",
            "5",
            "20",
            "2009/7/23",
            "09:00",
            "0",
            "0",
            EncodeHexText(text),
            "100",
            "200",
            "250",
            "224",
            "200",
            "11337727",
            "1",
            "0",
            "0",
            "",
            "0",
            "0",
            "0",
            "0"};
}

class TransferTest : public NoteStoreTest {
protected:
    // Imports from an in-memory copy of the bytes, so no file on disk is needed.
    ImportResult Import(const std::string& bytes) {
        std::istringstream in(bytes);
        return ImportNotes(db, in);
    }
    // Decoded Content of every row in the table, live or binned, ordered by day and then Build_ID.
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (db.RunQuery("SELECT * FROM notes ORDER BY Build_day, Build_ID"); !db.Eof(); db.Next())
            texts.push_back(ReadNoteRecord(db).Content);
        return texts;
    }
};

TEST_F(TransferTest, ExportWritesTheFileFormat) {
    NoteRecord note = MakeNote(2009, 7, 23, "A");
    const NoteKey key = InsertNewNote(db, note);
    // A non-ASCII file name, so the export's path handling is exercised as well.
    const std::string path = folder.File("匯出.dvs");
    EXPECT_EQ(ExportNotes(db, {key}, path), 1);
    const std::string file = TempFolder::ReadFile(path);
    // N, F, then ID ("1"), the empty ForkMyAppKey ("0" and an empty line),
    // ForkMyAppKey_Count "0", Build_year "2009" ...
    EXPECT_EQ(file.substr(0, 46),
              "1\r\n32\r\n2\r\n31\r\n0\r\n\r\n2\r\n30\r\n8\r\n32303039\r\n2\r\n37\r\n");
    // Content "41" (the stored hex of "A") is hex-encoded again.
    EXPECT_NE(file.find("\r\n4\r\n3431\r\n"), std::string::npos);
    // The file ends right after the last field's CRLF (here "0", length 2), so nothing trails the
    // final note.
    EXPECT_EQ(file.substr(file.size() - 7), "2\r\n30\r\n");
}

TEST_F(TransferTest, ANoteWithANameBig5CannotHoldIsNamedAndTheFileIsLeftAlone) {
    // A photo or music name Big5 lacks a character of ("사진" is Hangul).
    const std::function<void(NoteRecord&)> badNames[] = {
        [](NoteRecord& n) {
            n.Photo_Flag = 1;
            n.Photo_Name = "사진.jpg";
        },
        [](NoteRecord& n) { n.Alarm_Type = "1사진.mp3"; },
    };
    // Each spoiler puts the Hangul name in a different column: the photo name (with Photo_Flag
    // set) or the music name after the alarm type digit.
    for (const auto& spoil : badNames) {
        db.RunCommand("DELETE FROM notes");
        NoteRecord goodNote = MakeNote(2009, 7, 23, "好");
        const NoteKey good = InsertNewNote(db, goodNote);
        NoteRecord note = MakeNote(2009, 7, 23, "壞");
        spoil(note);
        const NoteKey bad = InsertNewNote(db, note);
        const std::string path = folder.File("notes.dvs");
        // Known earlier content shows that a refused export neither truncates nor rewrites the
        // file.
        TempFolder::WriteFile(path, "earlier");
        try {
            // The good note is listed first, so the check covers a refusal that comes after a note
            // was already accepted.
            ExportNotes(db, {good, bad}, path);
            ADD_FAILURE() << "exported " << note.Photo_Name << " " << note.Alarm_Type;
        } catch (const NoteExportError& error) {
            EXPECT_EQ(error.Key(), MakeNoteKey(bad));
            EXPECT_NE(std::string(error.what()).find(MakeNoteKey(bad)), std::string::npos);
            EXPECT_EQ(error.Check().Missing, (std::vector<std::string>{"사", "진"}));
            // The refusal message names the note's date and Build_ID and lists the missing
            // characters separated by spaces.
            EXPECT_EQ(ExportRefusedMessage(error),
                      "記事 2009/7/23 第 " + std::to_string(bad.Id) +
                          " 則含有 Big5 無法儲存的字：사 진，無法匯出。請修改這則記事後再匯出。");
        }
        EXPECT_EQ(TempFolder::ReadFile(path), "earlier");
    }
}

TEST_F(TransferTest, NotesSurviveExportAndImportUnchanged) {
    // Quotes, CRLF line breaks and SQL text check that Content survives both the hex encoding and
    // the insert unchanged.
    const std::string tricky = "引號 'single' \"double\"\r\n第二行 ; DROP TABLE notes; --\r\n";
    std::vector<NoteKey> keys;
    // The empty text checks a zero-length field.
    for (const std::string& text : {tricky, std::string(), std::string("三")}) {
        NoteRecord note = MakeNote(2009, 7, 23, text);
        // An apostrophe in a text column that is not hex-encoded.
        note.Photo_Name = "it's.jpg";
        keys.push_back(InsertNewNote(db, note));
    }
    const std::string path = folder.File("notes.dvs");
    ASSERT_EQ(ExportNotes(db, keys, path), 3);
    EXPECT_EQ(TempFolder::ReadFile(path).substr(0, 3), "3\r\n");

    db.RunCommand("DELETE FROM notes");
    ImportResult result = ImportNotes(db, path);
    EXPECT_TRUE(result.Complete) << result.Error;
    EXPECT_EQ(result.Imported, 3);
    EXPECT_EQ(Texts(), (std::vector<std::string>{tricky, "", "三"}));
    db.RunQuery(sql::SelectLiveNote(keys[0]));
    EXPECT_EQ(db.FieldByName("Photo_Name").AsString(), "it's.jpg");

    // A second import updates the same notes.
    result = ImportNotes(db, path);
    EXPECT_TRUE(result.Complete) << result.Error;
    EXPECT_EQ(Count("SELECT * FROM notes"), 3);
}

TEST_F(TransferTest, ImportKeepsTheKeyBesideANoteInTheBin) {
    NoteRecord note = MakeNote(2009, 7, 23, "binned");
    const NoteKey key = InsertNewNote(db, note);
    // The key is now held by a binned row. The import adds a live row beside it rather than
    // reviving or overwriting it: two rows share the key and one is live.
    db.RunCommand(sql::MoveToBin(key));
    ASSERT_TRUE(Import(FileOf({Fields(23, 1, "imported")})).Complete);
    EXPECT_EQ(Count(sql::SelectAnyNote(key)), 2);
    EXPECT_EQ(Count(sql::SelectLiveNote(key)), 1);
}

TEST_F(TransferTest, HostileValuesAreImportedAsPlainData) {
    NoteFields hostile = Fields(23, 1, "x");
    // Quote-breaking text in three text columns. The values must reach the table as data, with no
    // row deleted or flagged.
    hostile[1] = "'); DELETE FROM notes; --";
    hostile[27] = "a', Delete_Flag=1 WHERE 1=1; --";
    hostile[23] = "0' OR '1'='1";
    ASSERT_TRUE(Import(FileOf({Fields(22, 1, "before"), hostile})).Complete);
    // Both notes remain live, so no injected text touched Delete_Flag.
    EXPECT_EQ(Count("SELECT * FROM notes WHERE Delete_Flag = 0"), 2);
    db.RunQuery(sql::SelectLiveNote({2009, 7, 23, 1}));
    EXPECT_EQ(db.FieldByName("ForkMyAppKey").AsString(), hostile[1]);
    EXPECT_EQ(db.FieldByName("Photo_Name").AsString(), hostile[27]);
    EXPECT_EQ(db.FieldByName("Form_Color").AsString(), hostile[23]);
}

TEST_F(TransferTest, ANoteNamingAFileOutsideItsFolderIsRefusedAndCounted) {
    const struct {
        const char* photo;
        const char* alarmType;
        bool stored;
    } cases[] = {
        {"", "0", true},
        {"海邊.JPG", "1春天.mp3", true},
        {"", "1", true},  // music alarm with no music chosen yet
        {"", "2", true},
        {"..\\..\\x.jpg", "0", false},
        {"\\\\server\\x.jpg", "0", false},
        {"C:\\x.jpg", "0", false},
        {"profile/x.jpg", "0", false},
        {"CON.jpg", "0", false},
        {"x.jpg:stream", "0", false},
        {"", "1..\\..\\Pick.mdb", false},
        {"", "1\\\\server\\song.mp3", false},
        {"", "1C:\\song.mp3", false},
        {"", "1song.mp3.", false},
    };
    // Each case becomes a note whose Content is its own ID, so comparing Texts() with `stored`
    // shows exactly which cases were kept.
    std::vector<NoteFields> notes;
    std::vector<std::string> stored;
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        NoteFields note = Fields(23, id, std::to_string(id));
        note[kFieldPhotoName] = c.photo;
        note[kFieldAlarmType] = c.alarmType;
        notes.push_back(note);
        if (c.stored) stored.push_back(std::to_string(id));
    }
    const ImportResult result = Import(FileOf(notes));
    EXPECT_TRUE(result.Complete) << result.Error;
    // Refusals are counted apart from failures: the import still reports Complete.
    EXPECT_EQ(result.Imported, static_cast<int64_t>(stored.size()));
    EXPECT_EQ(result.Refused, static_cast<int64_t>(notes.size() - stored.size()));
    EXPECT_EQ(Texts(), stored);
    // The 14 cases above give 4 accepted and 10 refused.
    EXPECT_EQ(ImportedMessage(result.Imported, result.Refused),
              "成功匯入 4 筆資料！\n另有 10 筆資料的照片或音樂檔名不合規定，未匯入！");
}

// Every malformed shape stops the import; the notes before it stay.
TEST_F(TransferTest, MalformedFilesAreRefusedKeepingEarlierNotes) {
    const std::string good = FileOf({Fields(21, 1, "good")});
    const std::string goodNote = good.substr(3);  // without "1\r\n"
    // A two-note file whose second note carries the broken field, so the first note is stored
    // before the failure.
    const auto second = [&](NoteFields fields) {
        const std::string file = FileOf({Fields(21, 1, "good"), fields});
        return file;
    };
    auto numberField = Fields(22, 1, "n");
    // Form_Top with SQL appended must fail number parsing rather than reach a statement.
    numberField[18] = "100; DELETE FROM notes";
    auto keyField = Fields(22, 1, "k");
    keyField[kFieldMonth] = "July";
    auto badDay = Fields(22, 1, "d");
    badDay[kFieldDay] = "32";
    auto badTime = Fields(22, 1, "t");
    badTime[14] = "25:00";
    auto badContent = Fields(22, 1, "c");
    badContent[kFieldContent] = "XYZ";
    auto hugeContent = Fields(22, 1, "h");
    // The digits are valid hex: 2 * kMaxTextBytes + 2 of them decode to kMaxTextBytes + 1 bytes.
    hugeContent[kFieldContent] = std::string(2 * kMaxTextBytes + 2, 'A');

    std::string longerText = second(Fields(22, 1, "AB"));
    longerText.replace(longerText.rfind("\r\n4\r\n"), 5, "\r\n2\r\n");  // Content stated shorter
    // The hand-built cases append to goodNote a second note's field count and a first field that
    // is broken in length or hex.
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"a text longer than its length", longerText},
        {"a text shorter than its length", "2\r\n" + goodNote + "32\r\n4\r\n31\r\n"},
        {"an odd length", "2\r\n" + goodNote + "32\r\n3\r\n313\r\n"},
        {"text that is not hexadecimal", "2\r\n" + goodNote + "32\r\n2\r\nZZ\r\n"},
        {"31 fields", "2\r\n" + goodNote + "31\r\n"},
        {"33 fields", "2\r\n" + goodNote + "33\r\n"},
        {"a field count that is no number", "2\r\n" + goodNote + "3x\r\n"},
        {"a key that is no number", second(keyField)},
        {"a day the calendar lacks", second(badDay)},
        {"a number field with SQL in it", second(numberField)},
        {"a time that is none", second(badTime)},
        {"a Content that is no stored text", second(badContent)},
        {"a Content over the text limit", second(hugeContent)},
        {"a truncated file", "2\r\n" + goodNote},
        {"a file cut in a note", "2\r\n" + goodNote + goodNote.substr(0, 40)},
        {"an absurd note count", "99999999999\r\n" + goodNote},
        {"notes after the last", good + goodNote},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db.RunCommand("DELETE FROM notes");
        const ImportResult result = Import(c.file);
        EXPECT_FALSE(result.Complete);
        EXPECT_FALSE(result.Error.empty());
        // An impossible note count stops the import before any note is stored. Every other case
        // fails on the second note, after the first is kept.
        if (std::string(c.what) == "an absurd note count") {
            EXPECT_EQ(Count("SELECT * FROM notes"), 0);
        } else {
            EXPECT_EQ(Texts(), (std::vector<std::string>{"good"}));
        }
    }
    // Empty input and a missing file both report failure rather than throw.
    EXPECT_FALSE(Import("").Complete);
    EXPECT_FALSE(ImportNotes(db, folder.File("missing.dvs")).Complete);
}

// A zero byte in a text: the reader accepted it and import then failed on
// the statement, after storing the notes before it (found by fuzzing).
TEST_F(TransferTest, AZeroByteInATextIsRefusedByTheReader) {
    NoteFields zero = Fields(22, 1, "z");
    // The length-3 constructor keeps the embedded zero byte in Photo_Name.
    zero[27] = std::string("a\0b", 3);
    const std::string file = FileOf({Fields(21, 1, "good"), zero});
    std::istringstream in(file);
    NoteTransferReader reader(in);
    NoteFields fields;
    // The first note reads cleanly, so the throw comes from the reader itself on the second note.
    EXPECT_TRUE(reader.Next(fields));
    EXPECT_THROW(reader.Next(fields), TransferFileError);
}

// A number a cast would wrap into another value is refused before it is
// narrowed; the notes before it stay.
TEST_F(TransferTest, NumbersAreRangeCheckedBeforeTheyAreNarrowed) {
    const struct {
        int field;
        const char* value;
        bool accepted;
    } cases[] = {
        {kFieldMonth, "-4294967295", false},  // 1 as an int
        {kFieldMonth, "4294967303", false},   // 7
        {kFieldMonth, "0", false},
        {kFieldMonth, "-7", false},
        {kFieldYear, "-4294965287", false},  // 2009
        {kFieldDay, "4294967318", false},    // 22
        {kFieldDay, "-1", false},
        {kFieldBuildId, "4294967297", false},  // 1
        {kFieldBuildId, "2000000001", false},  // above the highest number
        {kFieldBuildId, "2000000000", true},
        {kFieldBuildId, "0", false},
        {18, "4294967396", false},         // Form_Top: 100
        {12, "-2147483649", false},        // Alarm_Hertz: 2147483647
        {19, "-2147483648", true},         // Form_Left: the smallest int
        {21, "2147483647", true},          // Form_Width: the largest
        {2, "9223372036854775807", true},  // ForkMyAppKey_Count is held as int64
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(kNoteColumns[c.field]) + " " + c.value);
        db.RunCommand("DELETE FROM notes");
        NoteFields note = Fields(22, 1, "n");
        note[c.field] = c.value;
        // The range-checked note comes second, so each refusal also shows that the first note
        // stays stored.
        const ImportResult result = Import(FileOf({Fields(21, 1, "good"), note}));
        EXPECT_EQ(result.Complete, c.accepted) << result.Error;
        EXPECT_EQ(Texts(), c.accepted ? (std::vector<std::string>{"good", "n"})
                                      : (std::vector<std::string>{"good"}));
    }
}

TEST_F(TransferTest, ReaderNeverReadsPastAStatedLength) {
    // Count 1, 32 fields, first field of stated length 2, then "31" followed by a long run of
    // digits with no CRLF where the field should end.
    const std::string file = "1\r\n32\r\n2\r\n31" + std::string(100000, '1');
    std::istringstream in(file);
    NoteTransferReader reader(in);
    NoteFields fields;
    EXPECT_THROW(reader.Next(fields), TransferFileError);
    // 10 bytes of header lines plus 2 stated digits plus 2 for the expected CRLF is 14. At most 16
    // shows the reader stopped there instead of scanning the run for a line end.
    EXPECT_LE(static_cast<size_t>(in.tellg()), 16u);
}

TEST(TransferMessages, Texts) {
    EXPECT_EQ(ImportFailedMessage("C:\\a.dvs"), "匯入 C:\\a.dvs 檔案有誤！");
    EXPECT_EQ(ExportedMessage(3), "成功匯出 3 筆資料！");
    EXPECT_EQ(ImportedMessage(0), "成功匯入 0 筆資料！");
}

}  // namespace
}  // namespace notestore
