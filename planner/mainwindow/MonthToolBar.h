#pragma once
// The month page's commands on notes: the tool bar TPanel_MonthToolBar and
// the right-click menu TPopupMenu_NoteListM of the day cells. The commands
// themselves (delete, delete a day, finish, mail, cut, copy, paste) belong
// to the recycle bin and the note clipboard; the main window hands them in
// as MonthNoteCommands. A command without a function has no button and no
// menu item: nothing is offered that does nothing.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"

namespace planner::mainwindow {

namespace ui = platform::ui;

class MonthPlanPage;

struct MonthNoteCommands {
    // On the picked note (its key).
    std::function<void(const std::string& noteKey)> DeleteNote;  // 刪除這筆記事
    std::function<void(const std::string& noteKey)> FinishNote;  // 將記事標示為已完成
    std::function<void(const std::string& noteKey)> MailNote;    // 轉寄這筆記事
    std::function<void(const std::string& noteKey)> CutNote;
    std::function<void(const std::string& noteKey)> CopyNote;
    // On the framed day.
    std::function<void(int year, int month, int day)> DeleteDay;  // 刪除這一日所有的記事
    std::function<void(int year, int month, int day)> PasteNote;
    // Whether the note clipboard holds a note ("貼上暫存記事" is enabled).
    std::function<bool()> ClipboardHoldsNote;
    // The alarm lists, as on the day page.
    std::function<void()> ShowTodayAlarms;
    std::function<void()> ShowOverdueAlarms;
};

class MonthToolBar {
public:
    MonthToolBar(ui::Form& form, ui::Panel& page, MonthPlanPage& month);

    // Shows the buttons and menu items of the commands given, hides the rest.
    void SetCommands(MonthNoteCommands commands);
    const MonthNoteCommands& Commands() const noexcept { return m_commands; }

    ui::Panel& Bar() noexcept { return *m_bar; }
    ui::PopupMenu& Menu() noexcept { return *m_menu; }
    // Makes the menu's items fit the picked note and the clipboard (what
    // the popup does before it opens).
    void PrepareMenu();
    void PopupAt(ui::Point screen);

private:
    // Each command first hides the today-alarm panel; nothing happens
    // without its target.
    void OnPicked(const std::function<void(const std::string&)>& command);
    void OnDay(const std::function<void(int, int, int)>& command);
    void Layout();
    void OpenEditMenu();

    MonthPlanPage& m_month;
    ui::Panel* m_bar = nullptr;
    ui::PopupMenu* m_menu = nullptr;
    ui::PopupMenu* m_editMenu = nullptr;
    ui::SpeedButton* m_editButton = nullptr;
    MonthNoteCommands m_commands;
    // The buttons in tool bar order, each with whether its command is set.
    std::vector<std::pair<ui::SpeedButton*, std::function<bool()>>> m_buttons;
};

}  // namespace planner::mainwindow
