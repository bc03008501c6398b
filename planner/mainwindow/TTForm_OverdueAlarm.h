#pragma once
// The overdue alarm list: a borderless, stay-on-top tool window at the
// bottom right of the screen listing the alarms that fell due since the
// previous check and were never dismissed (planner/alarms/OverdueAlarms.h
// holds the check window and the reads). A click on a row opens its note;
// a note deleted meanwhile shows "記事已被刪除" for three seconds, after
// which the list is read again.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "planner/alarms/OverdueAlarms.h"
#include "platform/ui/Color.h"
#include "platform/ui/Form.h"

namespace platform::db {
class Database;
}

namespace platform::ui {
class ChildWindow;
class Label;
struct ListCellDraw;
class ListView;
class SpeedButton;
class Timer;
}  // namespace platform::ui

namespace planner::mainwindow {

class TTForm_OverdueAlarm : public platform::ui::Form {
public:
    explicit TTForm_OverdueAlarm(platform::db::Database& db);
    ~TTForm_OverdueAlarm() override;

    // Reads the overdue alarms (the check window moves on when the list is
    // empty), fills the list and shows the window when there is any. A
    // failed read leaves the list as it was.
    void FindOverdueAlarms();
    // The alarm timer's first tick: in front again if showing.
    void BringToFrontIfShowing();
    // While the main window builds a page, the list takes no clicks.
    void SetListEnabled(bool enabled);

    const alarms::OverdueAlarms& Overdue() const noexcept { return m_overdue; }
    platform::ui::ListView& List() noexcept { return *m_list; }

    // The local time the check goes by (tests set it).
    std::function<alarms::WallClock()> Now;
    // Opens the note of that key, flashing; false when it is no longer a
    // live note.
    std::function<bool(const std::string& noteKey)> OpenNote;

    // Column of the kind picture and of the note's text.
    static constexpr int kKindColumn = 1;
    static constexpr int kTextColumn = 4;
    // The row colours: clicked, and not yet clicked.
    static constexpr platform::ui::TColor kClickedRowColour = 16706010;
    static constexpr platform::ui::TColor kRowColour = 15658751;

private:
    void TRzListView_OverdueClick(int item);
    void DrawCell(platform::ui::ListCellDraw& cell);
    void CloseNoteDeleted();

    platform::db::Database& m_db;
    alarms::OverdueAlarms m_overdue;
    std::vector<alarms::OverdueAlarm> m_rows;

    platform::ui::Label* m_title = nullptr;
    platform::ui::SpeedButton* m_close = nullptr;
    platform::ui::ListView* m_list = nullptr;
    platform::ui::ChildWindow* m_noteDeleted = nullptr;
    platform::ui::Timer* m_noteDeletedTimer = nullptr;
    // Expires with the window: a click's work runs after the click.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace planner::mainwindow
