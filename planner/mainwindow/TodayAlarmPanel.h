#pragma once
// The today-alarm panel (TPanel_TodayAlarm) over the main window's pages:
// every alarm of today in a list, opened by the buttons "顯示今日鬧鈴清單"
// and closed by its "X", by a click that opens a note and by the page
// commands that hide it. The panel is a child window of its own, so that it
// lies over the pages' native lists.
#include <functional>
#include <memory>
#include <string>

#include "planner/alarms/AlarmScheduler.h"
#include "platform/ui/Geometry.h"

namespace platform::db {
class Database;
}

namespace platform::ui {
class ChildWindow;
class Form;
class ListView;
}  // namespace platform::ui

namespace planner::mainwindow {

class TodayAlarmPanel {
public:
    // The panel on `form` at `bounds` (the form's client pixels), hidden.
    TodayAlarmPanel(platform::ui::Form& form, platform::db::Database& db,
                    const platform::ui::Rect& bounds);
    ~TodayAlarmPanel();
    TodayAlarmPanel(const TodayAlarmPanel&) = delete;
    TodayAlarmPanel& operator=(const TodayAlarmPanel&) = delete;

    // ShowTodayAlarmList: shows the panel with today's alarms, or hides it
    // when it shows.
    void ShowTodayAlarmList();
    void Hide();
    bool Showing() const;
    void SetListEnabled(bool enabled);

    platform::ui::ListView& List() noexcept { return *m_list; }

    // The local time "today" goes by.
    std::function<alarms::WallClock()> Now;
    // Opens the note of that key, flashing.
    std::function<void(const std::string& noteKey)> OnOpenNote;
    // Before the panel shows (the desktop note list closes).
    std::function<void()> OnShowing;

private:
    void Fill();
    void TRzListView_TodayAlarmClick(int item);

    platform::db::Database& m_db;
    platform::ui::ChildWindow* m_panel = nullptr;
    platform::ui::ListView* m_list = nullptr;
    // Expires with the panel: a click's work runs after the click.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace planner::mainwindow
