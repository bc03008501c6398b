#pragma once
// A list of rows in columns (the report view of the system's list view), a
// real child window with a header and scroll bars. Each row has a caption
// (column 0) and texts for the other columns; with check boxes each row
// also carries a check mark. A click on a row reports its index; the owner
// may colour rows and draw cells itself (OnDrawSubItem), as the class
// library's custom-draw events let it. A list of owner data holds no rows:
// it knows only their count and asks for a cell's text (OnItemText) when it
// draws it, so a list of 100,000 rows costs no more than one of ten.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/NativeControl.h"

namespace platform::ui {

// One cell about to be drawn. The handler may change the colours the list
// draws it in, or draw it whole on `canvas` within `bounds` and set `drawn`.
struct ListCellDraw {
    Canvas& canvas;
    int item;
    int column;
    Rect bounds;  // in the list's client coordinates
    TColor background;
    TColor textColor;
    bool drawn = false;
};

struct ListViewOptions {
    bool checkBoxes = false;
    bool ownerData = false;    // rows asked for as they are drawn (SetItemCount, OnItemText)
    bool multiSelect = false;  // Shift and Ctrl pick several rows
    bool noHeader = false;     // no column header
};

class ListView : public NativeControl {
public:
    ListView(Host& host, Control* parent, std::string name, bool checkBoxes = false);
    ListView(Host& host, Control* parent, std::string name, const ListViewOptions& options);

    void SetFont(const Font& font);
    void SetColor(TColor color);

    void AddColumn(std::string_view caption, int width);
    int ColumnCount() const;
    int ColumnWidth(int column) const;
    // Where the column starts: the widths of the columns before it.
    int ColumnStart(int column) const;

    void Clear();
    // A row at the end: `caption` in column 0, `texts` in the next ones.
    // Returns its index.
    int AddItem(std::string_view caption, const std::vector<std::string>& texts = {});
    int Count() const;
    // A list of owner data: its number of rows (the selection is cleared).
    void SetItemCount(int count);
    // Draws those rows again (their texts are asked for anew).
    void RedrawItems(int first, int last);
    // The height of every row: at least `pixels` (the font may ask for
    // more, and the system adds a pixel of its own).
    void SetRowHeight(int pixels);
    // The text of a cell (column 0 is the caption); empty outside the list.
    std::string Text(int item, int column) const;

    // No row selected (a list whose rows show their state in colours of
    // their own drops the selection's highlight).
    void ClearSelection();
    bool Selected(int item) const;
    void SetSelected(int item, bool selected);
    // The selected rows in ascending order.
    std::vector<int> SelectedItems() const;
    int SelectedCount() const;
    // The row that has the focus rectangle, or -1.
    int FocusedItem() const;
    // Scrolls the list until the row shows.
    void EnsureVisible(int item);
    // The row at a point of the list's client area, or -1.
    int ItemAt(Point point) const;

    bool Checked(int item) const;
    void SetChecked(int item, bool checked);

    // The row's rectangle in the list's client coordinates (empty outside
    // the list).
    Rect ItemRect(int item) const;
    // The width of the list's client area.
    int ClientWidth() const;

    std::function<void(int item)> OnItemClick;
    // A left click on no row.
    std::function<void()> OnBlankClick;
    std::function<void(int item)> OnItemDoubleClick;
    // A right click, after the list picked the row under it (-1: no row).
    std::function<void(int item)> OnItemRightClick;
    // The text of a cell of a list of owner data.
    std::function<std::string(int item, int column)> OnItemText;
    std::function<void(ListCellDraw& cell)> OnDrawCell;

protected:
    std::optional<LRESULT> HandleReflected(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT CustomDraw(LPARAM lParam);
    void ItemText(LPARAM lParam);
    int HitItem(LPARAM lParam) const;
    TColor m_color = clWindow;
    std::wstring m_shownText;  // the cell text last handed to the list, kept while it copies it
};

}  // namespace platform::ui
