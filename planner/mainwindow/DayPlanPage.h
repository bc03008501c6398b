#pragma once
// The day plan page, the content of the main window's TPanel_DayPlan: the
// month calendar TCNCalendar_All at the top left, the title strip with the
// shown day in Gregorian, Republic-of-China and lunar form, the navigation
// buttons, and the note list in which every live note of the shown day is a
// strip (C_MyNoteView). The page only reads notes; the note window and the
// commands on notes call its refresh operations after they write.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "planner/calendar/TCNCalendar.h"
#include "planner/mainwindow/C_MyNoteView.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/SpeedButton.h"

namespace platform::db {
class Database;
}

namespace planner::mainwindow {

namespace ui = platform::ui;
using calendar::TCNCalendar;

// Draws a BMP or JPEG file over the whole client rectangle of `image` (the
// picture is scaled once to that size, so a large photo costs no more than
// its thumbnail). Nothing when the file cannot be read as a picture;
// otherwise whether it is wider than high.
std::optional<bool> LoadPictureInto(ui::Image& image, std::string_view path);

class DayPlanPage {
public:
    DayPlanPage(ui::Form& form, ui::Panel& page, platform::db::Database& db,
                std::string programFolder);
    ~DayPlanPage();
    DayPlanPage(const DayPlanPage&) = delete;
    DayPlanPage& operator=(const DayPlanPage&) = delete;

    TCNCalendar& Calendar() { return *m_calendar; }
    // TPanel_MemoArea, where the summary memos live (SummaryMemoArea).
    ui::Panel& MemoArea() { return *m_memoArea; }
    // TPopupMenu_NoteList, the strips' popup: the commands on notes add their items.
    ui::PopupMenu& NoteListMenu() { return *m_popup; }

    // The title and the strips of the day selected in the calendar.
    void RefreshDayPage();
    // A new day began: the calendar moves to it, the page and the memo area
    // follow.
    void MoveToDay(int year, int month, int day);
    // Reads the live notes of that day and rebuilds all strips from them.
    void LoadDayNotes(int year, int month, int day);
    // Fills the strip of that note again, if it is on the page.
    void RefreshNoteView(int year, int month, int buildId, int day);
    // Adds a strip for a note just saved on the shown day.
    void AppendNoteView(int year, int month, int buildId, int day);
    // Strikes out the alarm time of that note's strip.
    void MarkStripAlarmDone(int year, int month, int buildId, int day);
    // Begin and end time of the last strip; "0:0", "0:0" without strips.
    std::pair<std::string, std::string> LastNoteTimes() const;
    // Whether the page lists that day.
    bool ShowsDate(int year, int month, int day) const;
    // No strip selected; the list's menu refers to no strip.
    void ClearSelection();

    // From now on the title strip collapses under the pointer (the alarm
    // timer arms it on its eighth tick after the start).
    void SetTitleStripArmed();
    bool TitleStripCollapsed() const;

    // The navigation buttons' handlers.
    void TSpeedButton_PreMonthClick();
    void TSpeedButton_NextMonthClick();
    void TSpeedButton_PreDayClick();
    void TSpeedButton_NextDayClick();
    void TSpeedButton_ShowTodayNoteListClick();

    // The strips of the shown day, in query order.
    int NoteViewCount() const { return static_cast<int>(m_noteViews.size()); }
    C_MyNoteView& NoteView(int index) const { return *m_noteViews.at(size_t(index)); }
    C_MyNoteView* SelectedNoteView() const noexcept { return m_selected; }
    C_MyNoteView* FindNoteView(const std::string& noteKey) const;
    void SelectNoteView(C_MyNoteView& view);
    ui::ScrollBox& NoteList() { return *m_list; }

    // Set while a page moves the calendar itself: its events change nothing.
    bool SuppressCalendarEvents = false;

    std::function<void(const std::string& noteKey)> OnOpenNote;  // double click, flash
    std::function<void()> OnAddNote;                             // TSpeedButton_AddNote
    std::function<void(bool busy)> OnBusyChanged;                // while strips are built
    std::function<void()> OnDayListed;                           // the day's strips are built
    std::function<void()> OnRefreshMemoArea;                     // the summary memo area
    std::function<void()> OnShowTodayAlarms;                     // "顯示今日鬧鈴清單"
    std::function<void()> OnShowOverdueAlarms;  // "顯示系統關閉後, 過期鬧鈴清單"
    // The page's commands ("＋", "顯示今日行事曆") hide the today-alarm panel first.
    std::function<void()> OnHideTodayAlarms;

private:
    void TCNCalendar_AllDayClick();
    void Navigate(void (TCNCalendar::*step)(int));
    void RefreshAfterMove();
    void ClearStrips();
    void SetBusy(bool busy);
    C_MyNoteView& AddStrip(const notestore::NoteRecord& note);
    // The live note of that key, or nothing (also when the read fails).
    std::optional<notestore::NoteRecord> ReadLiveNote(const notestore::NoteKey& key);
    void ExpandTitleStrip();
    // Expands it unless the point (in the page) lies in its expanded rectangle.
    void ExpandTitleStripOutside(ui::Point onPage);
    void CollapseTitleStrip();
    void SetCalendarInputsShown(bool shown);
    // Places the strips near the view, each with a text window, after a
    // scroll; the others are hidden where they were, so a scroll moves only
    // what is near the view however many strips the day has.
    void PlaceStrips();
    void PlaceStrip(C_MyNoteView& view);
    bool NearView(const C_MyNoteView& view) const;
    // A text window no strip holds, hidden; made when none is spare.
    NoteMemo& SpareTextWindow();
    // The list's range: down to the last strip's bottom.
    void UpdateListHeight();

    ui::Form& m_form;
    ui::Panel& m_page;
    platform::db::Database& m_db;
    std::string m_programFolder;

    // Controls (the form owns them).
    TCNCalendar* m_calendar = nullptr;
    ui::Panel* m_titleStrip = nullptr;
    ui::Label* m_dayLabel = nullptr;
    ui::Label* m_lunarLabel = nullptr;
    ui::Panel* m_memoArea = nullptr;
    ui::SpeedButton* m_addNote = nullptr;
    std::vector<ui::SpeedButton*> m_navigation;
    ui::ScrollBox* m_list = nullptr;
    ui::Label* m_noNote = nullptr;
    ui::PopupMenu* m_popup = nullptr;

    NoteViewEvents m_events;
    std::vector<std::unique_ptr<C_MyNoteView>> m_noteViews;
    std::vector<C_MyNoteView*> m_placed;  // the strips near the view
    // The strips' text windows, lent to placed strips in turn (the list
    // owns them; they go with the strips).
    std::vector<NoteMemo*> m_textWindows;
    std::vector<NoteMemo*> m_spareTextWindows;  // held by no strip, hidden
    C_MyNoteView* m_selected = nullptr;
    ui::TColor m_selectedFrameColor = ui::clWhite;
    std::optional<calendar::Date> m_shown;
    unsigned m_loadGeneration = 0;  // a newer load ends the one in progress
    // Expires with the page: work that outlives a message-loop pass checks it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace planner::mainwindow
