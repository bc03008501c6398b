/*
 * Builds and runs the overdue-alarm tool window: a draggable blue frame with a title, a close
 * button, a five-column owner-drawn list and a child panel for a note that is gone.
 * FindOverdueAlarms asks m_overdue for rows, keeps them in m_rows and mirrors them into the list
 * in the same order, because DrawCell paints each row from m_rows by its list index. A row click
 * marks the row and posts the opening of its note as a later UI task, guarded by a weak copy of
 * m_alive. When OpenNote reports false, the panel shows until a click or the timer closes it, and
 * closing it reads the list again.
 */
#include "planner/mainwindow/TTForm_OverdueAlarm.h"

#include <exception>

#include "planner/mainwindow/DayPlanIcons.h"
#include "planner/text/DayPlanText.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"

namespace ui = platform::ui;

namespace planner::mainwindow {

namespace {

// Geometry of the window, in client pixels.
constexpr ui::Size kClientSize{292, 257};
// The back panel covers the whole client area, so a drag anywhere on the frame moves the form.
constexpr ui::Rect kBack{0, 0, 292, 257};
constexpr ui::Rect kTitle{4, 2, 262, 20};
constexpr ui::Rect kClose{268, 3, 20, 18};
// Margins of two pixels: 2 + 288 + 2 = 292 wide and 24 + 231 + 2 = 257 high, the client size.
constexpr ui::Rect kList{2, 24, 288, 231};
// Centred across the window: (292 - 200) / 2 = 46.
constexpr ui::Rect kNoteDeleted{46, 110, 200, 40};

// One list column: its header text and its width in pixels.
struct Column {
    const char* caption;
    int width;
};
// The hidden key, the kind's picture, date, time and the note's text.
constexpr Column kColumns[] = {{"", 1}, {"類型", 40}, {"日期", 70}, {"時間", 40}, {"內容", 103}};

// The frame colour shows around the list and behind the title and close button.
constexpr ui::TColor kFrameColour = ui::RGBColor(0, 85, 170);
constexpr ui::TColor kBackColour = ui::RGBColor(222, 224, 254);
constexpr ui::TColor kNoteDeletedColour = ui::RGBColor(255, 255, 172);
// The panel's lifetime in milliseconds, given to the timer as its interval.
constexpr unsigned kNoteDeletedMs = 3000;

// Shared by the list and by DrawCell's text column, so painted text matches the list's own font.
const ui::Font kListFont{"新細明體", 9, 0, ui::clBlack};

}  // namespace

TTForm_OverdueAlarm::TTForm_OverdueAlarm(platform::db::Database& db)
    : Form("TTForm_OverdueAlarm", kClientSize, {.toolWindow = true, .stayOnTop = true}), m_db(db) {
    SetCaption("Dorvel 過期鬧鈴");
    SetColor(kFrameColour);
    // With no bevel, the panel is a flat field of the frame colour.
    auto& back = Add<ui::Panel>(nullptr, "TPanel_Back", kBack);
    back.SetColor(kFrameColour);
    back.SetBevel(ui::Bevel::None);
    back.SetDragsForm(true);

    m_title = &Add<ui::Label>(nullptr, "TLabel_Title", kTitle);
    m_title->SetFont({"新細明體", 9, 0, ui::clWhite});
    m_title->SetLayout(ui::Layout::Centre);
    m_title->SetEndEllipsis(true);
    // The title drags the form too, since it covers most of the top strip.
    m_title->SetDragsForm(true);

    m_close = &Add<ui::SpeedButton>(nullptr, "TSpeedButton_Close", kClose, "X");
    m_close->SetFlat(true);
    m_close->SetTransparent(true);
    m_close->SetFont({"Arial", 9, ui::fsBold, ui::clWhite});
    m_close->SetHint("關閉");
    m_close->SetCursor(ui::Cursor::HandPoint);
    m_close->OnClick = [this] {
        // The panel goes with the window: a pending timer opens nothing.
        m_noteDeletedTimer->Stop();
        m_noteDeleted->SetVisible(false);
        Close();
    };

    // Columns are added in kColumns order, so kKindColumn (1) and kTextColumn (4) match the kind
    // and text captions.
    m_list = &Add<ui::ListView>(nullptr, "TRzListView_Overdue", kList, true);
    m_list->SetFont(kListFont);
    m_list->SetColor(kRowColour);
    for (const Column& column : kColumns) m_list->AddColumn(column.caption, column.width);
    m_list->OnItemClick = [this](int item) { TRzListView_OverdueClick(item); };
    // DrawCell paints only the kind and text columns; for other cells it leaves cell.drawn unset.
    m_list->OnDrawCell = [this](ui::ListCellDraw& cell) { DrawCell(cell); };

    // Over the list, which is a window of its own: the panel is one too.
    m_noteDeleted = &Add<ui::ChildWindow>(nullptr, "TPanel_NoteDeleted", kNoteDeleted);
    m_noteDeleted->SetColor(kNoteDeletedColour);
    m_noteDeleted->SetHint("關閉");
    m_noteDeleted->SetCursor(ui::Cursor::HandPoint);
    // The red border is drawn in the panel's own coordinates, sized from kNoteDeleted.
    m_noteDeleted->OnPaint = [](ui::Canvas& canvas) {
        canvas.FrameRect({0, 0, kNoteDeleted.width, kNoteDeleted.height}, ui::clRed);
    };
    // Both the panel and its label close on a click: the label fills the panel and would otherwise
    // take every click.
    m_noteDeleted->OnClick = [this] { CloseNoteDeleted(); };
    auto& message = m_noteDeleted->Add<ui::Label>(
        nullptr, "TLabel_NoteDeleted", ui::Rect{0, 0, kNoteDeleted.width, kNoteDeleted.height},
        "記事已被刪除");
    message.SetFont({"新細明體", 12, ui::fsBold, ui::clRed});
    message.SetAlignment(ui::Alignment::Centre);
    message.SetLayout(ui::Layout::Centre);
    message.SetCursor(ui::Cursor::HandPoint);
    message.OnClick = [this] { CloseNoteDeleted(); };
    // Hidden until OpenNote reports a note that is gone.
    m_noteDeleted->SetVisible(false);

    m_noteDeletedTimer = &AddTimer("TTimer_NoteDeleted", kNoteDeletedMs);
    // CloseNoteDeleted stops the timer, so each Start gives one tick.
    m_noteDeletedTimer->OnTimer = [this] { CloseNoteDeleted(); };

    // Bottom right, above the task bar.
    OnShow = [this] {
        const ui::Size screen = ui::ScreenSize();
        // For example, on a 1920 x 1080 screen the window goes to x = 1920 - 292 = 1628 and y =
        // 1080 - 257 - 30 = 793.
        SetPosition({screen.width - kClientSize.width, screen.height - kClientSize.height - 30});
    };
}

// The shared flag is destroyed with the form, which expires the weak copies held by posted click
// tasks, so they return without touching the form.
TTForm_OverdueAlarm::~TTForm_OverdueAlarm() {
    *m_alive = false;
}

void TTForm_OverdueAlarm::FindOverdueAlarms() {
    // Without a clock nothing is read, and the list stays as it was.
    if (!Now) return;
    std::vector<alarms::OverdueAlarm> rows;
    try {
        // The third argument tells the reader whether the list is empty, which is when the check
        // window moves on.
        rows = m_overdue.Find(m_db, Now(), m_list->Count() == 0);
    } catch (const std::exception&) {
        // An unreadable database lists nothing new; the next check reads again.
        return;
    }
    // The title and rows change only after a successful read.
    m_title->SetCaption(m_overdue.Title());
    m_rows = std::move(rows);
    // The list is rebuilt from m_rows in order, so list row i is m_rows[i] for DrawCell.
    m_list->Clear();
    for (const alarms::OverdueAlarm& row : m_rows)
        m_list->AddItem(row.Key, {row.Kind, row.Date, row.Time, row.Text});
    // An empty result empties the list, but the window is not hidden here.
    if (m_rows.empty()) return;
    // Every row starts unclicked, so all of them paint in kRowColour after a refill.
    for (int i = 0; i < m_list->Count(); ++i) m_list->SetChecked(i, false);
    ShowNoActivate();
}

void TTForm_OverdueAlarm::BringToFrontIfShowing() {
    if (!Visible()) return;
    // Raises the window among the topmost windows again, without moving, sizing or activating it.
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TTForm_OverdueAlarm::SetListEnabled(bool enabled) {
    m_list->SetEnabled(enabled);
}

void TTForm_OverdueAlarm::TRzListView_OverdueClick(int item) {
    // Ignores indexes outside the rows, such as -1 for a click below the last row.
    if (item < 0 || item >= m_list->Count()) return;
    // Clicked rows keep their own colour, which no selection covers.
    m_list->SetChecked(item, true);
    // Without a selection, the clicked-row colour shows instead of the selection highlight.
    m_list->ClearSelection();
    // The key is read now because the list may be refilled before the posted task runs.
    const std::string key = m_list->Text(item, 0);
    // After the click: opening the note runs the message loop.
    ui::PostUiTask([alive = std::weak_ptr<bool>(m_alive), this, key] {
        if (alive.expired() || !OpenNote) return;
        // It starts as true, so an exception from OpenNote leaves the panel hidden.
        bool opened = true;
        try {
            opened = OpenNote(key);
        } catch (const std::exception&) {
            // A note that cannot be opened for another reason is left alone.
        }
        // Checked again because OpenNote runs the message loop, during which the form may be
        // destroyed.
        if (opened || alive.expired()) return;
        m_noteDeleted->SetVisible(true);
        // HWND_TOP lifts the panel above the list, which is a sibling window.
        SetWindowPos(m_noteDeleted->Handle(), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        m_noteDeletedTimer->Start();
    });
}

void TTForm_OverdueAlarm::CloseNoteDeleted() {
    m_noteDeletedTimer->Stop();
    m_noteDeleted->SetVisible(false);
    // Re-reads the overdue alarms, so the list follows the store after the note was found gone.
    FindOverdueAlarms();
}

void TTForm_OverdueAlarm::DrawCell(ui::ListCellDraw& cell) {
    // Cells with no matching entry in m_rows are left to the list to paint.
    if (cell.item < 0 || static_cast<size_t>(cell.item) >= m_rows.size()) return;
    // The background comes from the row's checked state, which a click sets and a refill clears.
    cell.background = m_list->Checked(cell.item) ? kClickedRowColour : kRowColour;
    const alarms::OverdueAlarm& row = m_rows[static_cast<size_t>(cell.item)];
    if (cell.column == kKindColumn) {
        cell.canvas.FillRect(cell.bounds, cell.background);
        if (!row.Kind.empty()) {
            // The icon is centred in the cell. For example, an icon 16 pixels wide in the 40-pixel
            // kind column starts 12 pixels in.
            const ui::Point origin{
                cell.bounds.left + (cell.bounds.width - kNoteIconSize.width) / 2,
                cell.bounds.top + (cell.bounds.height - kNoteIconSize.height) / 2};
            // AlarmMarkFor picks the picture from the row's kind text; an empty kind gets only the
            // background.
            DrawNoteIcon(cell.canvas, AlarmMarkFor(row.Kind).Icon, origin);
        }
        cell.drawn = true;
    } else if (cell.column == kTextColumn) {
        cell.canvas.FillRect(cell.bounds, cell.background);
        // The number of characters shown comes from the list's width and the x where the text
        // column starts.
        const size_t shown =
            alarms::OverdueTextLength(m_list->Bounds().width, m_list->ColumnStart(kTextColumn));
        ui::Rect text = cell.bounds;
        // A 4-pixel inset on the left, taken from the width too, so the right edge stays put.
        text.left += 4;
        text.width -= 4;
        cell.canvas.TextRect(alarms::FirstCharacters(row.Text, shown), text, kListFont,
                             {ui::Alignment::Left, ui::Layout::Centre});
        cell.drawn = true;
    }
}

}  // namespace planner::mainwindow
