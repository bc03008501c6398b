-- The note database: the one source of its tables, indexes and first rows.
-- The build makes the template database "mirtal.obenso" from this file, and
-- the program checks every database it opens against the same tables.
-- Numbers are INTEGER, texts TEXT (SQLite texts have no length limit; a
-- note's Content holds up to 239,998 hexadecimal digits).

CREATE TABLE notes (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ForkMyAppKey TEXT NOT NULL DEFAULT '',
    ForkMyAppKey_Count INTEGER NOT NULL DEFAULT 0,
    Build_year INTEGER NOT NULL,
    Build_month INTEGER NOT NULL,
    Build_day INTEGER NOT NULL,
    Build_ID INTEGER NOT NULL,
    BeginTime TEXT NOT NULL DEFAULT '00:00',
    EndTime TEXT NOT NULL DEFAULT '00:00',
    Alarm_Flag INTEGER NOT NULL DEFAULT 0,
    AlarmRun_Flag INTEGER NOT NULL DEFAULT 0,
    Alarm_LiLiSec INTEGER NOT NULL DEFAULT 5,
    Alarm_Hertz INTEGER NOT NULL DEFAULT 20,
    Alarm_Date TEXT NOT NULL DEFAULT '2000/1/1',
    Alarm_Time TEXT NOT NULL DEFAULT '00:00',
    Note_Flag INTEGER NOT NULL DEFAULT 0,
    NoteMin_Flag INTEGER NOT NULL DEFAULT 0,
    Content TEXT NOT NULL DEFAULT '',
    Form_Top INTEGER NOT NULL DEFAULT 0,
    Form_Left INTEGER NOT NULL DEFAULT 0,
    Form_Height INTEGER NOT NULL DEFAULT 0,
    Form_Width INTEGER NOT NULL DEFAULT 0,
    Form_Transparent INTEGER NOT NULL DEFAULT 255,
    Form_Color TEXT NOT NULL DEFAULT '0x00ACFFFF',
    Form_TopShow INTEGER NOT NULL DEFAULT 0,
    Delete_Flag INTEGER NOT NULL DEFAULT 0,
    Photo_Flag INTEGER NOT NULL DEFAULT 0,
    Photo_Name TEXT NOT NULL DEFAULT '',
    ToolbarMin_Flag INTEGER NOT NULL DEFAULT 0,
    Font_Color TEXT NOT NULL DEFAULT '0',
    IsFinish_Flag INTEGER NOT NULL DEFAULT 0,
    Alarm_Type TEXT NOT NULL DEFAULT '0'
);

-- A day's notes, one note and a day's highest Build_ID.
CREATE INDEX notes_day ON notes (Build_year, Build_month, Build_day, Build_ID);
-- Date ranges, written with the day-number expression of the statements.
CREATE INDEX notes_day_number ON notes ((Build_year-1911)*500+Build_month*40+Build_day);
-- The alarms of a day.
CREATE INDEX notes_alarm_date ON notes (Alarm_Date);

CREATE TABLE defaults (
    ID INTEGER PRIMARY KEY,
    Alarm_LiLiSec INTEGER NOT NULL DEFAULT 5,
    Alarm_Hertz INTEGER NOT NULL DEFAULT 20,
    Note_Flag INTEGER NOT NULL DEFAULT 0,
    Form_Transparent INTEGER NOT NULL DEFAULT 200,
    Form_Color TEXT NOT NULL DEFAULT '0x00ACFFFF',
    Form_TopShow INTEGER NOT NULL DEFAULT 1,
    Font_Color TEXT NOT NULL DEFAULT '0',
    ToolbarMin_Flag INTEGER NOT NULL DEFAULT 0,
    Alarm_Type TEXT NOT NULL DEFAULT '0'
);

CREATE TABLE system (
    ID INTEGER PRIMARY KEY,
    Today TEXT NOT NULL DEFAULT '2000/1/1',
    EnterTime TEXT NOT NULL DEFAULT '00:00',
    ShowMinNoteList INTEGER NOT NULL DEFAULT 0,
    ShowRecentNoteList INTEGER NOT NULL DEFAULT 0,
    ShowRecentNoteListDay INTEGER NOT NULL DEFAULT 7
);

CREATE TABLE YearMemo (
    Y_Year INTEGER NOT NULL,
    Y_Memo TEXT NOT NULL DEFAULT ''
);
CREATE INDEX YearMemo_key ON YearMemo (Y_Year);

CREATE TABLE MonthMemo (
    M_Year INTEGER NOT NULL,
    M_Month INTEGER NOT NULL,
    M_Memo TEXT NOT NULL DEFAULT ''
);
CREATE INDEX MonthMemo_key ON MonthMemo (M_Year, M_Month);

CREATE TABLE WeekMemo (
    W_Year INTEGER NOT NULL,
    W_Week INTEGER NOT NULL,
    W_Memo TEXT NOT NULL DEFAULT ''
);
CREATE INDEX WeekMemo_key ON WeekMemo (W_Year, W_Week);

CREATE TABLE OthersMemo (
    O_Memo TEXT NOT NULL DEFAULT ''
);

-- The factory settings of a new note (the restore-defaults command writes
-- the same values back) and the program state row.
INSERT INTO defaults (ID, Alarm_LiLiSec, Alarm_Hertz, Note_Flag, Form_Transparent, Form_Color,
                      Form_TopShow, Font_Color, ToolbarMin_Flag, Alarm_Type)
    VALUES (1, 5, 20, 0, 200, '0x00ACFFFF', 1, '0', 0, '0');
INSERT INTO system (ID, Today, EnterTime, ShowMinNoteList, ShowRecentNoteList,
                    ShowRecentNoteListDay)
    VALUES (1, '2000/1/1', '00:00', 0, 0, 7);
