// Drafts of unsaved notes: the file format read back field for field, the
// damaged files it refuses, and the drafts folder (one file per window,
// damaged files set aside and kept, reopened ones removed).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "planner/notes/NoteDrafts.h"
#include "planner/notestore/NoteFiles.h"
#include "platform/db/DurableFile.h"
#include "platform/db/FileOps.h"
#include "platform/db/tests/TempFolder.h"

namespace planner::notes {
namespace {

namespace fs = std::filesystem;
using platform::db::testing::TempFolder;

// Every field a draft holds, compared one by one (not through the codec).
void ExpectSameDraft(const NoteDraft& a, const NoteDraft& b, const std::string& what) {
    // Key() stands for the year, month, day and ID together, so one comparison covers the note's
    // identity; the remaining fields follow one by one, each failure labelled with `what` so a
    // mismatch names both the case and the field.
    const notestore::NoteRecord &x = a.Note, &y = b.Note;
    EXPECT_EQ(x.Key(), y.Key()) << what;
    EXPECT_EQ(a.IsNewNote, b.IsNewNote) << what;
    EXPECT_EQ(a.TimeChanged, b.TimeChanged) << what;
    EXPECT_EQ(a.AlarmType, b.AlarmType) << what;
    EXPECT_EQ(a.SoundName, b.SoundName) << what;
    EXPECT_EQ(a.SoundSource, b.SoundSource) << what;
    EXPECT_EQ(a.PhotoSource, b.PhotoSource) << what;
    // Pointers to every int member of NoteRecord, read through x.*member at the loop below; a new
    // int field dropped by the codec only shows up here once it is added to this table.
    int notestore::NoteRecord::*const numbers[] = {
        &notestore::NoteRecord::Alarm_Flag,       &notestore::NoteRecord::AlarmRun_Flag,
        &notestore::NoteRecord::Alarm_LiLiSec,    &notestore::NoteRecord::Alarm_Hertz,
        &notestore::NoteRecord::Note_Flag,        &notestore::NoteRecord::NoteMin_Flag,
        &notestore::NoteRecord::Form_Top,         &notestore::NoteRecord::Form_Left,
        &notestore::NoteRecord::Form_Height,      &notestore::NoteRecord::Form_Width,
        &notestore::NoteRecord::Form_Transparent, &notestore::NoteRecord::Form_TopShow,
        &notestore::NoteRecord::Photo_Flag,       &notestore::NoteRecord::ToolbarMin_Flag,
    };
    for (const auto member : numbers) EXPECT_EQ(x.*member, y.*member) << what;
    // The same table for the string members; Content is the one most likely to be damaged by
    // escaping.
    std::string notestore::NoteRecord::*const texts[] = {
        &notestore::NoteRecord::BeginTime,  &notestore::NoteRecord::EndTime,
        &notestore::NoteRecord::Alarm_Date, &notestore::NoteRecord::Alarm_Time,
        &notestore::NoteRecord::Form_Color, &notestore::NoteRecord::Font_Color,
        &notestore::NoteRecord::Photo_Name, &notestore::NoteRecord::Alarm_Type,
        &notestore::NoteRecord::Content,
    };
    for (const auto member : texts) EXPECT_EQ(x.*member, y.*member) << what;
}

// A stored note with a value in every field, none of them the default.
NoteDraft StoredDraft() {
    // Each value differs from its default so that a field the decoder skipped or reset would not
    // compare equal by chance.
    NoteDraft draft;
    notestore::NoteRecord& note = draft.Note;
    note.Build_year = 2026;
    note.Build_month = 12;
    note.Build_day = 13;
    note.Build_ID = 3;
    note.BeginTime = "09:30";
    note.EndTime = "10:00";
    note.Alarm_Flag = 1;
    note.AlarmRun_Flag = 1;
    note.Alarm_LiLiSec = 12;
    note.Alarm_Hertz = 7;
    note.Alarm_Date = "2026/12/14";
    note.Alarm_Time = "09:25";
    note.Note_Flag = 1;
    note.NoteMin_Flag = 1;
    // In the text this holds CR LF pairs, a real backslash before 路徑, a backslash followed by the
    // letter n that must stay two characters rather than become a line feed, and an '=' inside a
    // value.
    note.Content = "第一行\r\n第二行 C:\\路徑\\n 不是換行 a=b\r\n";
    // A negative number, so the minus sign must survive the trip, unlike the plus sign refused
    // below.
    note.Form_Top = -20;
    note.Form_Left = 1900;
    note.Form_Height = 321;
    note.Form_Width = 456;
    note.Form_Transparent = 200;
    note.Form_Color = "12910591";
    note.Form_TopShow = 1;
    note.Photo_Flag = 1;
    note.Photo_Name = "照片.jpg";
    note.ToolbarMin_Flag = 1;
    note.Font_Color = "255";
    note.Alarm_Type = "1鈴聲.mp3";
    draft.TimeChanged = true;
    draft.AlarmType = "1鈴聲.mp3";
    draft.SoundName = "鈴聲.mp3";
    draft.SoundSource = "D:\\音樂\\鈴聲.mp3";
    draft.PhotoSource = "D:\\相片\\照片.jpg";
    return draft;
}

// A new note keeps the default Build_ID, which the folder test shows is written as the _0 in the
// key 2026_2_28_0; February 28 of a non-leap year is that month's last real day.
NoteDraft NewDraft() {
    NoteDraft draft;
    draft.Note.Build_year = 2026;
    draft.Note.Build_month = 2;
    draft.Note.Build_day = 28;
    draft.IsNewNote = true;
    draft.Note.Content = "";
    return draft;
}

TEST(NoteDraftsTest, EveryFieldReadsBackAsWritten) {
    NoteDraft lone = NewDraft();
    // A single backslash must be escaped on writing and read back as one character.
    lone.Note.Content = "\\";  // a lone backslash, the escape character
    NoteDraft lines = NewDraft();
    // A bare LF, a bare CR, a CR LF, then two backslashes and an n: text that already looks
    // escaped must not be unescaped twice.
    lines.Note.Content = "\n\r\r\n\\\\n";
    const struct {
        const char* what;
        NoteDraft draft;
    } cases[] = {
        {"stored note, every field set", StoredDraft()},
        {"new note, defaults and empty text", NewDraft()},
        {"lone backslash", lone},
        {"bare line ends and escaped-looking text", lines},
    };
    // Each case must start with the header line, decode, and match field by field; the raw bytes
    // are printed when decoding fails, to show which line was refused.
    for (const auto& c : cases) {
        const std::string bytes = EncodeNoteDraft(c.draft);
        EXPECT_TRUE(bytes.starts_with(std::string(kDraftHeader) + "\n")) << c.what;
        const auto read = DecodeNoteDraft(bytes);
        ASSERT_TRUE(read.has_value()) << c.what << "\n" << bytes;
        ExpectSameDraft(*read, c.draft, c.what);
    }
    // The text stays one line of the file, readable as such.
    EXPECT_NE(EncodeNoteDraft(StoredDraft()).find("\nKey=2026_12_13_3\n"), std::string::npos);
    // CR LF is written as the four characters \r\n and a backslash is doubled, so the whole
    // content stays on one line of the file.
    EXPECT_NE(EncodeNoteDraft(StoredDraft()).find("\nContent=第一行\\r\\n第二行 C:\\\\路徑"),
              std::string::npos);
}

// The good file with `from` replaced by `to` (which must be found).
std::string Edited(std::string bytes, const std::string& from, const std::string& to) {
    // A missing `from` is recorded as a test failure and the bytes come back unchanged.
    const size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) bytes.replace(at, from.size(), to);
    return bytes;
}

TEST(NoteDraftsTest, DamagedFilesAreRefused) {
    const std::string good = EncodeNoteDraft(StoredDraft());
    ASSERT_TRUE(DecodeNoteDraft(good).has_value());
    // The file ends with "End\n", four bytes, so this cuts exactly before the end line; size - 2
    // leaves "En" and size - 1 leaves "End" without its line feed.
    const std::string withoutEnd = good.substr(0, good.size() - 4);
    // Turns the stored note into a new one by changing both the key and the IsNewNote flag, since
    // a never-stored key without the flag is refused on its own.
    const auto asNew = [&good](const std::string& key) {
        return Edited(Edited(good, "Key=2026_12_13_3", key), "IsNewNote=0", "IsNewNote=1");
    };
    // The unedited new-note variant must decode, so each asNew case below fails only for its one
    // changed key.
    ASSERT_TRUE(DecodeNoteDraft(asNew("Key=2026_12_13_0")).has_value());
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"another format", Edited(good, "Dorvel note draft 1", "Dorvel note draft")},
        {"a later version", Edited(good, "Dorvel note draft 1", "Dorvel note draft 2")},
        {"cut before the end line", withoutEnd},
        {"cut inside the end line", good.substr(0, good.size() - 2)},
        {"no line feed after the end line", good.substr(0, good.size() - 1)},
        {"something after the end line", good + "Content=more\n"},
        {"CR LF line ends", Edited(good, "End\n", "End\r\n")},
        {"a missing field", Edited(good, "Form_Top=-20\n", "")},
        {"a field given twice", Edited(good, "Form_Top=-20\n", "Form_Top=-20\nForm_Top=-20\n")},
        {"an unknown field", Edited(good, "Form_Top=-20\n", "Form_Top=-20\nColour=1\n")},
        {"a line without '='", Edited(good, "Form_Top=-20\n", "Form_Top -20\n")},
        {"a number with letters", Edited(good, "Form_Left=1900", "Form_Left=19OO")},
        {"an empty number", Edited(good, "Form_Left=1900", "Form_Left=")},
        {"a number beyond int", Edited(good, "Form_Left=1900", "Form_Left=99999999999")},
        {"a number with a plus sign", Edited(good, "Form_Left=1900", "Form_Left=+1900")},
        {"a flag other than 0 or 1", Edited(good, "TimeChanged=1", "TimeChanged=2")},
        {"an unknown escape", Edited(good, "\\r\\n第二行", "\\t第二行")},
        {"a backslash at the end", Edited(good, "SoundName=鈴聲.mp3", "SoundName=鈴聲.mp3\\")},
        {"text that is not UTF-8", Edited(good, "SoundName=鈴聲", "SoundName=\xA4\xA4")},
        {"an overlong UTF-8 form", Edited(good, "SoundName=鈴聲", "SoundName=\xC0\xAF")},
        {"a surrogate in UTF-8", Edited(good, "SoundName=鈴聲", "SoundName=\xED\xA0\x80")},
        {"a key of no real day", Edited(good, "Key=2026_12_13_3", "Key=2026_2_30_3")},
        {"a new note's key of no real day", asNew("Key=2026_2_30_0")},
        {"a new note's key not in its written form", asNew("Key=2026_12_13_00")},
        {"a key not in its written form", Edited(good, "Key=2026_12_13_3", "Key=2026_12_13_03")},
        {"a never stored note that is not new",
         Edited(good, "Key=2026_12_13_3", "Key=2026_12_13_0")},
        {"larger than any draft", good + std::string(kMaxDraftFileBytes, 'x')},
    };
    // Every case must be refused outright; none may come back as a partly filled draft.
    for (const auto& c : cases) EXPECT_FALSE(DecodeNoteDraft(c.bytes).has_value()) << c.what;
}

