// The note clipboard over a scratch program folder: copy and paste to
// another day (the next number, unfinished, everything else kept, the
// files in the new folder), cut and paste (the old row and files gone), a
// copy pasted twice, a cut note restored before its paste left alone, texts
// with quotes pasted intact, the record's exact form and its strict
// reading, and a note too large for the clipboard refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "planner/notestore/HexText.h"
#include "planner/notestore/NoteClipboard.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteFiles.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/notestore/Statements.h"
#include "planner/notestore/tests/NoteStoreFixture.h"
#include "platform/db/FileOps.h"
#include "platform/text/Big5.h"

namespace notestore {
namespace {

namespace fs = std::filesystem;
using testing::MakeNote;
using testing::NoteStoreTest;

// Builds on the shared note-store fixture and adds one clipboard that lives for the whole test.
// Its helpers store notes whose folders hold real files, and they read rows back as stored field
// strings, so a pasted note can be compared with its source field by field.
class NoteClipboardTest : public NoteStoreTest {
protected:
    // A note of March 2024 with a photo and alarm music in its folder.
    NoteKey StoreWithFiles(int day, const std::string& text, const std::string& photo = "p.jpg",
                           const std::string& music = "song.mp3") {
        // Almost every optional field is set to a value other than its default, so a field that a
        // paste drops or resets shows up in the field-by-field comparison. Alarm_Type is "1"
        // followed by the music file's name, the form the later cases rely on, for example
        // "1it's.mp3".
        NoteRecord note = MakeNote(2024, 3, day, text);
        note.BeginTime = "08:15";
        note.EndTime = "10:45";
        note.Alarm_Flag = 1;
        note.AlarmRun_Flag = 1;
        note.Alarm_LiLiSec = 9;
        note.Alarm_Hertz = 33;
        note.Alarm_Date = "2024/3/9";
        note.Alarm_Time = "08:00";
        note.Note_Flag = 1;
        note.Form_Color = "16701395";
        note.Font_Color = "255";
        note.Photo_Flag = 1;
        note.Photo_Name = photo;
        note.Alarm_Type = "1" + music;
        // The key, and with it the Build_ID, is only known once the row is inserted, so the two
        // files are written afterwards, into the folder that this key names.
        const NoteKey key = InsertNewNote(db, note);
        WriteFile(key, photo, "photo of " + text);
        WriteFile(key, music, "music");
        return key;
    }
    void WriteFile(const NoteKey& key, const std::string& name, const std::string& bytes) {
        // The folder is created first because std::ofstream does not create directories; without
        // this step the file would not be written and the HasFile checks would fail.
        fs::create_directories(platform::db::PathFromUtf8(NoteFolder(folder.Path(), key)));
        std::ofstream(platform::db::PathFromUtf8(*NoteFilePath(folder.Path(), key, name)),
                      std::ios::binary)
            << bytes;
    }
    bool HasFile(const NoteKey& key, const std::string& name) {
        return fs::exists(platform::db::PathFromUtf8(*NoteFilePath(folder.Path(), key, name)));
    }
    // Reads the whole row in its stored form, with Content as hex as the record test shows. The
    // query is closed before returning so that no result stays open for the next statement.
    NoteFields Fields(const NoteKey& key) {
        db.RunQuery("SELECT * FROM notes WHERE " + sql::KeyCondition(key));
        EXPECT_FALSE(db.Eof());
        NoteFields fields = ReadNoteFields(db);
        db.CloseQuery();
        return fields;
    }
    // Counts every row of the day in notes, binned rows included. In the first test day 7 ends
    // with 5 rows: 3 inserted plus 2 pasted, although number 3 lies in the bin.
    int64_t NotesOf(int day) {
        return Count(
            "SELECT * FROM notes WHERE Build_year = 2024 AND Build_month = 3 AND "
            "Build_day = " +
            std::to_string(day));
    }

