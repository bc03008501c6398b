#pragma once
// The memo lookup of the search tab: a read-only box showing the summary
// memo of any chosen year, month or week, or the others memo. Four radio
// buttons choose the kind, each with its picker (none for the others
// memo), "搜尋" looks the memo up. The component builds its controls on the
// control it is given (the search tab's TPanel_SearchPlan) at that panel's
// coordinates: the lookup fills 9, 374 to 329, 630.
#include <functional>
#include <string>

#include "planner/mainwindow/SummaryMemoArea.h"
#include "platform/ui/DateTimePicker.h"

namespace platform::db {
class Database;
}

namespace platform::ui {
class Control;
class Form;
class Label;
class RadioButton;
class RichEdit;
}  // namespace platform::ui

namespace planner::mainwindow {

class SummaryMemoLookup {
public:
    SummaryMemoLookup(platform::ui::Form& form, platform::ui::Control& parent,
                      platform::db::Database& db);
    SummaryMemoLookup(const SummaryMemoLookup&) = delete;
    SummaryMemoLookup& operator=(const SummaryMemoLookup&) = delete;

    // A radio button's click: the box is cleared, the title names the kind,
    // only its picker is enabled, and its caption turns yellow.
    void ChooseKind(MemoKindChoice kind);
    // SearchMemo ("搜尋"): the memo of the chosen kind and picked date in the
    // box, in the kind's colour; the title names the year, month or week.
    // The week memo is looked up under the picked date's calendar year and
    // ISO week number. A memo that does not exist leaves the box empty.
    void SearchMemo();
    // Entering the search tab: the year picker on 1 January of this year,
    // the month picker on the first of this month, the week picker on the
    // search's begin date.
    void ResetPickers(const calendar::Date& today, const calendar::Date& searchBegin);

    MemoKindChoice Kind() const noexcept { return m_kind; }

    // Before a lookup the keyboard goes to the search's keyword box.
    std::function<void()> FocusKeywordBox;
    // A link in the result was clicked.
    std::function<void(const std::string& link)> OnOpenLink;
    // A message for the user (a database error).
    std::function<void(const std::string& text)> OnMessage;

private:
    platform::ui::DateTimePicker& Picker(MemoKindChoice kind) const;

    platform::db::Database& m_db;
    MemoKindChoice m_kind = MemoKindChoice::Year;

    // Controls (the form owns them), in MemoMode order.
    platform::ui::Label* m_title = nullptr;
    platform::ui::RadioButton* m_radios[4] = {};
    platform::ui::DateTimePicker* m_pickers[3] = {};
    platform::ui::RichEdit* m_result = nullptr;
};

}  // namespace planner::mainwindow
