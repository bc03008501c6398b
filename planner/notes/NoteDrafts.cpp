/*
 * Writes and reads one text file per unsaved note window. EncodeNoteDraft writes a header line,
 * then one "name=value" line per field with the value escaped, driven by tables of member
 * pointers, then an "End" line. DecodeNoteDraft accepts only that exact shape, with every known
 * field present once and no unknown field. WriteNoteDraft takes the first free numbered file name
 * for a note's key, and RewriteNoteDraft overwrites a known path. ReadNoteDrafts decodes each
 * draft file of the folder in path order and moves aside any it cannot decode.
 */
#include "planner/notes/NoteDrafts.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "planner/notestore/NoteFiles.h"
#include "planner/notestore/NoteKey.h"
#include "platform/db/DurableFile.h"
#include "platform/db/FileOps.h"

namespace planner::notes {

namespace fs = std::filesystem;
using notestore::NoteRecord;

namespace {

constexpr std::string_view kKeyField = "Key";
constexpr std::string_view kEndLine = "End";

// The fields of a draft besides its key, in the order they are written.
struct NumberField {
    const char* name;
    int NoteRecord::*member;
};
struct TextField {
    const char* name;
    std::string NoteRecord::*member;
};
struct FlagField {
    const char* name;
    bool NoteDraft::*member;
};
struct StateTextField {
    const char* name;
    std::string NoteDraft::*member;
};

// These four tables drive both directions. Encoding writes fields in table order, while decoding
// looks each name up in a map, so line order in a file does not matter. Any field added to a table
// becomes required in every draft read.
constexpr NumberField kNumbers[] = {
    {"Alarm_Flag", &NoteRecord::Alarm_Flag},
    {"AlarmRun_Flag", &NoteRecord::AlarmRun_Flag},
    {"Alarm_LiLiSec", &NoteRecord::Alarm_LiLiSec},
    {"Alarm_Hertz", &NoteRecord::Alarm_Hertz},
    {"Note_Flag", &NoteRecord::Note_Flag},
    {"NoteMin_Flag", &NoteRecord::NoteMin_Flag},
    {"Form_Top", &NoteRecord::Form_Top},
    {"Form_Left", &NoteRecord::Form_Left},
    {"Form_Height", &NoteRecord::Form_Height},
    {"Form_Width", &NoteRecord::Form_Width},
    {"Form_Transparent", &NoteRecord::Form_Transparent},
    {"Form_TopShow", &NoteRecord::Form_TopShow},
    {"Photo_Flag", &NoteRecord::Photo_Flag},
    {"ToolbarMin_Flag", &NoteRecord::ToolbarMin_Flag},
};
constexpr TextField kTexts[] = {
    {"BeginTime", &NoteRecord::BeginTime},   {"EndTime", &NoteRecord::EndTime},
    {"Alarm_Date", &NoteRecord::Alarm_Date}, {"Alarm_Time", &NoteRecord::Alarm_Time},
    {"Form_Color", &NoteRecord::Form_Color}, {"Font_Color", &NoteRecord::Font_Color},
    {"Photo_Name", &NoteRecord::Photo_Name}, {"Alarm_Type", &NoteRecord::Alarm_Type},
    {"Content", &NoteRecord::Content},
};
constexpr FlagField kFlags[] = {
    {"IsNewNote", &NoteDraft::IsNewNote},
    {"TimeChanged", &NoteDraft::TimeChanged},
};
constexpr StateTextField kStateTexts[] = {
    {"AlarmType", &NoteDraft::AlarmType},
    {"SoundName", &NoteDraft::SoundName},
    {"SoundSource", &NoteDraft::SoundSource},
    {"PhotoSource", &NoteDraft::PhotoSource},
};

// A value on one line: backslash, line feed and carriage return escaped.
std::string Escape(std::string_view text) {
    // Each value must fit on one line. A real line feed becomes the two characters \n, and a
    // literal backslash becomes two backslashes, so Unescape can tell the two apart.
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash at the very end has nothing to escape and fails the draft.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                // Any other escaped character, such as "\t", is refused rather than kept.
                return std::nullopt;
        }
    }
    return out;
}

