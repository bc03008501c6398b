/*
 * Builds the month page's tool bar and its two pop-up menus, and routes each button and menu item
 * to the MonthNoteCommands last given to SetCommands. Every button is registered with a test of
 * whether its command is set. Layout hides the buttons whose test fails and packs the rest from
 * the left, then PrepareMenu shows, hides and enables each menu item from the same commands, the
 * picked note and the clipboard. Note commands go through OnPicked with the key from
 * MonthPlanPage::PickedNote, and day commands through OnDay with the framed cell's day. Both run
 * inside RunCommand, so an exception ends only that command.
 */
#include "planner/mainwindow/MonthToolBar.h"

#include <windows.h>

#include <exception>
#include <utility>

#include "planner/mainwindow/DayPlanIcons.h"
#include "planner/mainwindow/MonthPlanPage.h"

namespace planner::mainwindow {

namespace {

// In TPanel_MonthPlan's client pixels: right of the navigation buttons.
constexpr ui::Rect kBar{700, 8, 308, 32};
// Every button shares this top and height; only its width and left differ, and kGap separates
// visible neighbours.
constexpr int kButtonTop = 4;
constexpr int kButtonHeight = 24;
constexpr int kGap = 4;
constexpr ui::TColor kButtonTextColor = 4194304;

// A command that fails leaves the page as it was; the command tells the
// user itself.
template <typename F, typename... Args>
void RunCommand(const F& command, Args&&... args) {
    try {
        command(std::forward<Args>(args)...);
    } catch (const std::exception&) {
    }
}

}  // namespace

// The lambdas below capture this, so the tool bar must stay at one address for as long as the form
// can call them.
MonthToolBar::MonthToolBar(ui::Form& form, ui::Panel& page, MonthPlanPage& month) : m_month(month) {
    m_bar = &form.Add<ui::Panel>(&page, "TPanel_MonthToolBar", kBar);
    m_bar->SetTransparent(true);
    m_bar->SetBevel(ui::Bevel::None);
    // Over the tool bar the title strip expands, as over the page.
    m_bar->OnMouseMove = [&month](const ui::MouseEvent&) { month.TitleStrip().Expand(); };

    struct Text {
        const char* name;
        const char* caption;
        const char* hint;
        int width;
    };
    // Creates one button at the bar's top with the given width, left at 0 until Layout places it.
    // It records the button with its shown test in tool bar order and returns it, so a caller can
    // give it a glyph or keep it.
    auto add = [&](const Text& t, std::function<void()> click, std::function<bool()> shown) {
        ui::SpeedButton& button = form.Add<ui::SpeedButton>(
            m_bar, t.name, ui::Rect{0, kButtonTop, t.width, kButtonHeight}, t.caption);
        button.SetFlat(false);
        button.SetFont({"新細明體", 9, 0, kButtonTextColor});
        button.SetHint(t.hint);
        button.SetCursor(ui::Cursor::HandPoint);
        button.OnClick = std::move(click);
        m_buttons.emplace_back(&button, std::move(shown));
        return &button;
    };
    // These buttons look up their target only when clicked, through OnPicked (the picked note) or
    // OnDay (the framed day).
    add(
        {"TSpeedButton_DelNoteM", "刪除", "刪除這筆記事", 40},
        [this] { OnPicked(m_commands.DeleteNote); },
        [this] { return bool(m_commands.DeleteNote); });
    add(
        {"TSpeedButton_DelSelectNoteM", "刪除本日", "刪除這一日所有的記事", 64},
        [this] { OnDay(m_commands.DeleteDay); }, [this] { return bool(m_commands.DeleteDay); });
    add(
        {"TSpeedButton_FinishNoteM", "完成", "將記事標示為已完成", 40},
        [this] { OnPicked(m_commands.FinishNote); },
        [this] { return bool(m_commands.FinishNote); });
    add(
        {"TSpeedButton_MailToM", "轉寄", "轉寄這筆記事(支援Outlook Express)", 40},
        [this] { OnPicked(m_commands.MailNote); }, [this] { return bool(m_commands.MailNote); });
    // The edit button opens its own menu instead of running a command, so it is shown while any
    // one of cut, copy and paste is set.
    m_editButton = add(
        {"TSpeedButton_EditNoteM", "編輯 ▾", "剪下,複製,貼上 記事", 52}, [this] { OpenEditMenu(); },
        [this] {
            return bool(m_commands.CutNote) || bool(m_commands.CopyNote) ||
                   bool(m_commands.PasteNote);
        });
    // The two alarm buttons differ only in name, hint, picture and the MonthNoteCommands member
    // they call. The member is held as a pointer to member so one loop builds both.
    struct AlarmButton {
        const char* name;
        const char* hint;
        NoteIconKind picture;
        std::function<void()> MonthNoteCommands::*command;
    };
    const AlarmButton alarms[] = {
        {"TSpeedButton_ShowTodayAlarmM", "顯示今日鬧鈴清單", NoteIconKind::AlarmSpeaker,
         &MonthNoteCommands::ShowTodayAlarms},
        {"TSpeedButton_ShowOverdueAlarmM", "顯示系統關閉後, 過期鬧鈴清單",
         NoteIconKind::AlarmSilent, &MonthNoteCommands::ShowOverdueAlarms},
    };
    for (const AlarmButton& a : alarms) {
        ui::SpeedButton* button = add(
            {a.name, "", a.hint, 28},
            [this, command = a.command] {
                // The command is read through the member pointer at click time, from the commands
                // current then, and is run with no arguments.
                if (m_commands.*command) RunCommand(m_commands.*command);
            },
            [this, command = a.command] { return bool(m_commands.*command); });
        // Alarm buttons have an empty caption, so the glyph is all they show.
        button->SetGlyph(NoteIconPicture(a.picture));
    }

    m_editMenu = &form.AddPopupMenu("TPopupMenu_EditNoteM");
    // m_menu is the day cells' right-click menu; m_editMenu is the edit button's menu.
    m_menu = &form.AddPopupMenu("TPopupMenu_NoteListM");
    // Adding a note goes to the page itself, not to MonthNoteCommands, and PrepareMenu never lists
    // this item, so it is never hidden or disabled.
    m_menu->Add("TMenuItem_AddNoteM", "新增一筆記事").OnClick = [this] {
        m_month.TSpeedButton_AddNoteMClick();
    };
    m_menu->Add("TMenuItem_FinishNoteM", "標示為已完成").OnClick = [this] {
        OnPicked(m_commands.FinishNote);
    };
    m_menu->Add("TMenuItem_CutNoteM", "剪下這筆記事").OnClick = [this] {
        OnPicked(m_commands.CutNote);
    };
    m_menu->Add("TMenuItem_CopyNoteM", "複製這筆記事").OnClick = [this] {
        OnPicked(m_commands.CopyNote);
    };
    m_menu->Add("TMenuItem_PasteNoteM", "貼上暫存記事").OnClick = [this] {
        OnDay(m_commands.PasteNote);
    };
    m_menu->Add("TMenuItem_DelNoteM", "刪除這筆記事").OnClick = [this] {
        OnPicked(m_commands.DeleteNote);
    };
    m_menu->Add("TMenuItem_MailNoteM", "轉寄這筆記事").OnClick = [this] {
        OnPicked(m_commands.MailNote);
    };
    // The edit menu's items are created first; their handlers are attached afterwards by looking
    // each one up by name.
    for (auto [name, caption] : {std::pair{"TMenuItem_CutNoteE", "剪下這筆記事"},
                                 std::pair{"TMenuItem_CopyNoteE", "複製這筆記事"},
                                 std::pair{"TMenuItem_PasteNoteE", "貼上暫存記事"}}) {
        m_editMenu->Add(name, caption);
    }
    m_editMenu->FindItem("TMenuItem_CutNoteE")->OnClick = [this] { OnPicked(m_commands.CutNote); };
    m_editMenu->FindItem("TMenuItem_CopyNoteE")->OnClick = [this] {
        OnPicked(m_commands.CopyNote);
    };
    m_editMenu->FindItem("TMenuItem_PasteNoteE")->OnClick = [this] { OnDay(m_commands.PasteNote); };

    // A right click on a cell now opens this menu, replacing any handler the page held before.
    month.OnCellContextMenu = [this](ui::Point screen) { PopupAt(screen); };
    // The commands are still empty here, so every button starts hidden until SetCommands.
    Layout();
}

void MonthToolBar::SetCommands(MonthNoteCommands commands) {
    m_commands = std::move(commands);
    Layout();
}

void MonthToolBar::Layout() {
    // Example: with only DeleteNote (40 wide) and FinishNote (40 wide) set, delete sits at left 0
    // and finish at 44. The hidden delete-day button between them takes no room.
    int left = 0;
    for (auto& [button, shown] : m_buttons) {
        const bool visible = shown();
        button->SetVisible(visible);
        if (!visible) continue;
        button->SetPosition({left, kButtonTop});
        left += button->Bounds().width + kGap;
    }
    // The menus are refreshed together with the buttons, so a change of commands reaches them too.
    PrepareMenu();
}

void MonthToolBar::PrepareMenu() {
    // picked enables every item that acts on a note. clipboard is true only when
    // ClipboardHoldsNote is set and returns true, and it enables both paste items.
    const bool picked = m_month.PickedNote() != nullptr;
    const bool clipboard = m_commands.ClipboardHoldsNote && m_commands.ClipboardHoldsNote();
    struct Item {
        const char* name;
        bool shown;
        bool enabled;
    } const items[] = {
        {"TMenuItem_FinishNoteM", bool(m_commands.FinishNote), picked},
        {"TMenuItem_CutNoteM", bool(m_commands.CutNote), picked},
        {"TMenuItem_CopyNoteM", bool(m_commands.CopyNote), picked},
        {"TMenuItem_PasteNoteM", bool(m_commands.PasteNote), clipboard},
        {"TMenuItem_DelNoteM", bool(m_commands.DeleteNote), picked},
        {"TMenuItem_MailNoteM", bool(m_commands.MailNote), picked},
        {"TMenuItem_CutNoteE", bool(m_commands.CutNote), picked},
        {"TMenuItem_CopyNoteE", bool(m_commands.CopyNote), picked},
        {"TMenuItem_PasteNoteE", bool(m_commands.PasteNote), clipboard},
    };
    for (const Item& item : items) {
        // Each item is looked up in the context menu first, then in the edit menu; a name found in
        // neither is skipped.
        ui::MenuItem* menuItem = m_menu->FindItem(item.name);
        if (!menuItem) menuItem = m_editMenu->FindItem(item.name);
        if (!menuItem) continue;
        menuItem->Visible = item.shown;
        menuItem->Enabled = item.enabled;
    }
}

void MonthToolBar::PopupAt(ui::Point screen) {
    // The items are refreshed right before opening, because the picked row and the clipboard can
    // change between pop-ups.
    PrepareMenu();
    m_menu->Popup(screen);
}

void MonthToolBar::OpenEditMenu() {
    if (m_month.OnHideTodayAlarms) m_month.OnHideTodayAlarms();
    PrepareMenu();
    // At the button's right edge.
    const ui::Rect bounds = m_editButton->BoundsInHost();
    // BoundsInHost is relative to the host window, so the point is converted with the host's
    // handle into the screen coordinates Popup takes.
    POINT origin{bounds.Right(), bounds.top};
    ClientToScreen(m_editButton->HostWindow().Handle(), &origin);
    m_editMenu->Popup({origin.x, origin.y});
}

void MonthToolBar::OnPicked(const std::function<void(const std::string&)>& command) {
    // The alarm panel is hidden even when no command or no picked note follows.
    if (m_month.OnHideTodayAlarms) m_month.OnHideTodayAlarms();
    const MonthRow* note = m_month.PickedNote();
    if (!command || !note) return;
    const std::string key = note->NoteKey;  // the command may reload the cell
    RunCommand(command, key);
}

void MonthToolBar::OnDay(const std::function<void(int, int, int)>& command) {
    if (m_month.OnHideTodayAlarms) m_month.OnHideTodayAlarms();
    const int index = m_month.SelectedCell();
    // A selection tag of -1 means no framed cell. A cell whose Day is not positive shows no day of
    // the month and is ignored.
    if (!command || index < 0) return;
    const MonthCellList& cell = m_month.Cell(index);
    const TCNCalendar& cal = m_month.Calendar();
    // The year and month come from the calendar's output fields; the day comes from the cell.
    if (cell.Day > 0) RunCommand(command, cal.OutYear, cal.OutMonth, cell.Day);
}

}  // namespace planner::mainwindow
