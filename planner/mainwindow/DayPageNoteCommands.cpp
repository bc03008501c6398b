/*
 * Adds delete and finish items to the day page's strip popup. Each item reads the selected strip's
 * note key, runs the shared command with the plan page colour, and redraws only after the command
 * succeeds. Delete reloads the whole day, while finish refreshes just the one strip.
 */
#include "planner/mainwindow/DayPageNoteCommands.h"

#include "planner/mainwindow/DayPlanPage.h"
#include "planner/mainwindow/NoteCommands.h"
#include "planner/notestore/NoteKey.h"
#include "platform/ui/PopupMenu.h"

namespace planner::mainwindow {

namespace {

// Empty when no strip is selected or its key does not parse, so both menu items then do nothing.
std::optional<notestore::NoteKey> SelectedKey(DayPlanPage& page) {
    const C_MyNoteView* selected = page.SelectedNoteView();
    if (!selected) return std::nullopt;
    return notestore::ParseNoteKey(selected->NoteKey);
}

}  // namespace

void AddDayPageNoteCommands(platform::ui::Form& form, DayPlanPage& page, NoteCommands& commands) {
    auto* menu = form.Find<platform::ui::PopupMenu>("TPopupMenu_NoteList");
    // Without that popup on the form, neither item is added.
    if (!menu) return;
    menu->Add("TPopupMenu_NoteListDel", "刪除這筆記事").OnClick = [&page, &commands] {
        const auto key = SelectedKey(page);
        if (key && commands.DeleteNote(*key, kPlanPageColour)) page.RefreshDayPage();
    };
    menu->Add("TPopupMenu_NoteListFinish", "標示為已完成").OnClick = [&page, &commands] {
        const auto key = SelectedKey(page);
        // The strip is drawn again from its note: silver, as finished.
        if (key && commands.FinishNote(*key, kPlanPageColour))
            page.RefreshNoteView(key->Year, key->Month, key->Id, key->Day);
    };
}

}  // namespace planner::mainwindow
