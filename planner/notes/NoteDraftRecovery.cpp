#include "planner/notes/NoteDraftRecovery.h"

#include "planner/notes/NoteDrafts.h"
#include "planner/notes/NoteWindows.h"
#include "planner/notes/TTForm_Note.h"
#include "planner/notestore/NoteFiles.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteQueries.h"
#include "platform/db/FileOps.h"

namespace planner {

namespace {

// A file of the note's own folder that a new note must copy on its first
// save, when it is there and nothing newer was chosen.
void CarryOver(const std::string& programFolder, const notestore::NoteKey& from,
               const std::string& name, std::string& source) {
    if (!source.empty() || name.empty()) return;
    const auto path = notestore::NoteFilePath(programFolder, from, name);
    if (path && platform::db::FileExists(*path)) source = *path;
}

// The draft of a note that is no longer live, as a new note of its day.
void AsNewNote(notes::NoteDraft& draft, const std::string& programFolder) {
    const notestore::NoteKey old = draft.Note.Key();
    if (draft.Note.Photo_Flag == 1)
        CarryOver(programFolder, old, draft.Note.Photo_Name, draft.PhotoSource);
    CarryOver(programFolder, old, draft.SoundName, draft.SoundSource);
    draft.Note.Build_ID = 0;
    draft.IsNewNote = true;
}

}  // namespace

size_t WriteNoteDrafts(NoteWindows& windows) {
    const std::string folder = notes::DraftsFolder(windows.ProgramFolder());
    size_t written = 0;
    windows.Table().ForEachOccupied([&](size_t, const OpenNoteSlot& slot) {
        if (!slot.Window || !slot.Window->Modified()) return;
        try {
            // A window reopened from a draft replaces its own file: one
            // draft per window, never an older one beside it.
            const std::string& kept = slot.Window->DraftPath();
            const notes::NoteDraft draft = slot.Window->MakeDraft();
            if (kept.empty() ? notes::WriteNoteDraft(folder, draft).has_value()
                             : notes::RewriteNoteDraft(kept, draft))
                ++written;
        } catch (...) {
            // The other windows still get their drafts.
        }
    });
    return written;
}

size_t ReopenNoteDrafts(NoteWindows& windows) {
    const notes::FoundDrafts found =
        notes::ReadNoteDrafts(notes::DraftsFolder(windows.ProgramFolder()));
    size_t reopened = 0;
    for (const notes::StoredDraft& stored : found.Drafts) {
        notes::NoteDraft draft = stored.Draft;
        TTForm_Note* window = nullptr;
        try {
            if (!draft.IsNewNote) {
                const notestore::NoteKey key = draft.Note.Key();
                if (!notestore::ReadLiveNote(windows.Db(), key))
                    AsNewNote(draft, windows.ProgramFolder());
                else if (windows.FindOpenNote(notestore::MakeNoteKey(key)))
                    continue;
            }
            window = windows.CreateNoteWindow(draft.Note.Build_year, draft.Note.Build_month,
                                              draft.Note.Build_day, draft.Note.Build_ID);
            if (!window) break;  // no free slot: the user has been told
            window->OpenDraft(draft, stored.Path);
        } catch (...) {
            // Kept for the next start; a window half opened goes (it does
            // not hold the draft yet).
            if (window) window->ReleaseAndClose();
            continue;
        }
        // The file stays until the window is saved or closed.
        ++reopened;
    }
    return reopened;
}

std::string RecoveredDraftsMessage(size_t count) {
    return "已復原 " + std::to_string(count) + " 則尚未儲存的記事。";
}

}  // namespace planner
