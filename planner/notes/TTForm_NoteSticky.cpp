// The note window on the desktop as a sticky note: the right-button menu
// TPopupMenu_NoteOver ("取消便利貼", "隱藏便利貼"), moving a short sticky
// note by its button, a moved sticky note stored at once, and the hint
// bubble while the pointer rests on one.
#include <windows.h>

#include "planner/notes/NoteWindows.h"
#include "planner/notes/StickyHint.h"
#include "planner/notes/TTForm_Note.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SpeedButton.h"

namespace planner {

namespace ui = platform::ui;
using notes::NoteForm;

namespace {

// The bubble's text colour.
constexpr ui::TColor kStickyHintColour = ui::RGBColor(148, 99, 7);

}  // namespace

void TTForm_Note::BuildStickyMenu() {
    m_noteOverMenu = &AddPopupMenu("TPopupMenu_NoteOver");
    m_noteOverMenu->Add("TMenuItem_CancelNote", "取消便利貼").OnClick = [this] {
        TMenuItem_CancelNoteClick();
    };
    m_noteOverMenu->Add("TMenuItem_HideNote", "隱藏便利貼").OnClick = [this] {
        TMenuItem_HideNoteClick();
    };

    // The strip's title and marks and the short sticky note's button: the
    // right button opens the menu, a resting pointer shows the hint.
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             m_title, m_titleLabel, m_timeSplit, m_isNote, m_resume}) {
        control->OnMouseDown = [this, control](const ui::MouseEvent& event) {
            if (event.button == ui::MouseButton::Right) {
                if (m_state.Form != NoteForm::Expanded) PopupNoteOverMenu();
            } else if (control == m_resume && event.button == ui::MouseButton::Left) {
                ResumeButtonDown(event);
            }
        };
        control->OnMouseMove = [this, control](const ui::MouseEvent& event) {
            if (control == m_resume && event.shift.left) {
                ResumeButtonMove(event);
                return;
            }
            if (!event.shift.left) ShowStickyHint();
        };
    }
    m_resume->OnMouseUp = [this](const ui::MouseEvent& event) {
        if (event.button == ui::MouseButton::Left && m_resumeMoved) SaveNote();
    };
    // Dragging by the title or background is a change; a sticky note is
    // stored where it was let go.
    OnMovedByDrag = [this] {
        MarkModified();
        if (m_state.Form != NoteForm::Expanded) SaveNote();
    };
}

void TTForm_Note::PopupNoteOverMenu() {
    const ui::Rect bounds = Bounds();
    m_noteOverMenu->Popup({bounds.left, bounds.top + m_resume->Bounds().Bottom()});
}

void TTForm_Note::TMenuItem_CancelNoteClick() {
    const auto size = m_state.CancelSticky();
    if (!size) return;
    // Out of sight while it takes its expanded size, then stored and closed
    // as "是" does; a failed save shows the window again.
    Hide();
    ResizeTo(*size);
    RenderForm();
    TSpeedButton_SaveExitClick();
    if (!m_released) {
        Show();
        m_editor->Focus();
    }
}

void TTForm_Note::TMenuItem_HideNoteClick() {
    // Stored and closed with its pin: it comes back with the pinned notes.
    if (m_state.Form == NoteForm::Expanded) return;
    TSpeedButton_SaveExitClick();
}

void TTForm_Note::TakeOffDesktop() {
    // The marked close button unpins the note as it is stored.
    m_state.CloseMarked = true;
    if (IsShortSticky())
        TMenuItem_CancelNoteClick();
    else
        TSpeedButton_SaveExitClick();
}

void TTForm_Note::HideFromDesktop() {
    if (IsShortSticky()) {
        TSpeedButton_SaveExitClick();
    } else if (Modified()) {
        AskSaveBeforeClose();
    } else {
        ReleaseAndClose();
    }
}

void TTForm_Note::ResumeButtonDown(const ui::MouseEvent& event) {
    m_resumeMoved = false;
    m_resumeDragStart = event.screen;
    m_resumeWindowStart = Bounds().TopLeft();
}

void TTForm_Note::ResumeButtonMove(const ui::MouseEvent& event) {
    const ui::Point place{m_resumeWindowStart.x + event.screen.x - m_resumeDragStart.x,
                          m_resumeWindowStart.y + event.screen.y - m_resumeDragStart.y};
    if (place == Bounds().TopLeft()) return;
    SetPosition(place);
    m_resumeMoved = true;
    MarkModified();
}

void TTForm_Note::ShowStickyHint() {
    if (m_state.Form == NoteForm::Expanded) return;
    const ui::Rect bounds = Bounds();
    m_windows.Host().ShowStickyHint(kStickyHintColour, notes::StickyHintText(m_editor->Text()),
                                    notes::kStickyHintCloseMs, bounds.top, bounds.Right());
}

}  // namespace planner
