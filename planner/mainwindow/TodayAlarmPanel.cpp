/*
 * Builds a hidden child window on the form with a title, a close button and a three-column list of
 * today's alarms. ShowTodayAlarmList first calls OnShowing, then either hides a showing panel or
 * refills the list from the database for Now's date and raises the panel. A row click hides the
 * panel and posts OnOpenNote with the row's key as a later task, which runs only if the weak copy
 * of m_alive has not expired.
 */
#include "planner/mainwindow/TodayAlarmPanel.h"

#include <windows.h>

#include <exception>

#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteQueries.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/SpeedButton.h"

namespace ui = platform::ui;

namespace planner::mainwindow {

namespace {

constexpr ui::TColor kFrameColour = ui::RGBColor(0, 85, 170);
constexpr ui::TColor kListColour = ui::RGBColor(255, 255, 240);
constexpr int kTitleHeight = 22;

}  // namespace

TodayAlarmPanel::TodayAlarmPanel(ui::Form& form, platform::db::Database& db, const ui::Rect& bounds)
    : m_db(db) {
    m_panel = &form.Add<ui::ChildWindow>(nullptr, "TPanel_TodayAlarm", bounds);
    m_panel->SetColor(kFrameColour);
    m_panel->SetVisible(false);

    // The title stops short of the close button, which sits 24 pixels from the right edge.
    auto& title = m_panel->Add<ui::Label>(nullptr, "TLabel_TodayAlarm",
                                          ui::Rect{6, 2, bounds.width - 34, kTitleHeight - 2},
                                          "今日鬧鈴清單");
    title.SetFont({"新細明體", 9, ui::fsBold, ui::clWhite});
    title.SetLayout(ui::Layout::Centre);

    auto& close = m_panel->Add<ui::SpeedButton>(nullptr, "TSpeedButton_CloseTodayAlarm",
                                                ui::Rect{bounds.width - 24, 2, 20, 18}, "X");
    close.SetFlat(true);
    close.SetTransparent(true);
    close.SetFont({"Arial", 9, ui::fsBold, ui::clWhite});
    close.SetHint("關閉");
    close.SetCursor(ui::Cursor::HandPoint);
    close.OnClick = [this] { Hide(); };

    // The list fills the panel below the title, with two pixels left, right and below it.
    const ui::Rect list{2, kTitleHeight, bounds.width - 4, bounds.height - kTitleHeight - 2};
    m_list = &m_panel->Add<ui::ListView>(nullptr, "TRzListView_TodayAlarm", list);
    m_list->SetFont({"新細明體", 9, 0, ui::clBlack});
    m_list->SetColor(kListColour);
    m_list->SetHint("點選可直接開啟記事");
    // The key names the row; the user reads the time and the text.
    m_list->AddColumn("", 1);
    m_list->AddColumn("時間", 50);
    // The text column takes what is left of the list: the key column's 1 pixel, the time's 50, the
    // system's vertical scroll bar width and 4 more. With a 296-pixel list and a 17-pixel bar,
    // that is 296 - 1 - 50 - 17 - 4 = 224.
    m_list->AddColumn("內容", list.width - 1 - 50 - GetSystemMetrics(SM_CXVSCROLL) - 4);
    m_list->OnItemClick = [this](int item) { TRzListView_TodayAlarmClick(item); };
}

// The shared flag dies with the panel, which expires the weak copies in posted click tasks.
TodayAlarmPanel::~TodayAlarmPanel() {
    *m_alive = false;
}

void TodayAlarmPanel::ShowTodayAlarmList() {
    // OnShowing runs even when this call ends up hiding the panel.
    if (OnShowing) OnShowing();
    if (Showing()) {
        Hide();
        return;
    }
    // The list is read again on each show, so it follows changes made since the last one.
    Fill();
    m_panel->SetVisible(true);
    // Over the pages' lists, which are windows too.
    SetWindowPos(m_panel->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TodayAlarmPanel::Hide() {
    m_panel->SetVisible(false);
}

bool TodayAlarmPanel::Showing() const {
    return m_panel->Visible();
}

void TodayAlarmPanel::SetListEnabled(bool enabled) {
    m_list->SetEnabled(enabled);
}

void TodayAlarmPanel::Fill() {
    // Cleared first, so a missing clock or a failed read shows an empty list rather than the last
    // one.
    m_list->Clear();
    if (!Now) return;
    std::vector<notestore::TodayAlarmRow> rows;
    try {
        rows = notestore::ReadTodayAlarmList(m_db, alarms::DateText(Now()));
    } catch (const std::exception&) {
        // An unreadable database: the panel shows an empty list.
        return;
    }
    for (const notestore::TodayAlarmRow& row : rows)
        m_list->AddItem(notestore::MakeNoteKey(row.Key), {row.Alarm_Time, row.Content});
}

void TodayAlarmPanel::TRzListView_TodayAlarmClick(int item) {
    const std::string key = m_list->Text(item, 0);
    // An empty key column leaves the panel as it is.
    if (key.empty()) return;
    // The panel hides before the note opens, not after.
    Hide();
    // After the click: opening the note runs the message loop.
    ui::PostUiTask([alive = std::weak_ptr<bool>(m_alive), this, key] {
        // The weak copy guards the raw this: a panel destroyed before the task runs is not
        // touched.
        if (!alive.expired() && OnOpenNote) OnOpenNote(key);
    });
}

}  // namespace planner::mainwindow
