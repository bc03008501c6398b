#pragma once
// Drafts of unsaved notes. When the Windows session ends, every note window
// with changes is written as a draft: one file per window in the drafts
// folder of the profile folder, holding the note's key, its text and the
// state a reopened window needs, without touching the note's row. The next
// start reopens them (NoteDraftRecovery.h); a reopened draft stays until its
// window is saved or closed, so a crash before that loses nothing and the
// start after it reopens the draft again. A file that cannot be read as a
// draft is set aside under another name, kept for the user and never read
// again. Portable: the file format (docs/notes.md) and the folder are
// tested natively.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planner/notestore/NoteRecord.h"

namespace planner::notes {

struct NoteDraft {
    // The row as the window would write it, its key included (Build_ID 0:
    // a note never stored). Content is the editor's text.
    notestore::NoteRecord Note;
    bool IsNewNote = false;    // the next save inserts a row
    bool TimeChanged = false;  // begin or end time changed since the last save
    std::string AlarmType;     // the alarm type the next save writes; empty: keep
    std::string SoundName;     // the music file's name of a music alarm
    std::string SoundSource;   // a newly chosen music file not yet copied
    std::string PhotoSource;   // a newly chosen photo not yet copied
};

// The first line of a draft file: its format and version.
inline constexpr std::string_view kDraftHeader = "Dorvel note draft 1";
// A draft file's name ends with this; a set-aside one has kSetAsideSuffix
// after it (and a number when that name is taken).
inline constexpr std::string_view kDraftSuffix = ".draft";
inline constexpr std::string_view kSetAsideSuffix = ".bad";
// A draft file larger than this is damaged: far above any text a note can
// store, and it is never read whole.
inline constexpr size_t kMaxDraftFileBytes = 16u << 20;

// programFolder\profile\drafts
std::string DraftsFolder(std::string_view programFolder);

// The file's bytes (UTF-8, "\n" line ends) and back. Decoding is strict:
// any other header, a missing, repeated or unknown field, a number that is
// not a whole integer in range, a key that names no note, text that is not
// UTF-8, or a missing end line give nothing.
std::string EncodeNoteDraft(const NoteDraft& draft);
std::optional<NoteDraft> DecodeNoteDraft(std::string_view bytes);

// Writes the draft as a new file of `folder` (made when missing), named
// after the note's key ("2026_12_13_0-1.draft", the first number free), by
// a durable write. The path written, or nothing when it failed.
std::optional<std::string> WriteNoteDraft(std::string_view folder, const NoteDraft& draft);

struct StoredDraft {
    std::string Path;
    NoteDraft Draft;
};
struct FoundDrafts {
    std::vector<StoredDraft> Drafts;    // in file-name order
    std::vector<std::string> SetAside;  // the new paths of damaged drafts
};
// Every draft of `folder` (none when it does not exist). Each damaged draft
// is renamed "<name>.bad" (".bad2", … when taken) and listed in SetAside; a
// draft that cannot be renamed is left where it is and not listed.
FoundDrafts ReadNoteDrafts(std::string_view folder);

// Replaces the draft at `path` (one a window was reopened from) by a
// durable write; false when it failed and the file is as it was.
bool RewriteNoteDraft(std::string_view path, const NoteDraft& draft);

// Deletes a draft whose window was saved or closed; false when it is still
// there.
bool RemoveNoteDraft(std::string_view path);

}  // namespace planner::notes
