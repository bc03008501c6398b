#pragma once
// The note windows' drafts at the end of a session and at the next start
// (the format and the folder: NoteDrafts.h).
#include <cstddef>
#include <string>

namespace planner {

class NoteWindows;

// Writes a draft of every open note window with changes, leaving the
// windows and the notes' rows as they are; a window reopened from a draft
// rewrites that file. The number of drafts written.
size_t WriteNoteDrafts(NoteWindows& windows);

// Reopens the drafts of the program folder as modified note windows. Each
// file stays until its window is saved or closed (TTForm_Note::DropDraft),
// so a crash before that reopens it again. A draft whose note is no longer live (gone
// or in the recycle bin) opens as a new note of that day. Damaged drafts
// are set aside; a draft that cannot be opened now (its note's window is
// open already, the database cannot be read, no window slot is free) stays
// for the next start. The number of windows reopened.
size_t ReopenNoteDrafts(NoteWindows& windows);

// "已復原 N 則尚未儲存的記事。"
std::string RecoveredDraftsMessage(size_t count);

}  // namespace planner
