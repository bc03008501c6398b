#pragma once
// The list of found notes shared by the search tab (TRzListView_Search,
// live notes) and the recycle tab (TRzListView_Recycle, notes in the bin):
// seven columns without a header (key, date, time span, sticky, alarm,
// photo, text), rows drawn by their note's state, several rows picked with
// Shift and Ctrl.
//
// The list holds only the keys of its rows. It is a list of owner data: the
// system list asks for a row as it draws it, and the row's note is read then
// (and kept while it stays near the view), so listing 100,000 notes costs
// one statement and a vector of keys, not 100,000 list items.
//
// The picked rows (PickedItems) are the list's selection: the system list
// is their one owner, and it keeps the picking rules (a plain press keeps
// only the row pressed, Shift and Ctrl add, the right button on a picked
// row keeps all picks).
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteRecord.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"

namespace platform::db {
class Database;
}

namespace platform::ui {
class Label;
}

namespace planner::mainwindow {

namespace ui = platform::ui;

// Which notes a list shows, and so how it reads a row's note.
enum class NoteListKind { Live, Bin };

class NoteResultList {
public:
    // `contentWidth` and `timeWidth`: the widths of the text and time
    // columns (330 / 74 on the search tab, 656 / 75 on the recycle tab).
    NoteResultList(ui::Form& form, ui::Control* parent, std::string name, const ui::Rect& area,
                   int timeWidth, int contentWidth, platform::db::Database& db, NoteListKind kind);
    // The list (the form's) outlives this object: it asks nothing more.
    ~NoteResultList();
    NoteResultList(const NoteResultList&) = delete;
    NoteResultList& operator=(const NoteResultList&) = delete;

    // FillNoteList: runs `sql` (a note query), keeps its rows' keys (with
    // `keywordHex`, only the rows whose text holds the keyword starting at one
    // of its characters), nothing picked, and writes "共 n 筆" into `countLabel`.
    // Raises platform::db::DbError when the query fails (the list is then
    // empty and the label says 0).
    void FillNoteList(ui::Label& countLabel, const std::string& sql,
                      std::string_view keywordHex = {});
    // Empties the list (ClearNotePreview's part of the list).
    void Clear();

    int Count() const { return static_cast<int>(m_keys.size()); }
    const notestore::NoteKey& Key(int row) const { return m_keys.at(static_cast<size_t>(row)); }
    // The row of that note, or -1.
    int RowOf(const notestore::NoteKey& key) const;
    // Column 0: the note's key text.
    std::string Caption(int row) const;

    // The picked rows in list order.
    std::vector<int> PickedItems() const { return m_view->SelectedItems(); }
    int PickedCount() const { return m_view->SelectedCount(); }

    // RefreshSearchItem: the row of that note, if listed, shows the note as
    // it is stored now.
    void RefreshItem(const notestore::NoteKey& key);
    // Takes rows out of the list (notes that left it); nothing picked.
    void RemoveRows(const std::vector<int>& rows);

    ui::ListView& View() { return *m_view; }

    // A click on a picked row (the preview shows it).
    std::function<void(const notestore::NoteKey& key)> OnPreview;
    // A click on no row: the picks are gone (the preview empties).
    std::function<void()> OnNothingPicked;
    // A double click on a row.
    std::function<void(const notestore::NoteKey& key)> OnOpen;
    // The right button over the list, after its picking (screen point).
    std::function<void(ui::Point screen)> OnMenu;

    // Rows read since the list was filled (the benchmark reports it).
    int RowsRead() const noexcept { return m_rowsRead; }

private:
    // What a row shows, read when it is first drawn.
    struct Row {
        bool found = false;
        std::string date, time, sticky, alarm, photo, text;
        ui::TColor formColor = ui::clWhite;
        ui::TColor fontColor = ui::clBlack;
        bool finished = false;
    };
    const Row& RowAt(int row);
    Row ReadRow(const notestore::NoteKey& key);
    std::string CellText(int row, int column);
    void DrawCell(ui::ListCellDraw& cell);
    void Click(int row);

    platform::db::Database& m_db;
    NoteListKind m_kind;
    ui::ListView* m_view = nullptr;  // owned by the form
    std::vector<notestore::NoteKey> m_keys;
    // Rows read for drawing; emptied when it grows past a few screens, so
    // it never holds more than the rows near the view.
    std::unordered_map<int, Row> m_rows;
    int m_rowsRead = 0;
};

}  // namespace planner::mainwindow
