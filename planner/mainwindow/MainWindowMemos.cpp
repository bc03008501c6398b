// The main window's part in the summary memos: the memo area on the day
// page, its links through the shell and its messages in the suite's box.
#include <windows.h>

#include "planner/mainwindow/DayPlanPage.h"
#include "planner/mainwindow/SearchPage.h"
#include "planner/mainwindow/SummaryMemoArea.h"
#include "planner/mainwindow/SummaryMemoLookup.h"
#include "planner/mainwindow/TTForm_Main.h"

namespace planner::mainwindow {

namespace {
constexpr platform::ui::TColor kMemoMessageColour = 16707823;
}

void TTForm_Main::BuildMemos() {
    m_memos = std::make_unique<SummaryMemoArea>(*this, m_dayPage->MemoArea(), m_db, [this] {
        const TCNCalendar& calendar = m_dayPage->Calendar();
        return calendar::Date{calendar.OutYear, calendar.OutMonth, calendar.OutDay};
    });
    m_memos->MayFocusEditor = [this] {
        // Hidden in the tray, minimised, or another tab: the editor waits.
        return Visible() && !IsIconic(Handle()) && CurrentPage() == MainPage::Plan;
    };
    m_memos->OnOpenLink = [this](const std::string& link) { OpenLink(link); };
    m_memos->OnMessage = [this](const std::string& text) {
        m_notes->ShowMessage(text, 1, this, kMemoMessageColour);
    };
    m_dayPage->OnRefreshMemoArea = [this] { m_memos->RefreshMemoArea(); };

    // The read-only lookup on the search tab, in the place the search page
    // leaves for it.
    m_memoLookup = std::make_unique<SummaryMemoLookup>(*this, *m_searchPlan, m_db);
    m_memoLookup->FocusKeywordBox = [this] { m_searchPage->FocusKeyword(); };
    m_memoLookup->OnOpenLink = [this](const std::string& link) { OpenLink(link); };
    m_memoLookup->OnMessage = m_memos->OnMessage;
}

void TTForm_Main::ResetMemoLookup() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const calendar::Date today{now.wYear, now.wMonth, now.wDay};
    // The search's begin date is today on entering the tab.
    m_memoLookup->ResetPickers(today, today);
}

}  // namespace planner::mainwindow
