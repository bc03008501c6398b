// The note window's look: background and text colours, transparency, the
// size presets and keep-on-top of the style menu.
#include <windows.h>

#include <commdlg.h>

#include "planner/notes/NoteWindows.h"
#include "planner/notes/TTForm_Note.h"
#include "platform/ui/Application.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SpeedButton.h"

namespace planner {

namespace ui = platform::ui;

namespace {

notes::Extent ScreenExtent() {
    const ui::Size screen = ui::ScreenSize();
    return {screen.width, screen.height};
}

}  // namespace

// Marks the note changed, then paints the window, its panels, the editor and both time pickers in
// the new background. The pickers pair it with the current text colour. The three save-question
// buttons take colours that SaveQuestionColours derives from the background.
void TTForm_Note::ApplyFormColor(ui::TColor colour) {
    MarkModified();
    m_formColor = colour;
    SetColor(colour);
    for (ui::Panel* panel :
         {m_base, m_title, m_photoPanel, m_notePanel, m_noteMargin, m_closePanel})
        panel->SetColor(colour);
    m_editor->SetColor(colour);
    m_beginTime->SetCalendarColor(colour, m_fontColor);
    m_endTime->SetCalendarColor(colour, m_fontColor);
    const notes::QuestionColours colours = notes::SaveQuestionColours(colour);
    m_saveExit->SetFontColor(colours.yes);
    m_cancelExit->SetFontColor(colours.no);
    m_returnWork->SetFontColor(colours.back);
    Invalidate();
}

// The pickers pair the new text colour with the current background, so each colour setter keeps
// the other one intact. The close panel's font is copied with only its colour replaced.
void TTForm_Note::ApplyFontColor(ui::TColor colour) {
    MarkModified();
    m_fontColor = colour;
    m_editor->SetFontColor(colour);
    m_titleLabel->SetFontColor(colour);
    m_timeSplit->SetFontColor(colour);
    for (ui::SpeedButton* button : {m_pin, m_strip, m_close}) button->SetFontColor(colour);
    m_closePanel->SetFont(m_closePanel->GetFont().WithColor(colour));
    m_beginTime->SetCalendarColor(m_formColor, colour);
    m_endTime->SetCalendarColor(m_formColor, colour);
}

void TTForm_Note::SetTransparency(uint8_t alpha, int item) {
    MarkModified();
    m_state.AlphaValue = alpha;
    // 255 switches layered drawing off; the other steps switch it on.
    SetAlphaBlend(alpha);
    // Item indexes 0 to 3 match menu items TPopupMenu_SetTransparent1 to 4. Exactly the chosen one
    // is checked, and an index outside 0..3 leaves all four unchecked.
    for (int i = 0; i < 4; ++i)
        m_styleMenu->FindItem("TPopupMenu_SetTransparent" + std::to_string(i + 1))->Checked =
            i == item;
}

// Gives the index of the first checked transparency item, or -1 when none is checked.
int TTForm_Note::CheckedTransparencyItem() const {
    for (int i = 0; i < 4; ++i)
        if (m_styleMenu->FindItem("TPopupMenu_SetTransparent" + std::to_string(i + 1))->Checked)
            return i;
    return -1;
}

void TTForm_Note::ChooseOtherColour(bool background) {
    // The dialog must not hide behind the note.
    SetStayOnTop(false);
    const auto colour = PickColour(background ? m_formColor : m_fontColor);
    // Keep-on-top is restored whether or not a colour was picked. A cancelled dialog changes
    // nothing and does not mark the note modified.
    SetStayOnTop(m_state.StaysOnTop());
    if (!colour) return;
    if (background)
        ApplyFormColor(*colour);
    else
        ApplyFontColor(*colour);
}

std::optional<ui::TColor> TTForm_Note::SystemColourDialog(ui::TColor initial) {
    // Static, so the dialog's custom colours persist between calls and are shared by every note in
    // the process.
    static COLORREF customColours[16] = {};
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = Handle();
    dialog.rgbResult = ui::ColorToRGB(initial);
    dialog.lpCustColors = customColours;
    dialog.Flags = CC_FULLOPEN | CC_RGBINIT;
    // A cancelled or failed dialog yields no colour.
    if (!ChooseColorW(&dialog)) return std::nullopt;
    // Keeps only the low 24 bits, the red, green and blue of the COLORREF.
    return static_cast<ui::TColor>(dialog.rgbResult & 0xFFFFFF);
}

void TTForm_Note::FullScreen() {
    // Either saved restore dimension being nonzero means the note is already full screen, so a
    // second call cannot overwrite the saved bounds.
    if (m_state.MaxRestoreWidth != 0 || m_state.MaxRestoreHeight != 0) return;
    MarkModified();
    const ui::Rect bounds = Bounds();
    m_state.MaxRestoreTop = bounds.top;
    m_state.MaxRestoreLeft = bounds.left;
    m_state.MaxRestoreWidth = bounds.width;
    m_state.MaxRestoreHeight = bounds.height;
    const notes::Box box = notes::FullScreenBox(ScreenExtent());
    SetBounds({box.left, box.top, box.width, box.height});
    LayoutTitle();
}

void TTForm_Note::RestoreFullScreen() {
    // Both saved dimensions must be nonzero. Zeroing them afterwards lets FullScreen run again.
    if (m_state.MaxRestoreWidth == 0 || m_state.MaxRestoreHeight == 0) return;
    MarkModified();
    SetBounds({m_state.MaxRestoreLeft, m_state.MaxRestoreTop, m_state.MaxRestoreWidth,
               m_state.MaxRestoreHeight});
    LayoutTitle();
    m_state.MaxRestoreWidth = 0;
    m_state.MaxRestoreHeight = 0;
}

void TTForm_Note::FourByThree() {
    const ui::Size size = ClientSize();
    // The helper gives no extent when nothing fits the screen. The note is then neither resized
    // nor marked modified.
    const auto extent = notes::FourByThree({size.width, size.height}, ScreenExtent());
    if (!extent) return;
    MarkModified();
    SetNoteSize(extent->width, extent->height);
}

void TTForm_Note::ThreeByFour() {
    const ui::Size size = ClientSize();
    const auto extent = notes::ThreeByFour({size.width, size.height}, ScreenExtent());
    if (!extent) return;
    MarkModified();
    SetNoteSize(extent->width, extent->height);
}

void TTForm_Note::ToggleKeepOnTop() {
    m_state.ToggleKeepOnTop();
    // The menu check follows the user's KeepOnTop choice, while the window itself follows
    // StaysOnTop.
    m_styleMenu->FindItem("TPopupMenu_TopShow")->Checked = m_state.KeepOnTop;
    // Sticky notes stay on top whatever the mark says.
    SetStayOnTop(m_state.StaysOnTop());
}

}  // namespace planner
