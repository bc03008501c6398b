#pragma once
// A list of rows in columns (the report view of the system's list view), a
// real child window with a header and scroll bars. Each row has a caption
// (column 0) and texts for the other columns; with check boxes each row
// also carries a check mark. A click on a row reports its index; the owner
// may colour rows and draw cells itself (OnDrawSubItem), as the class
// library's custom-draw events let it.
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

class ListView : public NativeControl {
public:
    ListView(Host& host, Control* parent, std::string name, bool checkBoxes = false);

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
    // The text of a cell (column 0 is the caption); empty outside the list.
    std::string Text(int item, int column) const;

    // No row selected (a list whose rows show their state in colours of
    // their own drops the selection's highlight).
    void ClearSelection();

    bool Checked(int item) const;
    void SetChecked(int item, bool checked);

    // The row's rectangle in the list's client coordinates (empty outside
    // the list).
    Rect ItemRect(int item) const;
    // The width of the list's client area.
    int ClientWidth() const;

    std::function<void(int item)> OnItemClick;
    std::function<void(ListCellDraw& cell)> OnDrawCell;

protected:
    std::optional<LRESULT> HandleReflected(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT CustomDraw(LPARAM lParam);
    TColor m_color = clWindow;
};

}  // namespace platform::ui
