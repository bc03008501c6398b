#pragma once
// The search tab's commands on transfer files and whole-database copies:
// "匯出所選記事資料" (the picked rows, or every row without picks, into a
// ".dvs" file; photos are not carried), "匯入記事資料" (a ".dvs" file into
// the store, then every note listed), and "備份與還原資料庫", whose menu
// copies the database to a ".dv" file or replaces it by one (after which
// the program ends, to be started on the restored data).
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Form.h"

namespace platform::db {
class Database;
}

namespace platform::ui {
class Panel;
class PopupMenu;
}  // namespace platform::ui

namespace suite {
class TTForm_MsgBox;
class TTForm_ProgressBox;
}  // namespace suite

namespace planner::mainwindow {

class SearchPage;

// The system's open and save dialogs with a title and a filter ("描述 |
// *.dvs"); nothing when the user cancels.
std::optional<std::string> AskSaveFile(const platform::ui::Form& owner, const std::string& title,
                                       const std::string& filter, const std::string& extension);
std::optional<std::string> AskOpenFile(const platform::ui::Form& owner, const std::string& title,
                                       const std::string& filter);

class TransferCommands {
public:
    // Adds the buttons to `page` and the export and import items to the
    // search list's menu.
    TransferCommands(platform::ui::Form& form, platform::ui::Panel& page,
                     platform::db::Database& db, SearchPage& search);
    ~TransferCommands();
    TransferCommands(const TransferCommands&) = delete;
    TransferCommands& operator=(const TransferCommands&) = delete;

    void ExportNotesClick();
    void ImportNotesClick();
    void BackupDatabaseClick();
    void RestoreDatabaseClick();
    // "備份與還原資料庫": its menu at the button's right edge.
    void BackupButtonClick();

    suite::TTForm_MsgBox& MessageBox() { return *m_msgBox; }

    // After a restore: the program ends (EndProgramNow).
    std::function<void()> OnRestored;
    // Before the backup menu: the today-alarm panel hides.
    std::function<void()> OnHideTodayAlarms;

private:
    void Tell(const std::string& text);

    platform::ui::Form& m_form;
    platform::db::Database& m_db;
    SearchPage& m_search;
    platform::ui::PopupMenu* m_backupMenu = nullptr;  // owned by the form
    std::unique_ptr<suite::TTForm_MsgBox> m_msgBox;
    std::unique_ptr<suite::TTForm_ProgressBox> m_progress;
};

}  // namespace planner::mainwindow
