/*
 * Builds the recycle tab's controls and routes its commands. The constructor places the count, a
 * bin-kind NoteResultList, a preview and three command buttons, each mirrored by an item in one
 * popup menu that the list opens on request. Picking a row reads that note from the bin into the
 * preview. Restore and purge go through the shared NoteCommands, and the bin is listed afresh only
 * when they report keys handled.
 */
#include "planner/mainwindow/RecyclePage.h"

#include "planner/mainwindow/NoteCommands.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/notestore/Statements.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "suite/popups/MsgBox.h"
#include "suite/popups/ProgressBox.h"

namespace planner::mainwindow {

namespace {

// Geometry in TPanel_RecyclePlan (1012 × 664): the list across the page,
// the preview below it with the commands beside it.
constexpr ui::Rect kCount{10, 10, 200, 18};
constexpr ui::Rect kList{10, 32, 946, 420};
constexpr ui::Rect kPreview{10, 460, 660, 196};
constexpr ui::Rect kUndelete{690, 470, 150, 26};
constexpr ui::Rect kPurge{690, 506, 150, 26};
constexpr ui::Rect kPurgeAll{690, 542, 150, 26};
constexpr ui::TColor kProgressBarColour = 32768;

}  // namespace

RecyclePage::RecyclePage(ui::Form& form, ui::Panel& page, platform::db::Database& db,
                         std::string programFolder, NoteCommands& commands)
    : m_form(form), m_db(db), m_commands(commands) {
    m_count = &form.Add<ui::Label>(&page, "TLabel_RecycleCount", kCount);
    m_count->SetTransparent(true);
    m_count->SetFont({"新細明體", 9, ui::fsBold, ui::clBlack});
    m_results = std::make_unique<NoteResultList>(form, &page, "TRzListView_Recycle", kList, 75, 656,
                                                 db, NoteListKind::Bin);
    m_preview = std::make_unique<NotePreview>(
        form, &page, NotePreviewPlace{"R", kPreview, 546, 103, 569, 58}, std::move(programFolder));
    // A picked row fills the preview; losing the pick empties it.
    m_results->OnPreview = [this](const notestore::NoteKey& key) { ShowPreview(key); };
    m_results->OnNothingPicked = [this] { m_preview->Clear(); };

    const struct {
        const char* button;
        const char* item;
        const char* caption;
        ui::Rect area;
        void (RecyclePage::*click)();
    } commandsTable[] = {
        {"TSpeedButton_UndelNoteR", "TPopupMenu_UndelNoteR", "還原所選的記事", kUndelete,
         &RecyclePage::TSpeedButton_UndelNoteRClick},
        {"TSpeedButton_RealDelNoteR", "TPopupMenu_DelNoteR", "永久刪除所選的記事", kPurge,
         &RecyclePage::TSpeedButton_RealDelNoteRClick},
        {"TSpeedButton_RealDelAllNoteR", "TPopupMenu_DelAllNoteR", "永久刪除所有記事", kPurgeAll,
         &RecyclePage::TSpeedButton_RealDelAllNoteRClick},
    };
    m_toolsMenu = &form.AddPopupMenu("TPopupMenu_RecyclePlanTools");
    // A table row's button and menu item both call the same member function through its stored
    // pointer, so both routes behave alike.
    for (const auto& c : commandsTable) {
        auto& button = form.Add<ui::SpeedButton>(&page, c.button, c.area, c.caption);
        button.SetFont({"新細明體", 9, 0, ui::clBlack});
        button.SetCursor(ui::Cursor::HandPoint);
        button.SetFlat(false);
        const auto click = c.click;
        button.OnClick = [this, click] { (this->*click)(); };
        m_toolsMenu->Add(c.item, c.caption).OnClick = [this, click] { (this->*click)(); };
    }
    // The list's menu request opens the tools menu at the screen point the list passes.
    m_results->OnMenu = [this](ui::Point screen) { m_toolsMenu->Popup(screen); };
}

RecyclePage::~RecyclePage() = default;

void RecyclePage::EnterPage() {
    suite::TTForm_ProgressBox& progress = m_commands.ProgressBox();
    // Reload catches std::exception from the listing itself, so such a failure does not skip
    // closing the box.
    progress.ShowProgressBox("刪除的資料擷取中, 請稍候", kRecyclePageColour, 0, &m_form,
                             kProgressBarColour);
    Reload();
    progress.CloseProgressBox();
}

void RecyclePage::Reload() {
    // The preview is emptied first so it does not keep a note from before the reload.
    m_preview->Clear();
    try {
        m_results->FillNoteList(*m_count, notestore::sql::SelectRecycleBin());
    } catch (const std::exception&) {
        // A failed read is reported in a message box over this form.
        m_commands.MessageBox().ShowMessageBox("記事資料讀取失敗！", 1, &m_form,
                                               kRecyclePageColour);
    }
}

std::vector<notestore::NoteKey> RecyclePage::Keys(const std::vector<int>& rows) const {
    std::vector<notestore::NoteKey> keys;
    // Rows become keys in the order given.
    for (int row : rows) keys.push_back(m_results->Key(row));
    return keys;
}

void RecyclePage::TSpeedButton_UndelNoteRClick() {
    // An empty result from Restore means nothing was restored, and the list is left as it is.
    if (m_commands.Restore(Keys(m_results->PickedItems())).empty()) return;
    Reload();
}

void RecyclePage::TSpeedButton_RealDelNoteRClick() {
    if (m_commands.Purge(Keys(m_results->PickedItems()), false).empty()) return;
    Reload();
}

// Every row is collected, not only the picked ones, and Purge gets true where the single-note
// purge passes false.
void RecyclePage::TSpeedButton_RealDelAllNoteRClick() {
    std::vector<int> rows;
    for (int row = 0; row < m_results->Count(); ++row) rows.push_back(row);
    if (m_commands.Purge(Keys(rows), true).empty()) return;
    Reload();
}

void RecyclePage::ShowPreview(const notestore::NoteKey& key) {
    std::optional<notestore::NoteRecord> note;
    try {
        // A failed read leaves `note` empty, so the preview is cleared.
        note = notestore::ReadBinNote(m_db, key);
    } catch (const std::exception&) {
    }
    if (note)
        m_preview->Show(*note);
    else
        m_preview->Clear();
}

}  // namespace planner::mainwindow
