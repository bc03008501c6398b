#pragma once
// One day cell's list of notes on the month page: rows of 16 pixels, each a
// time column (begin time, three 2-pixel flag bars under it, grey when the
// note is finished) and a text column in the note's colours. A windowless
// control: the page's 37 cells cost no window, and a day of thousands of
// notes costs only its rows' texts. The wheel scrolls the rows; a thin
// thumb at the right edge shows where the view lies in a longer day.
#include <string>
#include <vector>

#include "planner/notestore/NoteRecord.h"
#include "platform/ui/Color.h"
#include "platform/ui/Control.h"

namespace planner::mainwindow {

namespace ui = platform::ui;

// What one row shows of its note.
struct MonthRow {
    std::string NoteKey;
    std::string BeginTime;
    std::string EndTime;
    std::string Text;  // the note's content, cut when drawn
    bool Sticky = false;
    bool Alarm = false;
    bool Photo = false;
    bool Finished = false;
    ui::TColor FontColor = ui::clBlack;
    ui::TColor FormColor = ui::clWhite;
};
MonthRow MakeMonthRow(const notestore::NoteRecord& note);

inline constexpr int kMonthRowHeight = 16;
inline constexpr int kMonthTimeColumn = 36;  // the time column's width
// Colours of a row.
inline constexpr ui::TColor kPickedRowColor = 16706010;
inline constexpr ui::TColor kFinishedTimeColor = 13750737;
inline constexpr ui::TColor kStickyBarColor = 15759360;
inline constexpr ui::TColor kAlarmBarColor = 4474111;
inline constexpr ui::TColor kPhotoBarColor = 50688;

class MonthCellList : public ui::Control {
public:
    MonthCellList(ui::Host& host, ui::Control* parent, std::string name, int cellIndex);

    int CellIndex() const noexcept { return m_cellIndex; }
    int Day = 0;  // the day the cell holds, 0 for a cell outside the month

    void Clear();
    void AddRow(MonthRow row);
    // Replaces the row of the same note; false when the note has no row here.
    bool ReplaceRow(const MonthRow& row);
    int Count() const noexcept { return static_cast<int>(m_rows.size()); }
    const MonthRow& Row(int index) const { return m_rows.at(size_t(index)); }
    int FindRow(const std::string& noteKey) const;

    // The selected row (-1 for none) and the rows drawn as picked.
    int Selected() const noexcept { return m_selected; }
    const std::vector<int>& Picked() const noexcept { return m_picked; }
    // Selects a row and picks it alone (-1 clears both).
    void SelectRow(int index);
    // Forgets the picked rows and the selection.
    void ClearPicked();

    // The row under a point in the control's coordinates, -1 below the last.
    int RowAt(ui::Point point) const;
    // The first row shown; scrolling keeps the last row at the bottom at most.
    int TopRow() const noexcept { return m_top; }
    void ScrollRows(int rows);
    // Scrolls so that the row is shown.
    void ShowRow(int index);
    int VisibleRows() const;
    // Where a row lies in the control (empty when it is scrolled out).
    ui::Rect RowRect(int index) const;

protected:
    void Paint(ui::Canvas& canvas) override;

private:
    bool Overflows() const;
    void PaintRow(ui::Canvas& canvas, int index, int top, int width);

    int m_cellIndex;
    std::vector<MonthRow> m_rows;
    int m_selected = -1;
    std::vector<int> m_picked;
    int m_top = 0;
};

}  // namespace planner::mainwindow
