#pragma once
// The day page's part in the note clipboard and mail-to: the buttons
// "剪下,複製,貼上 記事" (TSpeedButton_EditNote, which opens
// TPopupMenu_EditNote) and "轉寄" (TSpeedButton_MailTo) in the page's tool
// row, the items cut, copy, paste and mail of the strip popup
// TPopupMenu_NoteList, the enabling of that popup when it opens, and the
// placement of a pasted note among the strips.
#include <functional>
#include <string>

#include "planner/notestore/NoteClipboard.h"

namespace platform::ui {
class Form;
class PopupMenu;
}  // namespace platform::ui

namespace planner::mainwindow {

class DayPlanPage;
class NoteClipboardCommands;

// Where the buttons lie in TPanel_DayPlan (right of the alarm lists).
inline constexpr int kEditNoteButtonLeft = 936;
inline constexpr int kMailToButtonLeft = 968;

class DayPlanClipboard {
public:
    // Adds the buttons, the edit menu and the strip popup's items.
    DayPlanClipboard(platform::ui::Form& form, DayPlanPage& page, NoteClipboardCommands& commands);
    DayPlanClipboard(const DayPlanClipboard&) = delete;
    DayPlanClipboard& operator=(const DayPlanClipboard&) = delete;

    // The commands of the menus on the selected strip, and paste on the
    // day the calendar shows.
    void CutClick();
    void CopyClick();
    void PasteClick();
    void MailClick();
    // The strip popup opens: cut, copy, mail (and finish, delete, where the
    // page has them) are enabled while it refers to a strip, paste while the
    // clipboard holds a note; with no strip selected and an empty clipboard
    // all are disabled. Afterwards the popup refers to a strip again.
    void NoteListPopup();

    platform::ui::PopupMenu& EditMenu() noexcept { return *m_editMenu; }

    // Mail-to of a note (MainWindowMail); nothing until the main window sets it.
    std::function<void(const std::string& noteKey)> MailNote;

private:
    void SetDayPasteEnabled(bool enabled);

    platform::ui::Form& m_form;
    DayPlanPage& m_page;
    NoteClipboardCommands& m_commands;
    platform::ui::PopupMenu* m_editMenu = nullptr;  // TPopupMenu_EditNote (the form owns it)
};

// PlacePastedStrip: the pasted note is appended as the last strip when
// that keeps the order of begin and end times, otherwise the day is listed
// again. Nothing for a note of another day than the one shown.
void PlacePastedStrip(DayPlanPage& page, const notestore::PastedNote& note);

}  // namespace planner::mainwindow
