/*
 * Moves a whole note from one day to another through an in-memory record. CopyNote reads the
 * note's row and builds the record with MakeClipboardRecord, then keeps it as hex text. CutNote
 * does the same and then moves the note into the bin. PasteNote reads the record back strictly
 * with ParseClipboardRecord and inserts it under a new Build_ID. It then copies the photo and
 * music files and, after a cut, deletes the old note if it is still in the bin. The two time
 * helpers decide whether a pasted note can simply be appended to a page listing a day.
 */
#include "planner/notestore/NoteClipboard.h"

#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "planner/notestore/HexText.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteFiles.h"
#include "planner/notestore/Statements.h"
#include "platform/db/Database.h"
#include "platform/db/DateTimeValue.h"
#include "platform/db/FileOps.h"
#include "platform/db/Literal.h"
#include "platform/text/Big5.h"

namespace notestore {

namespace {

namespace db = platform::db;
namespace fs = std::filesystem;

// Indexes into NoteFields that are used only in this file.
constexpr int kFieldPhotoFlag = 26;
constexpr int kFieldFinished = 30;
// The field at this index skips the int range check during parsing.
constexpr int kFieldForkCount = 2;

// Ends the query object's result when the scope ends, however it ends.
struct ResultCloser {
    db::Database& database;
    ~ResultCloser() { database.CloseQuery(); }
};

// Because it is marked [[noreturn]], each parse check can use it as an exit.
[[noreturn]] void Damaged() {
    throw ClipboardError(kMsgClipboardDamaged);
}

// The music file of an alarm kind "1<name>"; empty for other kinds.
std::string_view MusicName(std::string_view alarmType) {
    // Example: "1ring.wav" gives "ring.wav", while "0" or an empty kind gives an empty name.
    return !alarmType.empty() && alarmType[0] == '1' ? alarmType.substr(1) : std::string_view{};
}

// Copies a stored file of one note's folder into another's, replacing a
// file there; a name that is not plain, a missing source or a failed copy
// is ignored (the note then shows its photo as lost).
void CopyNoteFile(std::string_view programFolder, const NoteKey& from, const NoteKey& to,
                  std::string_view name) {
    const auto source = NoteFilePath(programFolder, from, name);
    const auto target = NoteFilePath(programFolder, to, name);
    // If either path is not produced for the name, no file is touched.
    if (!source || !target) return;
    std::error_code ignored;
    // Creates the target folder first, because copy_file does not create directories.
    fs::create_directories(db::PathFromUtf8(NoteFolder(programFolder, to)), ignored);
    fs::copy_file(db::PathFromUtf8(*source), db::PathFromUtf8(*target),
                  fs::copy_options::overwrite_existing, ignored);
}

void DeleteNoteFile(std::string_view programFolder, const NoteKey& key, std::string_view name) {
    const auto path = NoteFilePath(programFolder, key, name);
    if (!path) return;
    std::error_code ignored;
    fs::remove(db::PathFromUtf8(*path), ignored);
}

// std::stoi throws if a key field is not a number or lies outside int.
NoteKey KeyOf(const NoteFields& f) {
    return {std::stoi(f[kFieldYear]), std::stoi(f[kFieldMonth]), std::stoi(f[kFieldDay]),
            std::stoi(f[kFieldBuildId])};
}

bool InBin(db::Database& database, const NoteKey& key) {
    const ResultCloser closer{database};
    database.RunQuery(sql::SelectBinNote(key));
    // A row found by SelectBinNote means the note is still in the bin.
    return !database.Eof();
}

}  // namespace

std::string MakeClipboardRecord(const NoteFields& fields) {
    // The record starts with the field count, so the reader can check it before anything else.
    std::string text = std::to_string(kNoteFieldCount);
    for (const std::string& value : fields) {
        // A separator inside a value would split that value when the record is read back.
        if (value.find(kClipboardSeparator) != std::string::npos)
            throw ClipboardError(kMsgClipboardUnfit);
        text += kClipboardSeparator;
        text += value;
    }
    text += kClipboardSeparator;
    platform::text::Big5Text record = platform::text::ToBig5(text);
    // An incomplete conversion would lose characters, so the record could not be read back whole.
    if (!record.Complete()) throw ClipboardError(kMsgClipboardUnfit);
    // The limit applies to Big5 bytes, not to UTF-8 length.
    if (record.Bytes.size() > kMaxClipboardRecordBytes) throw ClipboardError(kMsgClipboardTooLarge);
    return std::move(record.Bytes);
}

NoteFields ParseClipboardRecord(std::string_view record) {
    // An oversized record is rejected before any conversion work is done.
    if (record.size() > kMaxClipboardRecordBytes) Damaged();
    const std::string text = platform::text::FromBig5(record);
    std::vector<std::string_view> parts;
    std::string_view rest = text;
    // Whatever follows the last separator stays in rest, which must be empty for the record to be
    // valid.
    for (;;) {
        const size_t at = rest.find(kClipboardSeparator);
        if (at == std::string_view::npos) break;
        parts.push_back(rest.substr(0, at));
        rest.remove_prefix(at + kClipboardSeparator.size());
    }
    // The count, 32 values, and nothing after the final separator.
    int64_t count = 0;
    // A well-formed record of 32 values splits into 33 parts (the count plus each value) and
    // leaves an empty rest.
    if (parts.empty() || !db::ParseInteger(parts[0], count) || count != kNoteFieldCount ||
        parts.size() != kNoteFieldCount + 1 || !rest.empty())
        Damaged();

    NoteFields fields;
    for (int i = 0; i < kNoteFieldCount; ++i) {
        fields[i] = std::string(parts[i + 1]);
        // A NUL byte inside any value marks the record as damaged.
        if (fields[i].find('\0') != std::string::npos) Damaged();
        // Text fields are only split, not parsed as numbers.
        if (IsTextField(i)) continue;
        int64_t number = 0;
        if (!db::ParseInteger(fields[i], number)) Damaged();
        if (i != kFieldForkCount &&
            (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()))
            Damaged();
    }
    const NoteKey key = KeyOf(fields);
    // Id must be between 1 and kMaxBuildId, and the date must be a real calendar day.
    if (key.Id < 1 || key.Id > kMaxBuildId || !IsNoteDay(key.Year, key.Month, key.Day)) Damaged();
    const std::string& content = fields[kFieldContent];
    // The content limit is two hex digits for each of kMaxTextBytes bytes.
    if (!IsHexText(content) || content.size() > 2 * kMaxTextBytes) Damaged();
    if (!NoteFileNamesArePlain(fields[kFieldPhotoName], fields[kFieldAlarmType])) Damaged();
    return fields;
}

bool PastedNoteGoesLast(std::string_view begin, std::string_view end, std::string_view lastBegin,
                        std::string_view lastEnd) {
    const auto b = db::TimeValue(begin), e = db::TimeValue(end);
    const auto lb = db::TimeValue(lastBegin), le = db::TimeValue(lastEnd);
    if (!b || !e || !lb || !le) return false;
    // Example: begin 8:5 and end 9:0 against a last note of 08:05–09:00 gives equal begins and an
    // equal end, so the note goes last.
    return *b > *lb || (*b == *lb && *e >= *le);
}

std::pair<std::string, std::string> LastMonthItemTimes(const std::vector<std::string>& itemTimes) {
    if (itemTimes.empty()) return {"0:0", "0:0"};
    const std::string& last = itemTimes.back();
    const size_t dash = last.find('-');
    // A time text without a dash is treated entirely as the begin, and the end is empty.
    if (dash == std::string::npos) return {last, ""};
    return {last.substr(0, dash), last.substr(dash + 1)};
}

bool NoteClipboard::CopyNote(db::Database& database, const NoteKey& key) {
    NoteFields fields;
    {
        const ResultCloser closer{database};
        database.RunQuery(sql::SelectExportNote(key));
        if (database.Eof()) return false;
        fields = ReadNoteFields(database);
    }
    // The state changes only after the record has been built, so a throw here leaves the clipboard
    // as it was.
    m_hex = HexOfBytes(MakeClipboardRecord(fields));
    m_state = ClipboardState::Copied;
    return true;
}

bool NoteClipboard::CutNote(db::Database& database, const NoteKey& key) {
    // Read while the note is live; the clipboard changes only once it is.
    NoteClipboard held;
    // Uses a separate clipboard so that a failed or throwing copy leaves this one untouched.
    if (!held.CopyNote(database, key)) return false;
    // If moving the note to the bin throws, m_hex and m_state have not yet changed.
    database.RunCommand(sql::MoveToBin(key));
    m_hex = std::move(held.m_hex);
    m_state = ClipboardState::Cut;
    return true;
}

std::optional<PastedNote> NoteClipboard::PasteNote(db::Database& database,
                                                   std::string_view programFolder, int year,
                                                   int month, int day) {
    if (m_state == ClipboardState::Empty) return std::nullopt;
    PastedNote pasted;
    // The record is parsed before anything is written, so a damaged record causes no database
    // change.
    pasted.Fields = ParseClipboardRecord(BytesOfHex(m_hex));
    NoteFields& f = pasted.Fields;
    pasted.OldKey = KeyOf(f);
    // The new number is taken before the insert; the insert is given f while it still holds the
    // old key.
    const int id = NewBuildId(database, year, month, day);
    database.RunCommand(sql::InsertPastedNote(f, year, month, day, id));
    pasted.NewKey = {year, month, day, id};
    // Rewrites f so the returned fields describe the row that was just inserted.
    f[kFieldYear] = std::to_string(year);
    f[kFieldMonth] = std::to_string(month);
    f[kFieldDay] = std::to_string(day);
    f[kFieldBuildId] = std::to_string(id);
    f[kFieldFinished] = std::to_string(0);

    // These views point into f, and those two fields are not changed afterwards, so the views stay
    // valid.
    const std::string_view photo = f[kFieldPhotoName];
    const std::string_view music = MusicName(f[kFieldAlarmType]);
    // The photo is copied only when its flag is "1"; the music file is copied whenever the alarm
    // kind names one.
    if (f[kFieldPhotoFlag] == "1" && !photo.empty())
        CopyNoteFile(programFolder, pasted.OldKey, pasted.NewKey, photo);
    if (!music.empty()) CopyNoteFile(programFolder, pasted.OldKey, pasted.NewKey, music);

    if (m_state == ClipboardState::Cut) {
        // The cut note leaves the bin for good, unless the user restored it
        // meanwhile: then it is a live note again and keeps its files.
        if (InBin(database, pasted.OldKey)) {
            // Unlike the copy step, deletion ignores the photo flag and removes any named photo.
            if (!photo.empty()) DeleteNoteFile(programFolder, pasted.OldKey, photo);
            if (!music.empty()) DeleteNoteFile(programFolder, pasted.OldKey, music);
            database.RunCommand(sql::DeleteForever(pasted.OldKey));
        }
        // The clipboard empties after pasting a cut even when the note had been restored; a copy
        // keeps its state for further pastes.
        m_state = ClipboardState::Empty;
    }
    return pasted;
}

}  // namespace notestore