    NoteClipboard clipboard;
};

// The source is marked finished so that the paste's reset of IsFinish_Flag becomes visible. Day 7
// holds numbers 1 to 3, with 3 in the bin, and the paste takes 4, so the binned number still
// counts when the next number is chosen.
TEST_F(NoteClipboardTest, ACopyPastedOnAnotherDayIsItsNextNoteWithEverythingButTheKeyKept) {
    const NoteKey source = StoreWithFiles(5, "三月五日的記事");
    db.RunCommand(sql::MarkFinished(source));
    for (int i = 0; i < 3; ++i) {
        NoteRecord other = MakeNote(2024, 3, 7, "七日");
        InsertNewNote(db, other);
    }
    db.RunCommand(sql::MoveToBin({2024, 3, 7, 3}));  // number 3 lies in the bin

    ASSERT_TRUE(clipboard.CopyNote(db, source));
    EXPECT_EQ(clipboard.State(), ClipboardState::Copied);
    const auto pasted = clipboard.PasteNote(db, folder.Path(), 2024, 3, 7);
    ASSERT_TRUE(pasted);
    const NoteKey expected{2024, 3, 7, 4};
    EXPECT_EQ(pasted->NewKey, expected);
    EXPECT_EQ(pasted->OldKey, source);

    const NoteFields before = Fields(source);
    NoteFields after = Fields(pasted->NewKey);
    // The ID column is the one value that must differ. It is then overwritten with the reported
    // one so that the remaining row can be checked against the fields the paste returned.
    EXPECT_NE(after[0], before[0]);  // a row of its own
    after[0] = pasted->Fields[0];
    EXPECT_EQ(after, pasted->Fields);
    for (int i = 0; i < kNoteFieldCount; ++i) {
        SCOPED_TRACE(kNoteColumns[i]);
        // Index 0 and the columns from kFieldYear to kFieldBuildId form the row's identity and are
        // expected to change. Every other column must match the source, except IsFinish_Flag at
        // index 30.
        if (i == 0 || (i >= kFieldYear && i <= kFieldBuildId)) continue;  // ID and key
        if (i == 30) {
            EXPECT_EQ(before[i], "1");
            EXPECT_EQ(after[i], "0");  // IsFinish_Flag: unfinished
            continue;
        }
        EXPECT_EQ(after[i], before[i]);
    }
    EXPECT_TRUE(HasFile(pasted->NewKey, "p.jpg"));
    EXPECT_TRUE(HasFile(pasted->NewKey, "song.mp3"));
    EXPECT_TRUE(HasFile(source, "p.jpg"));  // a copy leaves the source alone
    EXPECT_TRUE(ReadLiveNote(db, source));
    // A copy stays in the clipboard: pasted again it is a further note.
    EXPECT_EQ(clipboard.State(), ClipboardState::Copied);
    // The held copy yields 5, the number after the 4 that the first paste took.
    const auto again = clipboard.PasteNote(db, folder.Path(), 2024, 3, 7);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->NewKey.Id, 5);
    EXPECT_EQ(NotesOf(7), 5);
}

// Cutting moves the source into the bin. Pasting on the same day gives it number 2, because number
// 1 is still taken by the binned row at that point. Afterwards the binned row is gone, and the
// files have moved from the old folder to the new one.
TEST_F(NoteClipboardTest, ACutPastedOnTheSameDayMovesTheNoteAndItsFiles) {
    const NoteKey source = StoreWithFiles(5, "剪下");
    ASSERT_TRUE(clipboard.CutNote(db, source));
    EXPECT_EQ(clipboard.State(), ClipboardState::Cut);
    EXPECT_FALSE(ReadLiveNote(db, source));  // in the bin until the paste
    EXPECT_EQ(Count(sql::SelectBinNote(source)), 1);

    const auto pasted = clipboard.PasteNote(db, folder.Path(), 2024, 3, 5);
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->NewKey, (NoteKey{2024, 3, 5, 2}));
    EXPECT_EQ(ReadLiveNote(db, pasted->NewKey)->Content, "剪下");
    EXPECT_EQ(Count(sql::SelectBinNote(source)), 0);
    EXPECT_EQ(NotesOf(5), 1);
    EXPECT_TRUE(HasFile(pasted->NewKey, "p.jpg"));
    EXPECT_TRUE(HasFile(pasted->NewKey, "song.mp3"));
    EXPECT_FALSE(HasFile(source, "p.jpg"));
    EXPECT_FALSE(HasFile(source, "song.mp3"));
    // A cut is pasted once.
    EXPECT_EQ(clipboard.State(), ClipboardState::Empty);
    // Once a cut has been pasted the clipboard is empty, so a further paste returns nothing and
    // adds no row.
    EXPECT_FALSE(clipboard.PasteNote(db, folder.Path(), 2024, 3, 5));
    EXPECT_EQ(NotesOf(5), 1);
}

// Restoring the source from the bin between the cut and the paste does not stop the paste. The
// paste still makes a new note, but the files are copied rather than moved, and the restored note
// keeps its own files.
TEST_F(NoteClipboardTest, ACutNoteRestoredBeforeThePasteStaysLiveWithItsFiles) {
    const NoteKey source = StoreWithFiles(5, "剪下又還原");
    ASSERT_TRUE(clipboard.CutNote(db, source));
    db.RunCommand(sql::RestoreFromBin(source));
    const auto pasted = clipboard.PasteNote(db, folder.Path(), 2024, 3, 6);
    ASSERT_TRUE(pasted);
    EXPECT_TRUE(ReadLiveNote(db, source));
    EXPECT_TRUE(HasFile(source, "p.jpg"));
    EXPECT_TRUE(HasFile(source, "song.mp3"));
    EXPECT_TRUE(HasFile(pasted->NewKey, "p.jpg"));
}

