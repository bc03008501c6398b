// The statements keep the fragments the program has always issued; these
// checks pin the exact text for ordinary values and show that no value can
// change a statement's shape.
#include <gtest/gtest.h>

#include "planner/notestore/HexText.h"
#include "planner/notestore/Statements.h"
#include "planner/notestore/tests/NoteStoreFixture.h"
#include "platform/db/Literal.h"

namespace notestore {
namespace {

using testing::MakeNote;

// The key 2009/7/23 number 3, whose four parts appear as plain integers in the WHERE clause of
// SelectLiveNote.
const NoteKey kKey{2009, 7, 23, 3};

// Every builder is pinned to its whole text, so a change of spacing or column order fails here.
// Every read filters on Delete_Flag = 0 except SelectMaxBuildId, which looks at all rows of the
// day, binned ones included.
TEST(Statements, ReadingNotes) {
    EXPECT_EQ(sql::SelectDayNotes(2009, 7, 23),
              "SELECT * FROM notes WHERE Delete_Flag = 0 AND Build_year = 2009 AND Build_month = "
              "7 AND Build_day = 23 ORDER BY BeginTime, EndTime");
    EXPECT_EQ(sql::SelectLiveNote(kKey),
              "SELECT * FROM notes WHERE Delete_Flag = 0 AND Build_year = 2009 AND Build_month = "
              "7 AND Build_day = 23 AND Build_ID = 3");
    EXPECT_EQ(sql::SelectAllLiveNotes(),
              "SELECT * FROM notes WHERE Delete_Flag = 0 ORDER BY Build_year DESC, Build_month "
              "DESC, Build_day DESC, BeginTime, EndTime");
    // The bounds are inclusive day ordinals: (2005-1911)*500+3*40+1 = 47121 for 1 March 2005 and
    // 47151 for 31 March.
    EXPECT_EQ(sql::SelectNotesInRange(47121, 47151),
              "SELECT * FROM notes WHERE Delete_Flag = 0 AND "
              "(Build_year-1911)*500+Build_month*40+Build_day >= 47121 AND "
              "(Build_year-1911)*500+Build_month*40+Build_day <= 47151 ORDER BY Build_year, "
              "Build_month, Build_day, BeginTime, EndTime");
    // Note_Flag is tested as a truth value, so any nonzero flag selects the note. Only the four
    // key columns come back.
    EXPECT_EQ(sql::SelectAllStickyNotes(),
              "SELECT Build_year, Build_month, Build_day, Build_ID FROM notes WHERE Delete_Flag = "
              "0 AND Note_Flag");
    EXPECT_EQ(sql::SelectMaxBuildId(2009, 7, 23),
              "SELECT MAX(Build_ID) FROM notes WHERE Build_year = 2009 AND Build_month = 7 AND "
              "Build_day = 23");
}

TEST(Statements, SearchJoinsItsFragments) {
    // With no criteria only the trailing live-note fragment remains, and its leading space gives
    // the double space after WHERE.
    EXPECT_EQ(sql::SelectSearch({}),
              "SELECT * FROM notes WHERE  Delete_Flag = 0 ORDER BY Build_year DESC, Build_month "
              "DESC, Build_day DESC, BeginTime, EndTime");
    sql::SearchCriteria c;
    c.DayRange = {{47121, 47151}};
    c.TimeSpan = {{"08:00", "18:30"}};
    c.Color = sql::ColorChoice::One;
    c.ColorValue = 11337727;
    c.Finished = sql::Choice::No;
    c.Photo = sql::Choice::Yes;
    c.Keyword = "會議";
    // The fragments appear in a fixed order: day range, time span, colour, finish flag, photo
    // flag, keyword, then the live-note condition. The keyword reaches the LIKE as the hexadecimal
    // digits of its stored bytes, eight digits for two characters, never as the text itself.
    EXPECT_EQ(sql::SelectSearch(c),
              "SELECT * FROM notes WHERE (Build_year-1911)*500+Build_month*40+Build_day >= 47121 "
              "AND (Build_year-1911)*500+Build_month*40+Build_day <= 47151 AND BeginTime >= "
              "'08:00' AND EndTime <= '18:30' AND Form_Color = '11337727' AND IsFinish_Flag = 0 "
              "AND Photo_Flag = 1 AND Content LIKE '%B77CC4B3%' AND  Delete_Flag = 0 ORDER BY "
              "Build_year DESC, Build_month DESC, Build_day DESC, BeginTime, EndTime");
    sql::SearchCriteria other;
    other.Color = sql::ColorChoice::Other;
    const std::string text = sql::SelectSearch(other);
    // ColorChoice::Other joins one <> condition per listed colour. Only the first two and the last
    // are pinned, the last followed directly by the live-note fragment.
    EXPECT_NE(text.find("Form_Color <> '11337727' AND Form_Color <> '12635902' AND "),
              std::string::npos);
    EXPECT_NE(text.find("Form_Color <> '6208256' AND  Delete_Flag = 0"), std::string::npos);
}

TEST(Statements, NewAndSavedNote) {
    NoteRecord note = MakeNote(2009, 7, 23, "a'b");
    note.Build_ID = 4;
    // The content "a'b" becomes '612762', the hex of the bytes 61, 27 and 62, so its apostrophe
    // never reaches the statement as a quote. Fields MakeNote leaves unset appear with the
    // record's own defaults, such as 5, 20 and '0'.
    EXPECT_EQ(sql::InsertNote(note),
              "INSERT INTO notes ( Build_year, Build_month, Build_day, Build_ID, BeginTime, "
              "EndTime, Alarm_Flag, AlarmRun_Flag, Alarm_LiLiSec, Alarm_Hertz, Alarm_Date, "
              "Alarm_Time, Note_Flag, NoteMin_Flag, Content, Form_Top, Form_Left, Form_Height, "
              "Form_Width, Form_Transparent, Form_Color, Form_TopShow, Delete_Flag, Photo_Flag, "
              "Photo_Name, ToolbarMin_Flag, Font_Color, IsFinish_Flag, Alarm_Type ) VALUES ( "
              "2009,7,23,4,'09:00','09:30',0,0,5,20,'2009/7/23','09:00',0,0,'612762',100,200,250,"
              "224,200,'11337727',1,0,0,'',0,'0',0,'0' )");
    note.Photo_Name = "o'neil.jpg";
    note.Photo_Flag = 1;
    // The key columns are not in the SET list but only in the WHERE, which also needs Delete_Flag
    // = 0, so a binned note is not changed. Photo_Name is quoted by doubling its apostrophe, not
    // hex-encoded.
    EXPECT_EQ(sql::UpdateNote(note),
              "UPDATE notes SET BeginTime='09:00', EndTime='09:30', Alarm_Flag=0, "
              "AlarmRun_Flag=0, Alarm_LiLiSec=5, Alarm_Hertz=20, Alarm_Date='2009/7/23', "
              "Alarm_Time='09:00', Note_Flag=0, NoteMin_Flag=0, Content='612762', Form_Top=100, "
              "Form_Left=200, Form_Height=250, Form_Width=224, Form_Transparent=200, "
              "Form_Color='11337727', Form_TopShow=1, Delete_Flag=0, Photo_Flag=1, "
              "Photo_Name='o''neil.jpg', ToolbarMin_Flag=0, Font_Color='0', IsFinish_Flag=0, "
              "Alarm_Type='0' WHERE Delete_Flag = 0 AND Build_year = 2009 AND Build_month = 7 AND "
              "Build_day = 23 AND Build_ID = 4");
    // Both builders check the text size and throw, rather than returning a statement.
    note.Content = std::string(kMaxTextBytes + 1, 'x');
    EXPECT_THROW(sql::InsertNote(note), NoteTextError);
    EXPECT_THROW(sql::UpdateNote(note), NoteTextError);
}

TEST(Statements, AlarmsAndState) {
    // Each Alarm_Date pair bounds text that starts with the date, plain or zero-padded, followed
    // by nothing or by a character that sorts below '!', such as a space. The third pair takes
    // text that starts with a space. DateValue then decides the match, and the time must not be
    // earlier than the given one.
    EXPECT_EQ(sql::SelectTodayAlarms("2009/7/23", "09:05"),
              "SELECT Build_year, Build_month, Build_day, Build_ID, Alarm_LiLiSec, Alarm_Hertz, "
              "Alarm_Time, Alarm_Type FROM notes WHERE Delete_Flag = 0 AND AlarmRun_Flag = 1 AND "
              "( ( Alarm_Date >= '2009/7/23' AND Alarm_Date < '2009/7/23!' ) OR ( Alarm_Date >= "
              "'2009/07/23' AND Alarm_Date < '2009/07/23!' ) OR ( Alarm_Date >= ' ' AND "
              "Alarm_Date < '!' ) ) AND DateValue(Alarm_Date) = DateValue('2009/7/23') AND "
              "TimeValue(Alarm_Time) >= TimeValue('09:05') ORDER BY BeginTime, EndTime");
    // The arguments are the previous date and time, then the current ones. When the dates differ,
    // the first branch takes the rest of 2009/7/20 after 22:10, the whole days between, and
    // 2009/7/23 before 08:05. The same-day branch can match nothing with these values, since no
    // time is both after 22:10 and before 08:05.
    EXPECT_EQ(sql::OverdueCondition("2009/7/20", "22:10", "2009/7/23", "08:05"),
              "( ( DateValue('2009/7/20') <> DateValue('2009/7/23') AND ( ( DateValue(Alarm_Date) "
              "= DateValue('2009/7/20') AND TimeValue(Alarm_Time) > TimeValue('22:10') AND "
              "TimeValue(Alarm_Time) <= TimeValue('23:59') ) OR ( DateValue(Alarm_Date) > "
              "DateValue('2009/7/20') AND DateValue(Alarm_Date) < DateValue('2009/7/23') ) OR ( "
              "DateValue(Alarm_Date) = DateValue('2009/7/23') AND TimeValue(Alarm_Time) >= "
              "TimeValue('00:00') AND TimeValue(Alarm_Time) < TimeValue('08:05') ) ) ) OR ( "
              "DateValue(Alarm_Date) = DateValue('2009/7/23') AND TimeValue(Alarm_Time) > "
              "TimeValue('22:10') AND TimeValue(Alarm_Time) < TimeValue('08:05') ) )");
    EXPECT_EQ(sql::UpdatePreviousStart("2009/7/23", "08:05"),
              "UPDATE system SET Today = '2009/7/23', EnterTime = '08:05' WHERE ID = 1");
    // This resets Note_Flag to 0, but UpdateDefaults leaves Note_Flag out of its SET, so that call
    // keeps whatever the row held.
    EXPECT_EQ(sql::RestoreFactoryDefaults(),
              "UPDATE defaults SET Alarm_LiLiSec=5, Alarm_Hertz=20, Note_Flag=0, "
              "Form_Transparent=200, Form_Color='0x00ACFFFF', Form_TopShow=1, Font_Color='0', "
              "ToolbarMin_Flag=0, Alarm_Type='0' WHERE ID = 1");
    // A default-built DefaultSettings gives the factory values. Only Alarm_Type is changed, and
    // its apostrophe is doubled in the output.
    sql::DefaultSettings s;
    s.Alarm_Type = "1ring'.wav";
    EXPECT_EQ(sql::UpdateDefaults(s),
              "UPDATE defaults SET Alarm_LiLiSec=5, Alarm_Hertz=20, Form_Transparent=200, "
              "Form_Color='0x00ACFFFF', Form_TopShow=1, Font_Color='0', ToolbarMin_Flag=0, "
              "Alarm_Type='1ring''.wav' WHERE ID = 1");
}

TEST(Statements, Memos) {
    using sql::MemoKind;
    // Each kind has its own table and column prefix. Year uses only the year, and Others has no
    // WHERE at all. Memo text is hex-encoded, so "A" is stored as '41'.
    EXPECT_EQ(sql::SelectMemo(MemoKind::Year, 2009, 0),
              "SELECT Y_Memo FROM YearMemo WHERE Y_Year = 2009");
    EXPECT_EQ(sql::CountMemo(MemoKind::Month, 2009, 7),
              "SELECT COUNT(*) AS Result FROM MonthMemo WHERE M_Year = 2009 AND M_Month = 7");
    EXPECT_EQ(sql::InsertMemo(MemoKind::Week, 2009, 30, "A"),
              "INSERT INTO WeekMemo ( W_Year, W_Week, W_Memo ) VALUES ( 2009, 30, '41' )");
    EXPECT_EQ(sql::UpdateMemo(MemoKind::Year, 2009, 0, "A"),
              "UPDATE YearMemo SET Y_Memo = '41' WHERE Y_Year = 2009");
    EXPECT_EQ(sql::InsertMemo(MemoKind::Others, 0, 0, "A"),
              "INSERT INTO OthersMemo ( O_Memo ) VALUES ( '41' )");
    EXPECT_EQ(sql::UpdateMemo(MemoKind::Others, 0, 0, "A"), "UPDATE OthersMemo SET O_Memo = '41'");
    EXPECT_EQ(sql::CountMemo(MemoKind::Others, 0, 0), "SELECT COUNT(*) AS Result FROM OthersMemo");
}

// Thirty-two fields indexed by position: 3 to 6 are the key, 17 the content already in hex, 18
// Form_Top, 23 the colour, 27 Photo_Name. Index 0 ("17") appears in none of the statements below.
NoteFields SampleFields() {
    return {"17",    "",   "0",   "2009", "7",   "23",        "3",     "09:00",
            "09:30", "1",  "1",   "5",    "20",  "2009/7/23", "09:00", "0",
            "0",     "41", "100", "200",  "250", "224",       "200",   "11337727",
            "1",     "0",  "0",   "",     "0",   "0",         "0",     "0"};
}

TEST(Statements, ImportAndPaste) {
    const NoteFields f = SampleFields();
    // The count and the update both need a live row with the same key. The insert writes
    // ForkMyAppKey and its count from fields 1 and 2, and the content '41' is copied as given, not
    // encoded again.
    EXPECT_EQ(sql::CountImportedNote(f),
              "SELECT COUNT(*) AS Result FROM notes WHERE Delete_Flag = 0 AND Build_year = 2009 "
              "AND Build_month = 7 AND Build_day = 23 AND Build_ID = 3");
    EXPECT_EQ(sql::UpdateImportedNote(f),
              "UPDATE notes SET ForkMyAppKey = '', ForkMyAppKey_Count = 0, BeginTime='09:00', "
              "EndTime='09:30', Alarm_Flag=1, AlarmRun_Flag=1, Alarm_LiLiSec=5, Alarm_Hertz=20, "
              "Alarm_Date='2009/7/23', Alarm_Time='09:00', Note_Flag=0, NoteMin_Flag=0, "
              "Content='41', Form_Top=100, Form_Left=200, Form_Height=250, Form_Width=224, "
              "Form_Transparent=200, Form_Color='11337727', Form_TopShow=1, Delete_Flag=0, "
              "Photo_Flag=0, Photo_Name='', ToolbarMin_Flag=0, Font_Color='0', IsFinish_Flag=0, "
              "Alarm_Type='0' WHERE Delete_Flag = 0 AND Build_year = 2009 AND Build_month = 7 AND "
              "Build_day = 23 AND Build_ID = 3");
    EXPECT_EQ(sql::InsertImportedNote(f),
              "INSERT INTO notes ( ForkMyAppKey, ForkMyAppKey_Count, Build_year, Build_month, "
              "Build_day, Build_ID, BeginTime, EndTime, Alarm_Flag, AlarmRun_Flag, Alarm_LiLiSec, "
              "Alarm_Hertz, Alarm_Date, Alarm_Time, Note_Flag, NoteMin_Flag, Content, Form_Top, "
              "Form_Left, Form_Height, Form_Width, Form_Transparent, Form_Color, Form_TopShow, "
              "Delete_Flag, Photo_Flag, Photo_Name, ToolbarMin_Flag, Font_Color, IsFinish_Flag, "
              "Alarm_Type ) VALUES ( '', 0, 2009, 7, 23, 3, '09:00', '09:30', 1, 1, 5, 20, "
              "'2009/7/23', '09:00', 0, 0, '41', 100, 200, 250, 224, 200, '11337727', 1, 0, 0, "
              "'', 0, '0', 0, '0' )");
    // The paste takes the new key 2010/1/2 number 5 but keeps Alarm_Date '2009/7/23' from the
    // fields. The tail's spacing (" 0,'0',0 ,'0' )") is pinned as it stands.
    const std::string paste = sql::InsertPastedNote(f, 2010, 1, 2, 5);
    EXPECT_NE(paste.find(") VALUES ( '', 0, 2010, 1, 2, 5, '09:00', '09:30', 1, 1, 5, 20, "
                         "'2009/7/23', '09:00', 0, 0, '41', 100, 200, 250, 224, 200, '11337727', "
                         "1, 0, 0, '', 0,'0',0 ,'0' )"),
              std::string::npos)
        << paste;
}

TEST(Statements, NoValueChangesTheShape) {
    NoteFields f = SampleFields();
    // A text field stays one literal whatever it holds, because its apostrophe is doubled.
    f[27] = "x', 0, 0); DELETE FROM notes; --";
    EXPECT_NE(sql::InsertImportedNote(f).find("'x'', 0, 0); DELETE FROM notes; --'"),
              std::string::npos);
    f = SampleFields();
    // A numeric field that is not an integer makes all three builders throw LiteralError instead
    // of writing it into the statement.
    f[18] = "100; DELETE FROM notes";
    EXPECT_THROW(sql::InsertImportedNote(f), platform::db::LiteralError);
    EXPECT_THROW(sql::UpdateImportedNote(f), platform::db::LiteralError);
    EXPECT_THROW(sql::InsertPastedNote(f, 2010, 1, 2, 5), platform::db::LiteralError);
    f = SampleFields();
    // The key fields are numeric too, so even the count refuses "2009 OR 1=1".
    f[kFieldYear] = "2009 OR 1=1";
    EXPECT_THROW(sql::CountImportedNote(f), platform::db::LiteralError);
    // The start date and time are quoted text, so a trailing apostrophe becomes ''' inside the
    // literal.
    EXPECT_EQ(sql::UpdatePreviousStart("2009/7/23'", "x"),
              "UPDATE system SET Today = '2009/7/23''', EnterTime = 'x' WHERE ID = 1");
}

}  // namespace
}  // namespace notestore
