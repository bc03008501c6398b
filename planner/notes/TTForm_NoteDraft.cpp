// The note window's side of the drafts kept when the session ends:
// MakeDraft, OpenDraft and DropDraft.
#include <utility>

#include "planner/notes/NoteDrafts.h"
#include "planner/notes/TTForm_Note.h"

namespace planner {

notes::NoteDraft TTForm_Note::MakeDraft() {
    const platform::ui::Size client = ClientSize();
    m_state.RememberExpandedSize({client.width, client.height});
    notes::NoteDraft draft;
    draft.Note = RecordToWrite(m_state.AlarmType);
    draft.IsNewNote = m_state.IsNewNote;
    draft.TimeChanged = m_state.TimeChanged;
    draft.AlarmType = m_state.AlarmType;
    draft.SoundName = m_state.SoundName;
    draft.SoundSource = m_state.SoundSource;
    draft.PhotoSource = m_state.PhotoSource;
    return draft;
}

void TTForm_Note::OpenDraft(const notes::NoteDraft& draft, std::string path) {
    // The draft holds the row as a save would have written it.
    OpenStored(draft.Note);
    m_state.IsNewNote = draft.IsNewNote;
    m_state.TimeChanged = draft.TimeChanged;
    m_state.AlarmType = draft.AlarmType;
    m_state.SoundName = draft.SoundName;
    m_state.SoundSource = draft.SoundSource;
    m_state.PhotoSource = draft.PhotoSource;
    MarkModified();
    m_draftPath = std::move(path);
}

void TTForm_Note::DropDraft() {
    if (m_draftPath.empty()) return;
    // A draft that cannot be removed now comes back at the next start,
    // which loses nothing.
    notes::RemoveNoteDraft(m_draftPath);
    m_draftPath.clear();
}

}  // namespace planner