// Well-formed UTF-8: no overlong form, no surrogate, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        char32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text fails.
        if (text.size() - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // Three- and four-byte forms must hold more than fewer bytes could. E0 80 80 decodes to 0
        // and fails, and ED A0 80 decodes to 0xD800, a surrogate.
        if ((length == 3 && point < 0x800) || (length == 4 && point < 0x10000) ||
            (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // A leading minus is accepted, so a negative Form_Left or Form_Top reads back. "+5" and " 5"
    // stop from_chars at once and are refused.
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// The key as MakeNoteKey writes it; unlike a stored note's, Build_ID may be
// 0 (a note never stored).
std::optional<notestore::NoteKey> ParseDraftKey(std::string_view text) {
    // A key ending "_0" is parsed with that last character made '1', and its id is then set back
    // to 0. Any other key goes to ParseNoteKey unchanged.
    if (!text.ends_with("_0")) return notestore::ParseNoteKey(text);
    std::string stored(text);
    stored.back() = '1';
    auto key = notestore::ParseNoteKey(stored);
    if (key) key->Id = 0;
    return key;
}

}  // namespace

std::string DraftsFolder(std::string_view programFolder) {
    return notestore::JoinPath(notestore::ProfileFolder(programFolder), "drafts");
}

std::string EncodeNoteDraft(const NoteDraft& draft) {
    // The header comes first; DecodeNoteDraft compares the first line with it exactly.
    std::string out(kDraftHeader);
    out += '\n';
    const auto line = [&out](std::string_view name, std::string_view value) {
        out += name;
        out += '=';
        out += Escape(value);
        out += '\n';
    };
    const NoteRecord& note = draft.Note;
    // The key line is written first, as MakeNoteKey text; decoding checks that it round-trips.
    line(kKeyField, notestore::MakeNoteKey(note.Key()));
    // Flags are written as "1" or "0", the only values decoding accepts.
    for (const auto& field : kFlags) line(field.name, draft.*field.member ? "1" : "0");
    for (const auto& field : kNumbers) line(field.name, std::to_string(note.*field.member));
    for (const auto& field : kStateTexts) line(field.name, draft.*field.member);
    for (const auto& field : kTexts) line(field.name, note.*field.member);
    out += kEndLine;
    out += '\n';
    return out;
}

std::optional<NoteDraft> DecodeNoteDraft(std::string_view bytes) {
    if (bytes.size() > kMaxDraftFileBytes) return std::nullopt;
    // Header, fields, end line; nothing after the end line's line feed.
    std::map<std::string, std::string, std::less<>> values;
    size_t at = 0;
    bool header = true, ended = false;
    while (at < bytes.size()) {
        const size_t feed = bytes.find('\n', at);
        // A last line without its line feed fails. So does any line after "End", because `ended`
        // is checked as soon as another line begins.
        if (feed == std::string_view::npos || ended) return std::nullopt;
        const std::string_view line = bytes.substr(at, feed - at);
        at = feed + 1;
        if (header) {
            if (line != kDraftHeader) return std::nullopt;
            header = false;
        } else if (line == kEndLine) {
            ended = true;
        } else {
            const size_t equals = line.find('=');
            if (equals == std::string_view::npos) return std::nullopt;
            auto value = Unescape(line.substr(equals + 1));
            if (!value || !IsUtf8(*value)) return std::nullopt;
            // emplace keeps the first value and reports false for a repeated name.
            if (!values.emplace(std::string(line.substr(0, equals)), std::move(*value)).second)
                return std::nullopt;  // a field given twice
        }
    }
    if (!ended) return std::nullopt;

    // take erases what it returns, so when reading is done the map holds only names that no table
    // claimed.
    const auto take = [&values](std::string_view name) -> std::optional<std::string> {
        const auto found = values.find(name);
        if (found == values.end()) return std::nullopt;
        std::string value = std::move(found->second);
        values.erase(found);
        return value;
    };
    NoteDraft draft;
    NoteRecord& note = draft.Note;
    const auto keyText = take(kKeyField);
    const auto key = keyText ? ParseDraftKey(*keyText) : std::nullopt;
    // The key text must be exactly what MakeNoteKey writes for the parsed key; any other spelling
    // of the same key is refused.
    if (!key || notestore::MakeNoteKey(*key) != *keyText) return std::nullopt;
    note.Build_year = key->Year;
    note.Build_month = key->Month;
    note.Build_day = key->Day;
    note.Build_ID = key->Id;
    for (const auto& field : kFlags) {
        const auto value = take(field.name);
        if (!value || (*value != "0" && *value != "1")) return std::nullopt;
        draft.*field.member = *value == "1";
    }
    for (const auto& field : kNumbers) {
        const auto value = take(field.name);
        const auto number = value ? ParseInt(*value) : std::nullopt;
        if (!number) return std::nullopt;
        note.*field.member = *number;
    }
    for (const auto& field : kStateTexts) {
        auto value = take(field.name);
        if (!value) return std::nullopt;
        draft.*field.member = std::move(*value);
    }
    for (const auto& field : kTexts) {
        auto value = take(field.name);
        if (!value) return std::nullopt;
        note.*field.member = std::move(*value);
    }
    // No unknown field, and a note never stored is a new one.
    if (!values.empty() || (note.Build_ID == 0 && !draft.IsNewNote)) return std::nullopt;
    return draft;
}

std::optional<std::string> WriteNoteDraft(std::string_view folder, const NoteDraft& draft) {
    std::error_code error;
    // The error is left for the write below, which then fails and returns nothing.
    fs::create_directories(platform::db::PathFromUtf8(folder), error);
    const std::string stem = notestore::MakeNoteKey(draft.Note.Key()) + "-";
    const std::string bytes = EncodeNoteDraft(draft);
    // One file per window: new notes of one day share their key.
    for (int number = 1; number <= 10000; ++number) {
        const std::string path =
            notestore::JoinPath(folder, stem + std::to_string(number) + std::string(kDraftSuffix));
        if (fs::exists(platform::db::PathFromUtf8(path), error) || error) continue;
        if (!platform::db::WriteFileDurably(path, bytes)) return std::nullopt;
        return path;
    }
    // All 10,000 names were taken or could not be checked, so no draft is written.
    return std::nullopt;
}

namespace {

std::optional<std::string> ReadSmallFile(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    // The size is checked before reading, so an oversized file is never loaded; DecodeNoteDraft
    // checks the length again.
    if (error || size > kMaxDraftFileBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> SetAside(const std::string& path) {
    for (int number = 1; number <= 10000; ++number) {
        // The first try uses path plus the suffix alone; later tries append 2, 3 and so on.
        const std::string aside = path + std::string(kSetAsideSuffix) +
                                  (number == 1 ? std::string() : std::to_string(number));
        if (platform::db::MoveIfAbsent(path, aside)) return aside;
        // The move failed even though the file is still there and the name is free, so trying
        // further names would not help.
        if (platform::db::FileExists(path) && !platform::db::FileExists(aside)) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

FoundDrafts ReadNoteDrafts(std::string_view folder) {
    FoundDrafts found;
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(platform::db::PathFromUtf8(folder), error), end;
         !error && it != end; it.increment(error)) {
        std::error_code kind;
        if (it->is_regular_file(kind) &&
            platform::db::Utf8FromPath(it->path().filename()).ends_with(kDraftSuffix))
            files.push_back(it->path());
    }
    // Sorting fixes the order: files are taken by path compared as text, so "-10" comes before
    // "-2".
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string path = platform::db::Utf8FromPath(file);
        const auto bytes = ReadSmallFile(file);
        auto draft = bytes ? DecodeNoteDraft(*bytes) : std::nullopt;
        if (draft) {
            found.Drafts.push_back({path, std::move(*draft)});
        } else if (auto aside = SetAside(path)) {
            found.SetAside.push_back(std::move(*aside));
        }
    }
    return found;
}

bool RewriteNoteDraft(std::string_view path, const NoteDraft& draft) {
    // Overwrites the file at `path` in full with the encoding of `draft`, for a window whose draft
    // path is already known.
    return platform::db::WriteFileDurably(path, EncodeNoteDraft(draft));
}

bool RemoveNoteDraft(std::string_view path) {
    return platform::db::RemoveFile(path);
}

}  // namespace planner::notes
