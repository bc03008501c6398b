/*
 * Maps a row of table notes to and from the program's forms. kNoteColumns fixes the 32 field
 * indexes that NoteFields, IsTextField and the kField constants all share. ReadNoteRecord reads a
 * "SELECT *" row by column name into typed members and decodes Content. ReadNoteFields keeps every
 * column as its stored text, with Content still hexadecimal. Both read the database's current row
 * and do not move it.
 */
#include "planner/notestore/NoteRecord.h"

#include <algorithm>

#include "planner/notestore/HexText.h"
#include "platform/db/Database.h"

namespace notestore {

// The order here defines every field index used elsewhere. Inserting or reordering a name shifts
// IsTextField, the kField constants and the index-based statements in Statements.cpp, such as
// InsertPastedNote and UpdateImportedNote.
const std::array<const char*, kNoteFieldCount> kNoteColumns = {"ID",
                                                               "ForkMyAppKey",
                                                               "ForkMyAppKey_Count",
                                                               "Build_year",
                                                               "Build_month",
                                                               "Build_day",
                                                               "Build_ID",
                                                               "BeginTime",
                                                               "EndTime",
                                                               "Alarm_Flag",
                                                               "AlarmRun_Flag",
                                                               "Alarm_LiLiSec",
                                                               "Alarm_Hertz",
                                                               "Alarm_Date",
                                                               "Alarm_Time",
                                                               "Note_Flag",
                                                               "NoteMin_Flag",
                                                               "Content",
                                                               "Form_Top",
                                                               "Form_Left",
                                                               "Form_Height",
                                                               "Form_Width",
                                                               "Form_Transparent",
                                                               "Form_Color",
                                                               "Form_TopShow",
                                                               "Delete_Flag",
                                                               "Photo_Flag",
                                                               "Photo_Name",
                                                               "ToolbarMin_Flag",
                                                               "Font_Color",
                                                               "IsFinish_Flag",
                                                               "Alarm_Type"};

// The indexes are the text columns of kNoteColumns: ForkMyAppKey, BeginTime, EndTime, Alarm_Date,
// Alarm_Time, Content, Form_Color, Photo_Name, Font_Color and Alarm_Type. Any index not listed,
// including one outside 0..31, counts as a number.
bool IsTextField(int index) {
    static constexpr int kText[] = {1, 7, 8, 13, 14, 17, 23, 27, 29, 31};
    return std::find(std::begin(kText), std::end(kText), index) != std::end(kText);
}

// Reads by name, so the statement's column order does not matter, but every named column must be
// present.
NoteRecord ReadNoteRecord(const platform::db::Database& db) {
    const auto text = [&](const char* name) { return db.FieldByName(name).AsString(); };
    const auto number = [&](const char* name) {
        return static_cast<int>(db.FieldByName(name).AsInteger());
    };
    NoteRecord r;
    // ID and ForkMyAppKey_Count keep the full 64-bit value. Every other number goes through
    // `number` and is narrowed to int.
    r.ID = db.FieldByName("ID").AsInteger();
    r.ForkMyAppKey = text("ForkMyAppKey");
    r.ForkMyAppKey_Count = db.FieldByName("ForkMyAppKey_Count").AsInteger();
    r.Build_year = number("Build_year");
    r.Build_month = number("Build_month");
    r.Build_day = number("Build_day");
    r.Build_ID = number("Build_ID");
    r.BeginTime = text("BeginTime");
    r.EndTime = text("EndTime");
    r.Alarm_Flag = number("Alarm_Flag");
    r.AlarmRun_Flag = number("AlarmRun_Flag");
    r.Alarm_LiLiSec = number("Alarm_LiLiSec");
    r.Alarm_Hertz = number("Alarm_Hertz");
    r.Alarm_Date = text("Alarm_Date");
    r.Alarm_Time = text("Alarm_Time");
    r.Note_Flag = number("Note_Flag");
    r.NoteMin_Flag = number("NoteMin_Flag");
    // Only Content is converted. All other text columns are copied as stored.
    r.Content = DecodeHexText(text("Content"));
    r.Form_Top = number("Form_Top");
    r.Form_Left = number("Form_Left");
    r.Form_Height = number("Form_Height");
    r.Form_Width = number("Form_Width");
    r.Form_Transparent = number("Form_Transparent");
    r.Form_Color = text("Form_Color");
    r.Form_TopShow = number("Form_TopShow");
    r.Delete_Flag = number("Delete_Flag");
    r.Photo_Flag = number("Photo_Flag");
    r.Photo_Name = text("Photo_Name");
    r.ToolbarMin_Flag = number("ToolbarMin_Flag");
    r.Font_Color = text("Font_Color");
    r.IsFinish_Flag = number("IsFinish_Flag");
    r.Alarm_Type = text("Alarm_Type");
    return r;
}

// Each column, numeric ones too, is taken with AsString. The result can be written back through
// FieldLiteral without loss of form.
NoteFields ReadNoteFields(const platform::db::Database& db) {
    NoteFields fields;
    for (int i = 0; i < kNoteFieldCount; ++i)
        fields[i] = db.FieldByName(kNoteColumns[i]).AsString();
    return fields;
}

}  // namespace notestore
