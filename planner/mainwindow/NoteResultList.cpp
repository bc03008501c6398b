#include "planner/mainwindow/NoteResultList.h"

#include <windows.h>

#include <algorithm>

#include "planner/mainwindow/DayPlanIcons.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/text/DayPlanText.h"
#include "platform/db/Database.h"
#include "platform/text/Big5.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"

namespace planner::mainwindow {

namespace {

constexpr int kRowHeight = 16;
constexpr ui::TColor kPickedColour = 16706010;
constexpr ui::TColor kFinishedColour = 13750737;
constexpr char kMark[] = "。";
// Rows kept for drawing before the store is emptied: several screens.
constexpr size_t kRowsKept = 512;

ui::Font ListFont(ui::TColor colour = ui::clBlack) {
    return {"新細明體", 9, 0, colour};
}

// The photo mark of column 5 (TImage_IsPhoto): a small camera.
void DrawPhotoMark(ui::Canvas& canvas, ui::Point at) {
    canvas.FillRect({at.x + 1, at.y + 4, 14, 10}, ui::RGBColor(64, 64, 64));
    canvas.FillRect({at.x + 5, at.y + 2, 6, 2}, ui::RGBColor(64, 64, 64));
    canvas.DrawShape(ui::ShapeType::Circle, {at.x + 4, at.y + 5, 8, 8}, {ui::clWhite, 1},
                     {ui::RGBColor(120, 170, 220)});
}

// The alarm mark of column 4 by the first character of Alarm_Type; other
// characters have none.
std::optional<NoteIconKind> AlarmIcon(std::string_view alarmType) {
    if (alarmType.empty()) return std::nullopt;
    switch (alarmType.front()) {
        case '0':
            return NoteIconKind::AlarmSpeaker;
        case '1':
            return NoteIconKind::AlarmMusic;
        case '2':
            return NoteIconKind::AlarmSilent;
        case '3':
            return NoteIconKind::AlarmShutdown;
        case '4':
            return NoteIconKind::AlarmRestart;
        default:
            return std::nullopt;
    }
}

// The text column shows at most (width + 4) / 6 bytes of the text's Big5
// form, cut between characters: what fits the column in the list's font.
// Its lines are joined by a space (a line break would draw as boxes).
std::string CutForColumn(const std::string& text, int columnWidth) {
    const size_t bytes = static_cast<size_t>(std::max(0, columnWidth + 4) / 6);
    std::string line;
    line.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        line += text[i] == '\n' || text[i] == '\r' ? ' ' : text[i];
    }
    const std::string big5 = platform::text::ToBig5(line).Bytes;
    return platform::text::FromBig5(platform::text::CutBig5(big5, bytes));
}

}  // namespace

NoteResultList::NoteResultList(ui::Form& form, ui::Control* parent, std::string name,
                               const ui::Rect& area, int timeWidth, int contentWidth,
                               platform::db::Database& db, NoteListKind kind)
    : m_db(db), m_kind(kind) {
    m_view = &form.Add<ui::ListView>(
        parent, std::move(name), area,
        ui::ListViewOptions{.ownerData = true, .multiSelect = true, .noHeader = true});
    m_view->SetFont(ListFont());
    m_view->SetRowHeight(kRowHeight);
    const std::pair<const char*, int> columns[] = {
        {"", 1},      {"日期", 64}, {"時段", timeWidth},        {"便利貼", 51},
        {"鬧鈴", 38}, {"照片", 38}, {"記事內容", contentWidth},
    };
    for (const auto& [caption, width] : columns) m_view->AddColumn(caption, width);
    m_view->OnItemText = [this](int row, int column) { return CellText(row, column); };
    m_view->OnDrawCell = [this](ui::ListCellDraw& cell) { DrawCell(cell); };
    m_view->OnItemClick = [this](int row) { Click(row); };
    m_view->OnBlankClick = [this] {
        m_view->ClearSelection();
        if (OnNothingPicked) OnNothingPicked();
    };
    m_view->OnItemDoubleClick = [this](int row) {
        if (OnOpen && m_view->Selected(row)) OnOpen(Key(row));
    };
    m_view->OnItemRightClick = [this](int) {
        if (!OnMenu) return;
        const DWORD at = GetMessagePos();
        OnMenu({static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))});
    };
}

NoteResultList::~NoteResultList() {
    m_view->SetItemCount(0);
    m_view->OnItemText = nullptr;
    m_view->OnDrawCell = nullptr;
    m_view->OnItemClick = nullptr;
    m_view->OnBlankClick = nullptr;
    m_view->OnItemDoubleClick = nullptr;
    m_view->OnItemRightClick = nullptr;
}

void NoteResultList::FillNoteList(ui::Label& countLabel, const std::string& sql,
                                  std::string_view keywordHex) {
    Clear();
    countLabel.SetCaption("共 0 筆");
    m_keys = notestore::ReadNoteKeys(m_db, sql, keywordHex);
    countLabel.SetCaption("共 " + std::to_string(m_keys.size()) + " 筆");
    m_view->SetItemCount(Count());
}

void NoteResultList::Clear() {
    m_keys.clear();
    m_rows.clear();
    m_rowsRead = 0;
    m_view->SetItemCount(0);
}

