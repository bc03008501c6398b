// The preference items of the tray menu: "常駐 Dorvel" (asking before it is
// switched off) and the two desktop lists at start-up. The lists are shown
// and closed through one seam, ShowDesktopList; until the lists exist it
// is empty and a tick is only stored and shown.
#include <exception>

#include "planner/mainwindow/StartupLists.h"
#include "planner/mainwindow/TTForm_Main.h"
#include "planner/notes/NoteWindows.h"
#include "platform/ui/PopupMenu.h"

namespace planner::mainwindow {

namespace ui = platform::ui;

namespace {

constexpr ui::TColor kQuestionColour = 15133695;
constexpr const char* kAskRemoveRunAtLogon = "確定移除常駐？開機後將不自動執行 Dorvel";

struct ListItem {
    DesktopList list;
    const char* name;
    const char* caption;
    const char* question;
};
constexpr ListItem kListItems[] = {
    {DesktopList::Today, "TMenuItem_SetMinNotelist", "啟動時顯示今日記事清單",
     "取消記事清單？啟動後今日清單將不顯示於桌面"},
    {DesktopList::Recent, "TMenuItem_SetRecentNotelist", "啟動時顯示近日記事清單",
     "取消記事清單？啟動後近日清單將不顯示於桌面"},
};

}  // namespace

void TTForm_Main::BuildPreferenceItems() {
    for (const ListItem& item : kListItems)
        m_trayMenu->Add(item.name, item.caption).OnClick = [this, &item] {
            TMenuItem_SetListClick(item.list);
        };
}

void TTForm_Main::TMenuItem_SetRegisterClick() {
    if (!m_runAtLogonTicked) {
        SetRunAtLogon(true);
        return;
    }
    // Switching it off asks; "NO" leaves it on.
    if (m_notes->ShowMessage(kAskRemoveRunAtLogon, 2, nullptr, kQuestionColour) == 0) return;
    SetRunAtLogon(false);
}

void TTForm_Main::TMenuItem_SetListClick(DesktopList list) {
    const ListItem& item = kListItems[list == DesktopList::Today ? 0 : 1];
    ui::MenuItem& menuItem = *m_trayMenu->FindItem(item.name);
    const bool shown = !menuItem.Checked;
    if (!shown && m_notes->ShowMessage(item.question, 2, nullptr, kQuestionColour) == 0) return;
    try {
        WriteStartupList(m_db, list, shown);
    } catch (const std::exception&) {
        return;  // not stored: the tick stays as it was
    }
    menuItem.Checked = shown;
    if (ShowDesktopList) ShowDesktopList(list, shown);
}

void TTForm_Main::LoadPreferenceTicks() {
    for (const ListItem& item : kListItems) {
        bool shown = false;
        try {
            shown = ReadStartupList(m_db, item.list);
        } catch (const std::exception&) {
            // An unreadable row shows no list.
        }
        m_trayMenu->FindItem(item.name)->Checked = shown;
        if (shown && ShowDesktopList) ShowDesktopList(item.list, true);
    }
}

}  // namespace planner::mainwindow
