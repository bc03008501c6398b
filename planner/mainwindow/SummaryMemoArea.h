#pragma once
// The summary memos of the day page (TPanel_MemoArea, under the day
// calendar): four choosers (year, month, week, others), the title of the
// memo shown and its editor. The memo shown always belongs to the date of
// the day calendar; the page calls RefreshMemoArea when that date changes.
// Ctrl+S or "儲存記事" stores the editor's text as the memo of the current
// kind and date. Reads and writes go through notestore/MemoStore.h.
#include <functional>
#include <string>

#include "planner/calendar/CalendarMath.h"
#include "planner/notestore/MemoStore.h"
#include "platform/ui/Color.h"

namespace platform::db {
class Database;
}

namespace platform::ui {
class Form;
class Image;
class Label;
class Panel;
class RichEdit;
class Shape;
}  // namespace platform::ui

namespace planner::mainwindow {

// The kinds of memo, as MemoMode numbers them.
enum class MemoKindChoice { Year = 0, Month = 1, Week = 2, Others = 3 };

// Text and title colour of each kind: 16744448, clTeal, 28123, 7237230.
platform::ui::TColor MemoKindColor(MemoKindChoice kind);
// The memo's row for a kind and the date shown (the week through
// WeekMemoKey).
notestore::MemoKey MemoKeyFor(MemoKindChoice kind, const calendar::Date& date);

class SummaryMemoArea {
public:
    // Builds the controls on `area` (TPanel_MemoArea, whose top left lies at
    // 4, 312 of the day page). `shownDate` gives the day calendar's date.
    SummaryMemoArea(platform::ui::Form& form, platform::ui::Panel& area, platform::db::Database& db,
                    std::function<calendar::Date()> shownDate);
    SummaryMemoArea(const SummaryMemoArea&) = delete;
    SummaryMemoArea& operator=(const SummaryMemoArea&) = delete;

    // A chooser's click: makes the kind current and loads its memo for the
    // shown date; unsaved text is dropped.
    void ShowMemo(MemoKindChoice kind);
    // The shown date changed: the year, month and week memos follow it; the
    // others memo stays in the editor.
    void RefreshMemoArea();
    // Stores the editor's text as the memo of the current kind and date. A
    // text the store cannot hold is refused with the store's message
    // (OnMessage); nothing is written and the text stays in the editor.
    void StoreMemo();

    MemoKindChoice MemoMode() const noexcept { return m_mode; }
    platform::ui::RichEdit& Editor() noexcept { return *m_editor; }

    // Whether the editor may take the keyboard after a load (the main
    // window shows, is not in the tray, and the plan tab is chosen).
    std::function<bool()> MayFocusEditor;
    // A link in the memo was clicked.
    std::function<void(const std::string& link)> OnOpenLink;
    // A message for the user (the suite's message box).
    std::function<void(const std::string& text)> OnMessage;

private:
    void EditorKeyDown(unsigned key, bool ctrl, bool& handled);
    void SetSaveShown(bool shown);

    platform::db::Database& m_db;
    std::function<calendar::Date()> m_shownDate;
    MemoKindChoice m_mode = MemoKindChoice::Week;

    // Controls (the form owns them), in MemoMode order.
    platform::ui::Image* m_choosers[4] = {};
    platform::ui::Label* m_chooserLabels[4] = {};
    platform::ui::Label* m_title = nullptr;
    platform::ui::RichEdit* m_editor = nullptr;
    platform::ui::Shape* m_saveFrame = nullptr;
    platform::ui::Label* m_save = nullptr;
};

}  // namespace planner::mainwindow
