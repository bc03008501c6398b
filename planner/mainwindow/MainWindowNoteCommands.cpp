// The main window's search and recycle tabs and the commands on notes
// they and the day page share.
#include "planner/mainwindow/DayPageNoteCommands.h"
#include "planner/mainwindow/DayPlanPage.h"
#include "planner/mainwindow/NoteCommands.h"
#include "planner/mainwindow/RecyclePage.h"
#include "planner/mainwindow/SearchPage.h"
#include "planner/mainwindow/TTForm_Main.h"
#include "planner/mainwindow/TodayAlarmPanel.h"
#include "planner/mainwindow/TransferCommands.h"
#include "platform/ui/Panel.h"

namespace ui = platform::ui;

namespace planner::mainwindow {

void TTForm_Main::BuildSearchPage() {
    NoteCommandHooks hooks;
    hooks.isOpen = [this](const std::string& key) { return m_notes->FindOpenNote(key) != nullptr; };
    hooks.flash = [this](const std::string& key) {
        // A note that cannot be opened is left alone.
        try {
            m_notes->OpenNote(key, true);
        } catch (...) {
        }
    };
    hooks.disarmAlarm = [this](const std::string& key) {
        if (m_alarms) m_alarms->DisarmAlarm(key);
    };
    hooks.rearmAlarm = [this](const std::string& key) {
        try {
            if (m_alarms) m_alarms->RearmAlarmFromDatabase(key);
        } catch (...) {
            // An alarm that cannot be read back stays out of today's table.
        }
    };
    hooks.noteChanged = [this](const notestore::NoteKey& key) {
        if (m_dayPage->ShowsDate(key.Year, key.Month, key.Day)) m_dayPageStale = true;
    };
    m_commands =
        std::make_unique<NoteCommands>(m_db, m_setup.programFolder, *this, std::move(hooks));
    AddDayPageNoteCommands(*this, *m_dayPage, *m_commands);

    // The tabs' panels take the day page's place and colour.
    const auto addPanel = [this](const char* name) {
        auto& panel = Add<ui::Panel>(nullptr, name, m_dayPlan->Bounds());
        panel.SetColor(m_dayPlan->Color());
        panel.SetBevel(ui::Bevel::None);
        panel.SetVisible(false);
        return &panel;
    };
    m_searchPlan = addPanel("TPanel_SearchPlan");
    m_searchPage = std::make_unique<SearchPage>(*this, *m_searchPlan, m_db, m_setup.programFolder,
                                                m_commands.get());
    m_searchPage->OnOpenNote = [this](const std::string& key) {
        try {
            m_notes->OpenNote(key, true);
        } catch (...) {
        }
    };
    m_transfers = std::make_unique<TransferCommands>(*this, *m_searchPlan, m_db, *m_searchPage);
    m_transfers->OnRestored = [this] { EndProgramNow(); };
    m_transfers->OnHideTodayAlarms = [this] {
        if (m_todayAlarms) m_todayAlarms->Hide();
    };
    m_recyclePlan = addPanel("TPanel_RecyclePlan");
    m_recyclePage = std::make_unique<RecyclePage>(*this, *m_recyclePlan, m_db,
                                                  m_setup.programFolder, *m_commands);
}

}  // namespace planner::mainwindow
