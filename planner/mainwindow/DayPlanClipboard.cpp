/*
 * Builds the day page's clipboard and mail controls and routes their clicks to the shared
 * clipboard commands. The edit button pops TPopupMenu_EditNote at its right edge, and the strip
 * popup gains cut, copy, paste and mail items bound to the same handlers. Cut and copy act on the
 * page's selected strip, and paste acts on the day the calendar shows. A successful cut or copy
 * enables the paste items of both menus together. Each time the strip popup opens, NoteListPopup
 * works out which items are live from the selection, the clipboard state and the popup's Tag.
 */
#include "planner/mainwindow/DayPlanClipboard.h"

#include <windows.h>

#include "planner/mainwindow/C_MyNoteView.h"
#include "planner/mainwindow/DayPlanPage.h"
#include "planner/mainwindow/NoteClipboardCommands.h"
#include "planner/notestore/NoteKey.h"
#include "platform/ui/Form.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"

namespace planner::mainwindow {

namespace ui = platform::ui;

namespace {

// Same row and size as the page's alarm buttons (28 x 24 at y 12), so the four buttons line up.
constexpr int kButtonTop = 12;
constexpr ui::Size kButtonSize{28, 24};
constexpr char kEditHint[] = "剪下,複製,貼上 記事";
constexpr char kMailHint[] = "轉寄這筆記事(支援Outlook Express)";
constexpr char kCut[] = "剪下這筆記事";
constexpr char kCopy[] = "複製這筆記事";
constexpr char kPaste[] = "貼上暫存記事";
constexpr char kMail[] = "轉寄這筆記事";

// Indices into a pasted note's Fields that hold its begin and end times, compared with the last
// strip's times when placing it.
constexpr int kFieldBeginTime = 7, kFieldEndTime = 8;

// The strip popup's items that act on the strip it was opened on; those of
// the recycle bin's commands join them when the page has them.
constexpr const char* kStripItems[] = {"TPopupMenu_NoteListFinish", "TPopupMenu_NoteListCut",
                                       "TPopupMenu_NoteListCopy", "TPopupMenu_NoteListDel",
                                       "TPopupMenu_NoteListMail"};

// Two small pictures drawn in code: scissors over a page, an envelope.
ui::Picture EditGlyph() {
    // The fuchsia background is the transparent colour; the drawing itself is a framed white page
    // with three dark blue lines.
    return ui::PaintPicture({16, 16}, ui::clFuchsia, [](ui::Canvas& canvas) {
        canvas.FillRect({3, 1, 10, 14}, ui::clWhite);
        canvas.FrameRect({3, 1, 10, 14}, ui::RGBColor(96, 96, 96));
        canvas.FillRect({5, 4, 6, 1}, ui::RGBColor(0, 64, 128));
        canvas.FillRect({5, 7, 6, 1}, ui::RGBColor(0, 64, 128));
        canvas.FillRect({5, 10, 4, 1}, ui::RGBColor(0, 64, 128));
    });
}

ui::Picture MailGlyph() {
    return ui::PaintPicture({16, 16}, ui::clFuchsia, [](ui::Canvas& canvas) {
        canvas.FillRect({1, 3, 14, 10}, ui::RGBColor(255, 250, 220));
        canvas.FrameRect({1, 3, 14, 10}, ui::RGBColor(128, 96, 0));
        // The flap is two diagonals, one pixel per step: for i from 0 to 6 the left one runs from
        // (1, 4) to (7, 10) and the right one from (14, 4) to (8, 10).
        for (int i = 0; i < 7; ++i) {
            canvas.FillRect({1 + i, 4 + i, 1, 1}, ui::RGBColor(128, 96, 0));
            canvas.FillRect({14 - i, 4 + i, 1, 1}, ui::RGBColor(128, 96, 0));
        }
    });
}

}  // namespace

DayPlanClipboard::DayPlanClipboard(ui::Form& form, DayPlanPage& page,
                                   NoteClipboardCommands& commands)
    : m_form(form), m_page(page), m_commands(commands) {
    // The buttons go on the calendar's parent panel, so their bounds are in that panel's pixels.
    ui::Control* panel = page.Calendar().Parent();
    ui::SpeedButton& edit = form.Add<ui::SpeedButton>(
        panel, "TSpeedButton_EditNote",
        {kEditNoteButtonLeft, kButtonTop, kButtonSize.width, kButtonSize.height}, "");
    edit.SetFlat(false);
    edit.SetGlyph(EditGlyph());
    edit.SetHint(kEditHint);
    edit.SetCursor(ui::Cursor::HandPoint);
    ui::SpeedButton& mail = form.Add<ui::SpeedButton>(
        panel, "TSpeedButton_MailTo",
        {kMailToButtonLeft, kButtonTop, kButtonSize.width, kButtonSize.height}, "");
    mail.SetFlat(false);
    mail.SetGlyph(MailGlyph());
    mail.SetHint(kMailHint);
    mail.SetCursor(ui::Cursor::HandPoint);
    mail.OnClick = [this] { MailClick(); };

    // Kept so that SetDayPasteEnabled and EditMenu can reach the menu; the form owns it.
    ui::PopupMenu& editMenu = form.AddPopupMenu("TPopupMenu_EditNote");
    m_editMenu = &editMenu;
    editMenu.Add("TPopupMenu_Cut", kCut).OnClick = [this] { CutClick(); };
    editMenu.Add("TPopupMenu_Copy", kCopy).OnClick = [this] { CopyClick(); };
    ui::MenuItem& paste = editMenu.Add("TPopupMenu_Paste", kPaste);
    paste.OnClick = [this] { PasteClick(); };
    // Paste starts disabled until a cut or copy succeeds.
    paste.Enabled = false;
    edit.OnClick = [this, &edit, &editMenu] {
        // At the button's right edge, level with its top.
        const ui::Rect button = edit.BoundsInHost();
        // BoundsInHost is taken as form client coordinates, which ClientToScreen turns into the
        // screen point that Popup needs.
        POINT corner{button.left + button.width, button.top};
        ClientToScreen(m_form.Handle(), &corner);
        editMenu.Popup({corner.x, corner.y});
    };

    // The page creates this popup; only its items are added here, with paste disabled like the
    // edit menu's.
    ui::PopupMenu& strips = page.NoteListMenu();
    strips.Add("TPopupMenu_NoteListCut", kCut).OnClick = [this] { CutClick(); };
    strips.Add("TPopupMenu_NoteListCopy", kCopy).OnClick = [this] { CopyClick(); };
    ui::MenuItem& stripPaste = strips.Add("TPopupMenu_NoteListPaste", kPaste);
    stripPaste.OnClick = [this] { PasteClick(); };
    stripPaste.Enabled = false;
    strips.Add("TPopupMenu_NoteListMail", kMail).OnClick = [this] { MailClick(); };
    strips.OnPopup = [this] { NoteListPopup(); };
}

void DayPlanClipboard::SetDayPasteEnabled(bool enabled) {
    // Both paste items are kept in step, whichever menu the cut or copy came from.
    m_editMenu->FindItem("TPopupMenu_Paste")->Enabled = enabled;
    m_page.NoteListMenu().FindItem("TPopupMenu_NoteListPaste")->Enabled = enabled;
}

void DayPlanClipboard::CutClick() {
    C_MyNoteView* selected = m_page.SelectedNoteView();
    if (!selected) return;
    // The key is copied before anything else because RefreshDayPage clears and rebuilds the
    // strips, and the selected view goes with them.
    const std::string key = selected->NoteKey;
    if (!m_commands.Cut(key)) return;
    m_page.RefreshDayPage();
    SetDayPasteEnabled(true);
    // Other note lists are refreshed for the shown date only when that callback is set.
    if (m_commands.RefreshNoteLists) {
        const TCNCalendar& calendar = m_page.Calendar();
        m_commands.RefreshNoteLists(calendar.OutYear, calendar.OutMonth, calendar.OutDay);
    }
}

void DayPlanClipboard::CopyClick() {
    C_MyNoteView* selected = m_page.SelectedNoteView();
    if (!selected) return;
    // A copy leaves the page as it is; only paste becomes available.
    if (m_commands.Copy(selected->NoteKey)) SetDayPasteEnabled(true);
}

void DayPlanClipboard::PasteClick() {
    // With an empty clipboard nothing happens, and the paste items keep their state.
    if (m_commands.State() == notestore::ClipboardState::Empty) return;
    const TCNCalendar& calendar = m_page.Calendar();
    m_commands.Paste(calendar.OutYear, calendar.OutMonth, calendar.OutDay,
                     [this](const notestore::PastedNote& note) { PlacePastedStrip(m_page, note); });
    // The strip popup's paste is recomputed from the clipboard state each time it opens, so only
    // the edit menu's paste stays off until the next cut or copy.
    SetDayPasteEnabled(false);
}

void DayPlanClipboard::MailClick() {
    // Today's alarms are hidden first, even when no strip is selected or MailNote is unset and
    // nothing is mailed.
    if (m_commands.HideTodayAlarms) m_commands.HideTodayAlarms();
    C_MyNoteView* selected = m_page.SelectedNoteView();
    if (!selected || !MailNote) return;
    MailNote(selected->NoteKey);
}

void DayPlanClipboard::NoteListPopup() {
    ui::PopupMenu& menu = m_page.NoteListMenu();
    const bool holdsNote = m_commands.State() != notestore::ClipboardState::Empty;
    // Example: with no strip selected and a note held, any is true, so paste is enabled and the
    // strip items follow Tag. With no strip and an empty clipboard, every item is disabled.
    const bool any = m_page.SelectedNoteView() || holdsNote;
    for (const char* name : kStripItems)
        if (ui::MenuItem* item = menu.FindItem(name)) item->Enabled = any && menu.Tag != 0;
    if (ui::MenuItem* paste = menu.FindItem("TPopupMenu_NoteListPaste"))
        paste->Enabled = any && holdsNote;
    menu.Tag = 1;
}

void PlacePastedStrip(DayPlanPage& page, const notestore::PastedNote& note) {
    const notestore::NoteKey& key = note.NewKey;
    // A note pasted onto a day other than the one shown leaves the page untouched.
    if (!page.ShowsDate(key.Year, key.Month, key.Day)) return;
    // With no strips listed, both times come back as "0:0".
    const auto [lastBegin, lastEnd] = page.LastNoteTimes();
    if (notestore::PastedNoteGoesLast(note.Fields[kFieldBeginTime], note.Fields[kFieldEndTime],
                                      lastBegin, lastEnd))
        page.AppendNoteView(key.Year, key.Month, key.Id, key.Day);
    else
        page.LoadDayNotes(key.Year, key.Month, key.Day);
}

}  // namespace planner::mainwindow
