#pragma once
// One row of table notes as the program holds it between reading and
// writing. Field names are the column names. Content is the plain text
// (UTF-8, lines separated by CR LF); the store encodes it on writing.
#include <array>
#include <cstdint>
#include <string>

#include "planner/notestore/NoteKey.h"

namespace platform::db {
class Database;
}

namespace notestore {

struct NoteRecord {
    int64_t ID = 0;  // assigned by the database; never written
    std::string ForkMyAppKey;
    int64_t ForkMyAppKey_Count = 0;
    int Build_year = 0;
    int Build_month = 0;
    int Build_day = 0;
    int Build_ID = 0;
    std::string BeginTime = "00:00";
    std::string EndTime = "00:00";
    int Alarm_Flag = 0;
    int AlarmRun_Flag = 0;
    int Alarm_LiLiSec = 5;
    int Alarm_Hertz = 20;
    std::string Alarm_Date;
    std::string Alarm_Time = "00:00";
    int Note_Flag = 0;
    int NoteMin_Flag = 0;
    std::string Content;
    int Form_Top = 0;
    int Form_Left = 0;
    int Form_Height = 0;
    int Form_Width = 0;
    int Form_Transparent = 255;
    std::string Form_Color = "0x00ACFFFF";
    int Form_TopShow = 0;
    int Delete_Flag = 0;
    int Photo_Flag = 0;
    std::string Photo_Name;
    int ToolbarMin_Flag = 0;
    std::string Font_Color = "0";
    int IsFinish_Flag = 0;
    std::string Alarm_Type = "0";

    NoteKey Key() const { return {Build_year, Build_month, Build_day, Build_ID}; }
};

// The current row of `db` (a "SELECT *" of notes) as a record; Content is
// decoded. Raises DbError for a missing field or a non-numeric number.
NoteRecord ReadNoteRecord(const platform::db::Database& db);

// The 32 fields of a note in column order, each as the text the database
// holds (numbers in decimal, Content as its stored hexadecimal text): the
// form of the transfer file and of the note clipboard.
inline constexpr int kNoteFieldCount = 32;
using NoteFields = std::array<std::string, kNoteFieldCount>;

// Column names in field order (0 = ID ... 31 = Alarm_Type).
extern const std::array<const char*, kNoteFieldCount> kNoteColumns;

// Field indexes that hold text (the rest are numbers).
bool IsTextField(int index);

// Field indexes of the key.
inline constexpr int kFieldYear = 3, kFieldMonth = 4, kFieldDay = 5, kFieldBuildId = 6;
inline constexpr int kFieldContent = 17;
inline constexpr int kFieldPhotoName = 27, kFieldAlarmType = 31;

// The current row of `db` (the export statement's 32 columns) as fields.
NoteFields ReadNoteFields(const platform::db::Database& db);

}  // namespace notestore
