#pragma once
// The search tab ("想找的"), the content of the main window's
// TPanel_SearchPlan: the criteria panel TPanel_SearchControl (date range,
// time span, category colour with its popup, progress, sticky note, alarm,
// photo, keyword; every group starts at "不限"), "開始搜尋", "顯示所有的記事",
// the count label, the result list TRzListView_Search and the preview of
// the picked note. The place of the summary-memo lookup (9, 386, 320 × 244)
// is left free for it.
#include <functional>
#include <memory>
#include <string>

#include "planner/mainwindow/NotePreview.h"
#include "planner/mainwindow/NoteResultList.h"
#include "planner/notestore/Statements.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/Form.h"

namespace platform::db {
class Database;
}

namespace platform::ui {
class Edit;
class Label;
class Panel;
class PopupMenu;
class RadioButton;
class SpeedButton;
}  // namespace platform::ui

namespace suite {
class TTForm_MsgBox;
class TTForm_ProgressBox;
}  // namespace suite

namespace planner::mainwindow {

namespace ui = platform::ui;

class NoteCommands;

class SearchPage {
public:
    // With `commands`, the page offers "刪除所選的記事" and "刪除所有記事".
    SearchPage(ui::Form& form, ui::Panel& page, platform::db::Database& db,
               std::string programFolder, NoteCommands* commands = nullptr);
    ~SearchPage();
    SearchPage(const SearchPage&) = delete;
    SearchPage& operator=(const SearchPage&) = delete;

    // Entering the tab: the count label, the list and the preview empty;
    // both dates today, both times the current minute.
    void EnterPage();

    // "開始搜尋" (also Enter in the keyword box) and "顯示所有的記事".
    void TSpeedButton_StartSearchClick();
    void TSpeedButton_ShowAllNoteClick();
    // The picked rows, or every row, into the recycle bin (open notes are
    // flashed and stay); "all" lists again what was listed.
    void TSpeedButton_DelNoteSClick();
    void TSpeedButton_DelAllNoteSClick();
    // The keyword box takes the keyboard.
    void FocusKeyword();
    // The criteria as the controls stand.
    notestore::sql::SearchCriteria Criteria() const;

    // After a note was saved: its row shows it as stored now.
    void RefreshSearchItem(int year, int month, int buildId, int day);
    // The list and the preview empty.
    void ClearNotePreview();

    // The colour radio button and panel: the colour popup below the panel,
    // then the colour choice checked.
    void TPanel_FormColorSClick();
    // Choosing item 1 to 13 of the colour popup.
    void ChooseColor(int item);

    NoteResultList& Results() { return *m_results; }
    NotePreview& Preview() { return *m_preview; }
    ui::PopupMenu& ColorMenu() { return *m_colorMenu; }
    ui::PopupMenu& ToolsMenu() { return *m_toolsMenu; }

    // A double click on a row: the note opens, flashing.
    std::function<void(const std::string& noteKey)> OnOpenNote;
    // The local date and time (tests set it).
    std::function<ui::DateTime()> Now;

private:
    void BuildCriteria();
    void BuildColorMenu();
    void BuildResults();
    // Runs a listing under the progress box; a failing query leaves the
    // list empty and is reported.
    void List(const char* progressText, const std::string& sql, const std::string& keywordHex);
    void ShowPreview(const notestore::NoteKey& key);
    void SetDatePickersEnabled(bool enabled);
    void SetTimePickersEnabled(bool enabled);

    void BuildDeleteCommands();

    ui::Form& m_form;
    ui::Panel& m_page;
    platform::db::Database& m_db;
    NoteCommands* m_commands;  // not owned; null: no delete commands
    // What filled the list last (statement, keyword), listed again after
    // "刪除所有記事".
    std::string m_lastStatement;
    std::string m_lastKeywordHex;

    // Controls, owned by the form.
    ui::Panel* m_criteria = nullptr;
    ui::RadioButton* m_dateAny = nullptr;
    ui::RadioButton* m_dateSome = nullptr;
    ui::DateTimePicker* m_beginDate = nullptr;
    ui::DateTimePicker* m_endDate = nullptr;
    ui::RadioButton* m_timeAny = nullptr;
    ui::RadioButton* m_timeSome = nullptr;
    ui::DateTimePicker* m_beginTime = nullptr;
    ui::DateTimePicker* m_endTime = nullptr;
    ui::RadioButton* m_colorAny = nullptr;
    ui::RadioButton* m_colorSome = nullptr;
    ui::Panel* m_colorPanel = nullptr;
    // Progress, sticky note, alarm, photo: the "含有"/"完成" and the
    // "不含"/"未完成" choice of each group.
    struct YesNo {
        ui::RadioButton* yes = nullptr;
        ui::RadioButton* no = nullptr;
    };
    YesNo m_finished, m_sticky, m_alarm, m_photo;
    ui::Edit* m_keyword = nullptr;
    ui::SpeedButton* m_startSearch = nullptr;
    ui::SpeedButton* m_showAll = nullptr;
    ui::Label* m_count = nullptr;
    ui::PopupMenu* m_colorMenu = nullptr;
    ui::PopupMenu* m_toolsMenu = nullptr;

    std::unique_ptr<NoteResultList> m_results;
    std::unique_ptr<NotePreview> m_preview;
    std::unique_ptr<suite::TTForm_ProgressBox> m_progress;
    std::unique_ptr<suite::TTForm_MsgBox> m_msgBox;
};

}  // namespace planner::mainwindow