// The text, the photo name and the music name all contain single quotes, and the text also looks
// like a statement. The note must come back exactly as written, and both files must be found under
// their quoted names.
TEST_F(NoteClipboardTest, QuotesInTextAndNamesArePastedIntact) {
    const NoteKey source =
        StoreWithFiles(5, "it's '); DROP TABLE notes; --", "o'neil.jpg", "it's.mp3");
    ASSERT_TRUE(clipboard.CopyNote(db, source));
    const auto pasted = clipboard.PasteNote(db, folder.Path(), 2024, 3, 8);
    ASSERT_TRUE(pasted);
    const auto note = ReadLiveNote(db, pasted->NewKey);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->Content, "it's '); DROP TABLE notes; --");
    EXPECT_EQ(note->Photo_Name, "o'neil.jpg");
    EXPECT_EQ(note->Alarm_Type, "1it's.mp3");
    EXPECT_TRUE(HasFile(pasted->NewKey, "o'neil.jpg"));
    EXPECT_TRUE(HasFile(pasted->NewKey, "it's.mp3"));
}

// The record is the field count "32", then a separator before each value, then one closing
// separator. With 32 fields that makes 33 separators. HexText is that record written as upper-case
// hex pairs, and the separator is 12 bytes long once converted to Big5.
TEST_F(NoteClipboardTest, TheRecordIsTheCountThenEachValueAfterTheSeparator) {
    const NoteKey source = StoreWithFiles(5, "AB");
    ASSERT_TRUE(clipboard.CopyNote(db, source));
    const std::string record = BytesOfHex(clipboard.HexText());
    EXPECT_EQ(clipboard.HexText(), HexOfBytes(record));  // upper-case pairs
    const std::string separator = platform::text::ToBig5(kClipboardSeparator).Bytes;
    ASSERT_EQ(separator.size(), 12u);
    const NoteFields fields = Fields(source);
    std::string expected = "32";
    for (const std::string& value : fields) expected += separator + value;
    expected += separator;
    EXPECT_EQ(record, expected);
    // "AB" is stored as the hex of its bytes, 41 and 42, so the record carries Content already
    // encoded.
    EXPECT_EQ(fields[kFieldContent], "4142");  // Content in its stored form
    EXPECT_EQ(ParseClipboardRecord(record), fields);
}

// Each case changes one thing in an otherwise valid record: the count, the closing separator, a
// number, the date, the hex in Content, or a file name that leaves the note's folder or names a
// device. Every case must raise ClipboardError with the damaged-record message.
TEST_F(NoteClipboardTest, ADamagedRecordIsRefused) {
    const NoteFields good = Fields(StoreWithFiles(5, "好"));
    const std::string sep = platform::text::ToBig5(kClipboardSeparator).Bytes;
    const auto record = [&](NoteFields f, const std::string& count = "32") {
        std::string text = count;
        for (const std::string& value : f) text += sep + platform::text::ToBig5(value).Bytes;
        return text + sep;
    };
    const auto with = [&](int index, const std::string& value) {
        NoteFields f = good;
        f[index] = value;
        return record(f);
    };
    const std::string whole = record(good);
    NoteFields february = good;
    february[kFieldMonth] = "2";
    february[kFieldDay] = "31";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"count 31", record(good, "31")},
        {"count not a number", record(good, "x")},
        {"no final separator", whole.substr(0, whole.size() - sep.size())},
        {"text after the last separator", whole + "1"},
        {"a value too many", whole + "1" + sep},
        {"Form_Top not a number", with(18, "1; DROP")},
        {"Alarm_Flag empty", with(9, "")},
        {"Build_ID 0", with(kFieldBuildId, "0")},
        {"31 February", record(february)},
        {"Content not hex", with(kFieldContent, "41'")},
        {"photo with a folder", with(kFieldPhotoName, "..\\..\\x.jpg")},
        {"photo on a drive", with(kFieldPhotoName, "C:x.jpg")},
        {"music up a folder", with(kFieldAlarmType, "1../song.mp3")},
        {"music a device", with(kFieldAlarmType, "1CON")},
        {"empty", ""},
    };
    EXPECT_EQ(ParseClipboardRecord(whole), good);
    NoteFields month = good;
    month[kFieldMonth] = "2";
    month[kFieldDay] = "29";
    // The date check knows leap years: 29 February 2024 passes, while the 31 February case in the
    // table is refused.
    EXPECT_NO_THROW(ParseClipboardRecord(record(month)));  // 2024 is a leap year
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ParseClipboardRecord(c.text);
            // This line is reached only if the parse accepted a damaged record.
            ADD_FAILURE() << "accepted";
        } catch (const ClipboardError& error) {
            EXPECT_STREQ(error.what(), kMsgClipboardDamaged);
        }
    }
}

