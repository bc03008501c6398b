// The main window's side of the sticky notes on the desktop: the menu
// TPopupMenu_ShowNote of the tray item "管理便利貼" (take them off, hide
// them, show the pinned notes of a period with radio-like ticks), every
// pinned note back when the program starts, and the hint bubble a resting
// sticky note shows through the main window's hint window.
#include "planner/notes/DesktopNotes.h"

#include "planner/lists/TTForm_Hint.h"
#include "planner/mainwindow/TTForm_Main.h"
#include "platform/ui/Application.h"
#include "platform/ui/PopupMenu.h"

namespace planner::mainwindow {

namespace ui = platform::ui;
using notes::PinnedPeriod;

namespace {

constexpr const char* kShowItems[] = {"TPopupMenu_ShowMonth", "TPopupMenu_ShowWeek",
                                      "TPopupMenu_ShowToday", "TPopupMenu_ShowAll"};

void CheckShowItem(ui::PopupMenu& menu, const char* chosen) {
    for (const char* name : kShowItems) menu.FindItem(name)->Checked = chosen == name;
}

}  // namespace

void TTForm_Main::BuildShowNoteMenu() {
    m_showNoteMenu = &AddPopupMenu("TPopupMenu_ShowNote");
    m_showNoteMenu->Add("TPopupMenu_CloseAll", "結束已存在").OnClick = [this] {
        if (TakeStickyNotesOff(*m_notes)) CheckShowItem(*m_showNoteMenu, nullptr);
    };
    m_showNoteMenu->Add("TPopupMenu_HideAll", "隱藏已存的").OnClick = [this] {
        HideStickyNotes(*m_notes);
        CheckShowItem(*m_showNoteMenu, nullptr);
    };
    m_showNoteMenu->AddSeparator();
    const std::pair<const char*, const char*> captions[] = {
        {"僅顯示本月", kShowItems[0]},
        {"僅顯示本週", kShowItems[1]},
        {"僅顯示今日", kShowItems[2]},
    };
    const PinnedPeriod periods[] = {PinnedPeriod::Month, PinnedPeriod::Week, PinnedPeriod::Today,
                                    PinnedPeriod::All};
    const auto show = [this](const char* name, PinnedPeriod period) {
        return [this, name, period] {
            CheckShowItem(*m_showNoteMenu, name);
            const alarms::WallClock now = Now();
            ShowPinnedNotes(*m_notes, period, {now.Year, now.Month, now.Day});
        };
    };
    for (int i = 0; i < 3; ++i)
        m_showNoteMenu->Add(captions[i].second, captions[i].first).OnClick =
            show(captions[i].second, periods[i]);
    m_showNoteMenu->AddSeparator();
    m_showNoteMenu->Add(kShowItems[3], "顯示全部的").OnClick = show(kShowItems[3], periods[3]);

    m_trayMenu->Add("TMenuItem_ShowNote", "管理便利貼").OnClick = [this] {
        m_showNoteMenu->Popup(ui::CursorPosition());
    };
}

void TTForm_Main::ShowPinnedNotesAtStart() {
    // Every pinned note of any date, in its stored place and form.
    m_showNoteMenu->FindItem(kShowItems[3])->Click();
}

void TTForm_Main::ShowStickyHint(ui::TColor textColour, std::string_view text,
                                 unsigned closeAfterMs, int top, int left) {
    // A bubble already showing (a feature tip, another note's) stays.
    if (!m_hint || m_hint->Visible()) return;
    m_hint->ShowHintBubble(textColour, text, closeAfterMs, top, left);
}

}  // namespace planner::mainwindow