TEST(NoteDraftsTest, TheFolderHoldsOneFilePerWindowAndSetsDamagedOnesAside) {
    TempFolder program;
    const std::string folder = DraftsFolder(program.Path());
    // In the profile folder, beside the notes' own folders.
    EXPECT_EQ(fs::path(folder).parent_path(), fs::path(notestore::ProfileFolder(program.Path())));
    // Nothing yet, not even the folder.
    EXPECT_TRUE(ReadNoteDrafts(folder).Drafts.empty());
    // Reading a folder that does not exist yields nothing and does not create it.
    EXPECT_FALSE(fs::exists(platform::db::PathFromUtf8(folder)));

    // Two new notes of one day share their key; each gets its own file.
    NoteDraft first = NewDraft(), second = NewDraft();
    first.Note.Content = "第一則";
    second.Note.Content = "第二則";
    // Files are named by the note key plus -N, with N counted per key from 1; the two new notes
    // share 2026_2_28_0 and so become -1 and -2.
    const auto a = WriteNoteDraft(folder, first);
    const auto b = WriteNoteDraft(folder, second);
    const auto c = WriteNoteDraft(folder, StoredDraft());
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a->ends_with("2026_2_28_0-1.draft")) << *a;
    EXPECT_TRUE(b->ends_with("2026_2_28_0-2.draft")) << *b;
    EXPECT_TRUE(c->ends_with("2026_12_13_3-1.draft")) << *c;

    // A damaged draft, one left by an earlier damaged one, a scratch file
    // of an unfinished write and a file of another kind.
    const std::string damaged = TempFolder::ReadFile(*c).substr(0, 40);
    const std::string broken = notestore::JoinPath(folder, "2026_1_1_1-1.draft");
    TempFolder::WriteFile(broken, damaged);
    // A .bad name is already taken, so setting the damaged file aside has to choose the next free
    // name, .bad2.
    TempFolder::WriteFile(broken + ".bad", "set aside before");
    // Neither the .writing scratch file nor readme.txt is returned as a draft or set aside:
    // SetAside below holds only the damaged draft.
    TempFolder::WriteFile(notestore::JoinPath(folder, "2026_1_1_2-1.draft.writing"), "half");
    TempFolder::WriteFile(notestore::JoinPath(folder, "readme.txt"), "not a draft");

    const FoundDrafts found = ReadNoteDrafts(folder);
    ASSERT_EQ(found.Drafts.size(), 3u);
    // Name order is string order, not date order: after "2026_" the '1' of 12 sorts before the '2'
    // of 2.
    EXPECT_EQ(found.Drafts[0].Path, *c);  // in name order: "2026_1…" before "2026_2…"
    EXPECT_EQ(found.Drafts[1].Path, *a);
    EXPECT_EQ(found.Drafts[2].Path, *b);
    ExpectSameDraft(found.Drafts[0].Draft, StoredDraft(), "stored");
    ExpectSameDraft(found.Drafts[1].Draft, first, "first");
    ExpectSameDraft(found.Drafts[2].Draft, second, "second");
    // The damaged one is kept under a free name, byte for byte; the earlier
    // one is left alone.
    ASSERT_EQ(found.SetAside, std::vector<std::string>{broken + ".bad2"});
    EXPECT_EQ(TempFolder::ReadFile(broken + ".bad2"), damaged);
    EXPECT_EQ(TempFolder::ReadFile(broken + ".bad"), "set aside before");
    // The damaged file no longer exists under its .draft name, so the next read does not meet it
    // again.
    EXPECT_FALSE(platform::db::FileExists(broken));

    // Reopened drafts are removed; the rest stays for the next start.
    EXPECT_TRUE(RemoveNoteDraft(*a));
    // The set-aside files are not counted as damaged a second time: this read finds no new ones.
    const FoundDrafts again = ReadNoteDrafts(folder);
    ASSERT_EQ(again.Drafts.size(), 2u);
    EXPECT_EQ(again.Drafts[0].Path, *c);
    EXPECT_EQ(again.Drafts[1].Path, *b);
    EXPECT_TRUE(again.SetAside.empty());
    // A number freed by a removal is taken again.
    EXPECT_EQ(WriteNoteDraft(folder, first), a);
}

}  // namespace
}  // namespace planner::notes