// A note at the store's largest text still cannot go on the clipboard. Refusing it with the
// too-large error leaves the held record and the Copied state unchanged, and a refused cut leaves
// the note live.
TEST_F(NoteClipboardTest, ANoteTooLargeForTheClipboardIsRefusedAndTheClipboardKept) {
    const NoteKey small = StoreWithFiles(5, "小");
    NoteRecord large = MakeNote(2024, 3, 6, std::string(kMaxTextBytes, 'x'));
    const NoteKey largeKey = InsertNewNote(db, large);
    NoteRecord fits = MakeNote(2024, 3, 6, std::string(89'000, 'y'));
    const NoteKey fitsKey = InsertNewNote(db, fits);

    ASSERT_TRUE(clipboard.CopyNote(db, small));
    const std::string held = clipboard.HexText();
    try {
        clipboard.CopyNote(db, largeKey);
        ADD_FAILURE() << "copied";
    } catch (const ClipboardError& error) {
        EXPECT_STREQ(error.what(), kMsgClipboardTooLarge);
    }
    EXPECT_THROW(clipboard.CutNote(db, largeKey), ClipboardError);
    EXPECT_TRUE(ReadLiveNote(db, largeKey));  // a refused cut leaves the note
    EXPECT_EQ(clipboard.HexText(), held);
    EXPECT_EQ(clipboard.State(), ClipboardState::Copied);

    ASSERT_TRUE(clipboard.CopyNote(db, fitsKey));
    // Every byte of the record becomes two hex characters, so the held text can be at most twice
    // the record limit.
    EXPECT_LE(clipboard.HexText().size(), 2 * kMaxClipboardRecordBytes);
    const auto pasted = clipboard.PasteNote(db, folder.Path(), 2024, 3, 7);
    ASSERT_TRUE(pasted);
    EXPECT_EQ(ReadLiveNote(db, pasted->NewKey)->Content, std::string(89'000, 'y'));
    // A note that no longer lives is not copied, and the clipboard stays.
    EXPECT_FALSE(clipboard.CopyNote(db, {2024, 3, 6, 99}));
    EXPECT_EQ(clipboard.State(), ClipboardState::Copied);
}

}  // namespace
}  // namespace notestore

namespace notestore {
namespace {

// A pasted note may be added at the end of the day's list only if its times do not sort before the
// last item's. It goes last when it begins later, or begins at the same time and ends no earlier.
// Times are compared as clock times, so "8:5" is 08:05, which is after 08:04. Unreadable times
// give false.
TEST(PastedNotePlacementTest, AppendedOnlyWhenItKeepsTheTimeOrder) {
    struct Case {
        const char *begin, *end, *lastBegin, *lastEnd;
        bool last;
    };
    const Case cases[] = {
        {"09:00", "10:00", "08:00", "12:00", true},   // begins later
        {"09:00", "10:00", "09:00", "10:00", true},   // same times
        {"09:00", "10:30", "09:00", "10:00", true},   // same begin, ends later
        {"09:00", "09:30", "09:00", "10:00", false},  // same begin, ends earlier
        {"07:59", "23:00", "08:00", "08:00", false},  // begins earlier
        {"8:5", "9:0", "08:04", "09:00", true},       // read as clock times
        {"10:00", "11:00", "9:00", "9:30", true},     // not as text ("10" < "9")
        {"00:00", "00:00", "0:0", "0:0", true},       // an empty day
        {"xx", "10:00", "09:00", "10:00", false},     // unreadable: list again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.begin << "-" << c.end << " after " << c.lastBegin
                                        << "-" << c.lastEnd);
        EXPECT_EQ(PastedNoteGoesLast(c.begin, c.end, c.lastBegin, c.lastEnd), c.last);
    }
}

TEST(PastedNotePlacementTest, LastMonthItemTimesSplitAtTheFirstDash) {
    using Times = std::pair<std::string, std::string>;
    // An empty month list yields "0:0" for both times, the same values the empty-day placement
    // case uses. Otherwise the last item is split at its first dash, so "10:15-11:45-x" ends in
    // "11:45-x".
    EXPECT_EQ(LastMonthItemTimes({}), Times("0:0", "0:0"));
    EXPECT_EQ(LastMonthItemTimes({"08:00-09:00", "10:15-11:45"}), Times("10:15", "11:45"));
    EXPECT_EQ(LastMonthItemTimes({"10:15-11:45-x"}), Times("10:15", "11:45-x"));
}

}  // namespace
}  // namespace notestore
