/*
 * Holds a note window's form and pending-save state, and moves it between the expanded window, the
 * long strip and the short sticky note. Each pin or unpin transition checks the current Form, and
 * usually QuestionShowing, before it changes anything. It then updates Form, ResumeForm, PinFlag
 * and the remembered sizes, and returns the client size the window should take, or nothing when
 * the transition does not apply. ExpandedWidth and ExpandedHeight are the size the window returns
 * to, while HeightBeforeStrip is the height a strip opens back to. MarkModified and Saved move
 * NoteState between modified and saved.
 */
#include "planner/notes/NoteWindowState.h"

#include <algorithm>

namespace planner::notes {

bool NoteWindowState::StripMode() const {
    return Form == NoteForm::LongStrip ||
           (Form == NoteForm::ShortSticky && ResumeForm == NoteForm::LongStrip);
}

int NoteWindowState::FlashRounds() const {
    switch (Form) {
        case NoteForm::ShortSticky:
            return 6;
        case NoteForm::LongStrip:
            return 1;
        case NoteForm::Expanded:
            // The expanded window leaves the switch and gets 0, so it never flashes.
            break;
    }
    return 0;
}

void NoteWindowState::MarkModified() {
    // NoteState 0 (loading or closing) and an open save question both block the change; a state of
    // 1 or 2 becomes 2.
    if (NoteState != 0 && !QuestionShowing) NoteState = 2;
}

Extent NoteWindowState::OpenStored(Extent stored, int noteMinFlag, int toolbarMinFlag) {
    // A size below the smallest the window allows (a row from elsewhere)
    // opens at the smallest.
    const Extent size{std::max(stored.width, kMinimumWidth),
                      std::max(stored.height, kMinimumHeight)};
    // The clamped size is the size the window returns to from any form, and also the strip's
    // restore height, so a row opened as a strip unstrips to its stored height.
    ExpandedWidth = size.width;
    ExpandedHeight = size.height;
    HeightBeforeStrip = size.height;
    ToolBarShown = false;
    // A short sticky note opens back to the window even when the row also
    // says strip: the strip under it is not stored.
    ResumeForm = NoteForm::Expanded;
    if (noteMinFlag == 1) {
        Form = NoteForm::ShortSticky;
        return kShortStickySize;
    }
    if (toolbarMinFlag == 1) {
        Form = NoteForm::LongStrip;
        // The strip keeps the stored width and takes only its fixed height: stored 300 × 200 opens
        // at 300 × kStripHeight, and Unstrip later restores height 200.
        return {size.width, kStripHeight};
    }
    Form = NoteForm::Expanded;
    return size;
}

void NoteWindowState::RememberExpandedSize(Extent client) {
    if (Form == NoteForm::ShortSticky) return;
    // In a strip the client height is only the strip's height, so the height before stripping is
    // kept instead; the width is taken in either form.
    ExpandedHeight = Form == NoteForm::LongStrip ? HeightBeforeStrip : client.height;
    ExpandedWidth = client.width;
}

std::optional<Extent> NoteWindowState::PinShortSticky(Extent client) {
    if (Form == NoteForm::ShortSticky || QuestionShowing) return std::nullopt;
    // Runs before Form changes, so the size is taken from the window or strip being pinned; from a
    // strip, ResumeForm becomes LongStrip so that Resume leads back to it.
    RememberExpandedSize(client);
    ResumeForm = Form;
    Form = NoteForm::ShortSticky;
    ScheduleEditing = false;
    ToolBarShown = false;
    PinFlag = 1;
    return kShortStickySize;
}

std::optional<Extent> NoteWindowState::PinLongStrip(Extent client) {
    if (Form != NoteForm::Expanded || QuestionShowing) return std::nullopt;
    // Both heights take the current client height: HeightBeforeStrip is what Unstrip restores, and
    // ExpandedHeight is what Resume and CancelSticky return to.
    HeightBeforeStrip = client.height;
    ExpandedHeight = client.height;
    ExpandedWidth = client.width;
    Form = NoteForm::LongStrip;
    ScheduleEditing = false;
    ToolBarShown = false;
    PinFlag = 1;
    return Extent{client.width, kStripHeight};
}

std::optional<Extent> NoteWindowState::Unstrip(Extent client) {
    if (Form != NoteForm::LongStrip) return std::nullopt;
    Form = NoteForm::Expanded;
    PinFlag = 0;
    // StickyCancelled stays true until Saved clears it, marking that a pin was undone since the
    // last save.
    StickyCancelled = true;
    MarkModified();
    return Extent{client.width, HeightBeforeStrip};
}

std::optional<Extent> NoteWindowState::Resume() {
    if (Form != NoteForm::ShortSticky) return std::nullopt;
    MarkModified();
    Form = ResumeForm;
    ResumeForm = NoteForm::Expanded;
    // Going back to a strip keeps the pin: PinFlag stays 1, StickyCancelled is untouched, and the
    // width is the remembered expanded width.
    if (Form == NoteForm::LongStrip) return Extent{ExpandedWidth, kStripHeight};
    PinFlag = 0;
    StickyCancelled = true;
    return Extent{ExpandedWidth, ExpandedHeight};
}

std::optional<Extent> NoteWindowState::CancelSticky() {
    if (Form == NoteForm::Expanded || QuestionShowing) return std::nullopt;
    Form = NoteForm::Expanded;
    ResumeForm = NoteForm::Expanded;
    // HeightBeforeStrip follows ExpandedHeight so the two agree once the window is expanded again;
    // unlike Unstrip and Resume, this path neither marks the note modified nor sets
    // StickyCancelled.
    HeightBeforeStrip = ExpandedHeight;
    PinFlag = 0;
    return Extent{ExpandedWidth, ExpandedHeight};
}

bool NoteWindowState::ToggleToolBar() {
    // The button is disabled in a strip and while the question shows.
    if (Form != NoteForm::Expanded || QuestionShowing) return ToolBarShown;
    ToolBarShown = !ToolBarShown;
    // Only showing the tool bar counts as a change; hiding it leaves NoteState as it is.
    if (ToolBarShown) MarkModified();
    return ToolBarShown;
}

void NoteWindowState::ToggleKeepOnTop() {
    MarkModified();
    KeepOnTop = !KeepOnTop;
}

void NoteWindowState::EnterScheduleEditing() {
    ToolBarShown = false;
    ScheduleEditing = true;
}

bool NoteWindowState::ConfirmSchedule() {
    // Returns the old value so the caller knows whether there was a schedule edit to commit; the
    // pickers are hidden either way.
    const bool wasEditing = ScheduleEditing;
    ScheduleEditing = false;
    return wasEditing;
}

bool NoteWindowState::AskSave() {
    // A second request while the question shows changes nothing; showing it hides the tool bar and
    // the pickers.
    if (QuestionShowing) return false;
    QuestionShowing = true;
    ToolBarShown = false;
    ScheduleEditing = false;
    return true;
}

void NoteWindowState::DismissQuestion() {
    QuestionShowing = false;
    // CloseMarked is cleared too, so dismissing the question forgets that the close came from the
    // close button.
    CloseMarked = false;
}

void NoteWindowState::Saved(const notestore::NoteKey& stored) {
    if (IsNewNote) {
        // Only now, with the row stored, does the window take its key.
        NoteBuildID = stored.Id;
        NoteKey = notestore::MakeNoteKey(stored);
        IsNewNote = false;
    }
    // A save of any note, new or stored, clears the pending time, alarm and unpin changes and sets
    // NoteState to saved.
    TimeChanged = false;
    AlarmChanged = false;
    StickyCancelled = false;
    NoteState = 1;
}

}  // namespace planner::notes
