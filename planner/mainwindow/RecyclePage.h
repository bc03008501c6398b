#pragma once
// The recycle tab ("刪除的"), the content of the main window's
// TPanel_RecyclePlan: the notes in the bin in the result list of the search
// tab (TRzListView_Recycle, its text column 656 wide), their count, the
// preview of the picked one, and "還原所選的記事", "永久刪除所選的記事",
// "永久刪除所有記事" (also on the list's menu).
#include <memory>
#include <string>

#include "planner/mainwindow/NotePreview.h"
#include "planner/mainwindow/NoteResultList.h"
#include "platform/ui/Form.h"

namespace platform::db {
class Database;
}

namespace platform::ui {
class Label;
class Panel;
class PopupMenu;
}  // namespace platform::ui

namespace planner::mainwindow {

class NoteCommands;

class RecyclePage {
public:
    RecyclePage(ui::Form& form, ui::Panel& page, platform::db::Database& db,
                std::string programFolder, NoteCommands& commands);
    ~RecyclePage();
    RecyclePage(const RecyclePage&) = delete;
    RecyclePage& operator=(const RecyclePage&) = delete;

    // Entering the tab: the bin listed afresh under the progress box.
    void EnterPage();
    // The list and its preview emptied and the bin listed again.
    void Reload();

    void TSpeedButton_UndelNoteRClick();
    void TSpeedButton_RealDelNoteRClick();
    void TSpeedButton_RealDelAllNoteRClick();

    NoteResultList& Results() { return *m_results; }
    NotePreview& Preview() { return *m_preview; }
    ui::PopupMenu& ToolsMenu() { return *m_toolsMenu; }

private:
    void ShowPreview(const notestore::NoteKey& key);
    std::vector<notestore::NoteKey> Keys(const std::vector<int>& rows) const;

    ui::Form& m_form;
    platform::db::Database& m_db;
    NoteCommands& m_commands;
    ui::Label* m_count = nullptr;
    ui::PopupMenu* m_toolsMenu = nullptr;
    std::unique_ptr<NoteResultList> m_results;
    std::unique_ptr<NotePreview> m_preview;
};

}  // namespace planner::mainwindow
