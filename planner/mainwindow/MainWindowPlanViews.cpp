// The main window's side of the month and year views: where their pages
// lie and what their notes and commands reach.
#include <utility>

#include "planner/mainwindow/DayPlanPage.h"
#include "planner/mainwindow/PlanViews.h"
#include "planner/mainwindow/TTForm_Main.h"
#include "planner/mainwindow/TodayAlarmPanel.h"
#include "platform/ui/Panel.h"

namespace planner::mainwindow {

void TTForm_Main::BuildPlanViews() {
    m_planViews = std::make_unique<PlanViews>(*this, m_dayPlan->Bounds(), m_db,
                                              m_setup.programFolder, *m_dayPage, *m_tabs);
    m_planViews->OnOpenNote = [this](const std::string& key) {
        // A note that cannot be opened is left alone.
        try {
            m_notes->OpenNote(key, true);
        } catch (...) {
        }
    };
    m_planViews->OnNewNote = [this](int year, int month, int day) {
        m_notes->NewNote(year, month, day);
    };
    m_planViews->OnHideTodayAlarms = [this] {
        if (m_todayAlarms) m_todayAlarms->Hide();
    };
    // Delete, finish, mail and the note clipboard join as they are built.
    MonthNoteCommands commands;
    commands.ShowTodayAlarms = [this] { ShowTodayAlarmList(); };
    commands.ShowOverdueAlarms = [this] { FindOverdueAlarms(); };
    m_planViews->MonthCommands().SetCommands(std::move(commands));
}

}  // namespace planner::mainwindow