int NoteResultList::RowOf(const notestore::NoteKey& key) const {
    const auto found = std::find(m_keys.begin(), m_keys.end(), key);
    return found == m_keys.end() ? -1 : static_cast<int>(found - m_keys.begin());
}

std::string NoteResultList::Caption(int row) const {
    if (row < 0 || row >= Count()) return {};
    return notestore::MakeNoteKey(Key(row));
}

void NoteResultList::RefreshItem(const notestore::NoteKey& key) {
    const int row = RowOf(key);
    if (row < 0) return;
    m_rows.erase(row);
    m_view->RedrawItems(row, row);
}

void NoteResultList::RemoveRows(const std::vector<int>& rows) {
    std::vector<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        if (*it >= 0 && *it < Count()) m_keys.erase(m_keys.begin() + *it);
    m_rows.clear();
    m_view->SetItemCount(Count());
}

NoteResultList::Row NoteResultList::ReadRow(const notestore::NoteKey& key) {
    Row row;
    std::optional<notestore::NoteRecord> note;
    try {
        note = m_kind == NoteListKind::Live ? notestore::ReadLiveNote(m_db, key)
                                            : notestore::ReadBinNote(m_db, key);
    } catch (const std::exception&) {
        // A row that cannot be read shows only its key.
    }
    ++m_rowsRead;
    if (!note) return row;
    row.found = true;
    row.date = std::to_string(note->Build_year) + "." + std::to_string(note->Build_month) + "." +
               std::to_string(note->Build_day);
    row.time = note->BeginTime + " - " + note->EndTime;
    row.sticky = note->Note_Flag == 1 ? kMark : "";
    row.alarm = note->Alarm_Flag == 1 ? note->Alarm_Type : "";
    row.photo = note->Photo_Flag == 1 ? kMark : "";
    row.text = note->Content;
    row.formColor = ParseColorText(note->Form_Color, ui::clWhite);
    row.fontColor = ParseColorText(note->Font_Color, ui::clBlack);
    row.finished = note->IsFinish_Flag == 1;
    return row;
}

const NoteResultList::Row& NoteResultList::RowAt(int row) {
    if (const auto found = m_rows.find(row); found != m_rows.end()) return found->second;
    if (m_rows.size() >= kRowsKept) m_rows.clear();
    return m_rows.emplace(row, ReadRow(Key(row))).first->second;
}

std::string NoteResultList::CellText(int row, int column) {
    if (row < 0 || row >= Count()) return {};
    if (column == 0) return Caption(row);
    const Row& r = RowAt(row);
    switch (column) {
        case 1:
            return r.date;
        case 2:
            return r.time;
        case 3:
            return r.sticky;
        case 4:
            return r.alarm;
        case 5:
            return r.photo;
        case 6:
            return r.text;
        default:
            return {};
    }
}

void NoteResultList::DrawCell(ui::ListCellDraw& cell) {
    if (cell.item < 0 || cell.item >= Count()) return;
    const Row& row = RowAt(cell.item);
    const ui::Rect& box = cell.bounds;
    ui::TColor background = ui::clWhite;
    if (m_view->Selected(cell.item))
        background = kPickedColour;
    else if (cell.column == 6)
        background = row.formColor;
    else if (row.finished)
        background = kFinishedColour;
    cell.canvas.FillRect(box, background);
    cell.drawn = true;
    const ui::Point iconAt{box.left + box.width / 2 - 8, box.top + (box.height - 16) / 2};
    const ui::TextFormat line{.layout = ui::Layout::Centre};
    switch (cell.column) {
        case 1:
        case 2: {
            const std::string& text = cell.column == 1 ? row.date : row.time;
            cell.canvas.TextRect(text, {box.left + 3, box.top, box.width - 3, box.height},
                                 ListFont(), line);
            break;
        }
        case 3:
            if (!row.sticky.empty()) DrawNoteIcon(cell.canvas, NoteIconKind::Sticky, iconAt);
            break;
        case 4:
            if (const auto icon = AlarmIcon(row.alarm)) DrawNoteIcon(cell.canvas, *icon, iconAt);
            break;
        case 5:
            if (!row.photo.empty()) DrawPhotoMark(cell.canvas, iconAt);
            break;
        case 6:
            cell.canvas.TextRect(CutForColumn(row.text, box.width),
                                 {box.left + 2, box.top, box.width - 2, box.height},
                                 ListFont(row.fontColor), line);
            break;
        default:
            break;
    }
}

void NoteResultList::Click(int row) {
    // The row clicked when it is picked, else the first picked one.
    int shown = m_view->Selected(row) ? row : -1;
    if (shown < 0) {
        const std::vector<int> picked = PickedItems();
        if (!picked.empty()) shown = picked.front();
    }
    if (shown < 0) {
        m_view->ClearSelection();
        if (OnNothingPicked) OnNothingPicked();
        return;
    }
    // Every press on a picked row draws all picked rows again.
    for (int picked : PickedItems()) m_view->RedrawItems(picked, picked);
    if (OnPreview) OnPreview(Key(shown));
}

}  // namespace planner::mainwindow
