/*
 * Drives a system list view in report mode through messages to its handle. Ordinary rows are
 * inserted with their texts; a list of owner data gets only a count and fills each cell on
 * LVN_GETDISPINFOW through OnItemText. Notifications reflected back arrive in HandleReflected,
 * which turns clicks into the On* callbacks and custom-draw stages into OnDrawCell calls, with
 * m_color as each cell's default background. Most readers check their indexes against Count and
 * ColumnCount and return an empty value outside the list.
 */
#include "platform/ui/ListView.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/ui/Host.h"
#include "platform/win/WideText.h"

namespace platform::ui {

namespace {

// Edges to origin and size: {10, 20, 110, 70} becomes left 10, top 20, width 100, height 50.
Rect FromRECT(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace

ListView::ListView(Host& host, Control* parent, std::string name, bool checkBoxes)
    : ListView(host, parent, std::move(name), ListViewOptions{.checkBoxes = checkBoxes}) {}

ListView::ListView(Host& host, Control* parent, std::string name, const ListViewOptions& options)
    : NativeControl(host, parent, std::move(name)) {
    DWORD style = LVS_REPORT | LVS_SHOWSELALWAYS | WS_TABSTOP;
    // Single selection unless the options ask for several rows.
    if (!options.multiSelect) style |= LVS_SINGLESEL;
    if (options.ownerData) style |= LVS_OWNERDATA;
    if (options.noHeader) style |= LVS_NOCOLUMNHEADER;
    CreateHandle(WC_LISTVIEWW, style, WS_EX_CLIENTEDGE);
    DWORD extended = LVS_EX_FULLROWSELECT;
    if (options.checkBoxes) extended |= LVS_EX_CHECKBOXES;
    // Mask and value are the same bits, so only these extended styles are switched on and the
    // others are left as they are.
    SendMessageW(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
}

void ListView::SetFont(const Font& font) {
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(HostWindow().Fonts().Get(font)),
                 TRUE);
}

void ListView::SetColor(TColor color) {
    m_color = color;
    // Both the list's background and the text's background take the colour, so a cell's text has
    // no band of another colour behind it; m_color also becomes the default background CustomDraw
    // hands to OnDrawCell.
    const COLORREF rgb = ColorToRGB(color);
    SendMessageW(Handle(), LVM_SETBKCOLOR, 0, static_cast<LPARAM>(rgb));
    SendMessageW(Handle(), LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(rgb));
    InvalidateRect(Handle(), nullptr, TRUE);
}

void ListView::AddColumn(std::string_view caption, int width) {
    std::wstring text = win::Widen(caption);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = text.data();
    column.cx = width;
    // The next free sub-item index, so the column goes after the existing ones.
    column.iSubItem = ColumnCount();
    SendMessageW(Handle(), LVM_INSERTCOLUMNW, static_cast<WPARAM>(column.iSubItem),
                 reinterpret_cast<LPARAM>(&column));
}

int ListView::ColumnCount() const {
    const HWND header = reinterpret_cast<HWND>(SendMessageW(Handle(), LVM_GETHEADER, 0, 0));
    // The header holds one item per column; a list without a header reads as having no columns.
    return header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int ListView::ColumnWidth(int column) const {
    if (column < 0 || column >= ColumnCount()) return 0;
    return static_cast<int>(SendMessageW(Handle(), LVM_GETCOLUMNWIDTH, column, 0));
}

int ListView::ColumnStart(int column) const {
    int start = 0;
    // Sums the widths of the columns before `column`, stopping at the last one: with widths 80 and
    // 120, column 2 starts at 200, as does any later column; a negative column starts at 0.
    for (int i = 0; i < column && i < ColumnCount(); ++i) start += ColumnWidth(i);
    return start;
}

void ListView::Clear() {
    SendMessageW(Handle(), LVM_DELETEALLITEMS, 0, 0);
}

int ListView::AddItem(std::string_view caption, const std::vector<std::string>& texts) {
    std::wstring text = win::Widen(caption);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    // Inserting at Count puts the row at the end.
    item.iItem = Count();
    item.pszText = text.data();
    const int index = static_cast<int>(
        SendMessageW(Handle(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    // A failed insert returns its negative result before any column text is set.
    if (index < 0) return index;
    for (size_t i = 0; i < texts.size(); ++i) {
        std::wstring sub = win::Widen(texts[i]);
        LVITEMW cell{};
        // texts[0] goes to column 1, since column 0 holds the caption.
        cell.iSubItem = static_cast<int>(i + 1);
        cell.pszText = sub.data();
        SendMessageW(Handle(), LVM_SETITEMTEXTW, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&cell));
    }
    return index;
}

int ListView::Count() const {
    return static_cast<int>(SendMessageW(Handle(), LVM_GETITEMCOUNT, 0, 0));
}

void ListView::SetItemCount(int count) {
    // The selection is dropped before the count changes; a negative count is taken as 0.
    ClearSelection();
    SendMessageW(Handle(), LVM_SETITEMCOUNT, static_cast<WPARAM>(count < 0 ? 0 : count), 0);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void ListView::RedrawItems(int first, int last) {
    SendMessageW(Handle(), LVM_REDRAWITEMS, static_cast<WPARAM>(first), last);
}

void ListView::SetRowHeight(int pixels) {
    // The list makes its rows as high as its small images: a list of
    // 1-pixel-wide images of that height (never drawn) sets the height.
    // The list owns the image list it holds (it destroys it with itself);
    // one it gives back is ours to destroy.
    HIMAGELIST images = ImageList_Create(1, pixels, ILC_COLOR24, 1, 1);
    // Without an image list the row height stays as it was.
    if (!images) return;
    const auto previous = reinterpret_cast<HIMAGELIST>(
        SendMessageW(Handle(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images)));
    if (previous) ImageList_Destroy(previous);
}

std::string ListView::Text(int item, int column) const {
    if (item < 0 || item >= Count() || column < 0 || column >= ColumnCount()) return {};
    // The list copies at most the buffer's size: grow it until the text fits.
    for (size_t size = 256;; size *= 2) {
        std::wstring buffer(size, L'\0');
        LVITEMW cell{};
        cell.iSubItem = column;
        cell.pszText = buffer.data();
        cell.cchTextMax = static_cast<int>(size);
        const auto length =
            static_cast<size_t>(SendMessageW(Handle(), LVM_GETITEMTEXTW, static_cast<WPARAM>(item),
                                             reinterpret_cast<LPARAM>(&cell)));
        // The text surely fits only if it leaves the terminator a character to spare; a length of
        // size-1 may be a cut text, so the buffer doubles: a 300-character text gives 255 in 256,
        // then 300 in 512.
        if (length + 1 < size) {
            buffer.resize(length);
            return win::Narrow(buffer);
        }
    }
}

void ListView::ClearSelection() {
    LVITEMW state{};
    // Item -1 applies the state to every row, clearing both selection and focus.
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = 0;
    SendMessageW(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(&state));
}

bool ListView::Selected(int item) const {
    if (item < 0 || item >= Count()) return false;
    return (SendMessageW(Handle(), LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_SELECTED) &
            LVIS_SELECTED) != 0;
}

void ListView::SetSelected(int item, bool selected) {
    if (item < 0 || item >= Count()) return;
    LVITEMW state{};
    // Deselecting masks only the selected bit, so the focus stays; selecting also moves the focus
    // to the row.
    state.stateMask = LVIS_SELECTED | (selected ? LVIS_FOCUSED : 0);
    state.state = selected ? LVIS_SELECTED | LVIS_FOCUSED : 0;
    SendMessageW(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(item),
                 reinterpret_cast<LPARAM>(&state));
}

std::vector<int> ListView::SelectedItems() const {
    std::vector<int> items;
    // LVM_GETNEXTITEM from -1 finds the first selected row, and from each found row the next one,
    // until it answers -1.
    for (int item = -1;;) {
        item = static_cast<int>(
            SendMessageW(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(item), LVNI_SELECTED));
        if (item < 0) return items;
        items.push_back(item);
    }
}

int ListView::SelectedCount() const {
    return static_cast<int>(SendMessageW(Handle(), LVM_GETSELECTEDCOUNT, 0, 0));
}

int ListView::FocusedItem() const {
    return static_cast<int>(
        SendMessageW(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

void ListView::EnsureVisible(int item) {
    SendMessageW(Handle(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), FALSE);
}

int ListView::ItemAt(Point point) const {
    LVHITTESTINFO hit{};
    // Sub-item hit testing finds a row under a point over any of its columns, not only column 0.
    hit.pt = {point.x, point.y};
    return static_cast<int>(
        SendMessageW(Handle(), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

bool ListView::Checked(int item) const {
    if (item < 0 || item >= Count()) return false;
    const auto state =
        SendMessageW(Handle(), LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_STATEIMAGEMASK);
    // The state image index sits in bits 12 to 15: 2 is the checked box and 1 the empty one.
    return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

void ListView::SetChecked(int item, bool checked) {
    if (item < 0 || item >= Count()) return;
    LVITEMW state{};
    state.stateMask = LVIS_STATEIMAGEMASK;
    state.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    SendMessageW(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(item),
                 reinterpret_cast<LPARAM>(&state));
}

Rect ListView::ItemRect(int item) const {
    if (item < 0 || item >= Count()) return {};
    RECT r{};
    // LVM_GETITEMRECT reads which rectangle to return from the left field; LVIR_BOUNDS is the
    // whole row.
    r.left = LVIR_BOUNDS;
    if (!SendMessageW(Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(item),
                      reinterpret_cast<LPARAM>(&r)))
        return {};
    return FromRECT(r);
}

int ListView::ClientWidth() const {
    RECT r{};
    GetClientRect(Handle(), &r);
    return r.right - r.left;
}

std::optional<LRESULT> ListView::HandleReflected(UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_NOTIFY) return std::nullopt;
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    switch (header->code) {
        case NM_CUSTOMDRAW:
            return CustomDraw(lParam);
        case NM_CLICK: {
            const int item = HitItem(lParam);
            // A click beside the rows reaches OnBlankClick instead of OnItemClick.
            if (item >= 0) {
                if (OnItemClick) OnItemClick(item);
            } else if (OnBlankClick) {
                OnBlankClick();
            }
            return 0;
        }
        case NM_DBLCLK: {
            const int item = HitItem(lParam);
            if (item >= 0 && OnItemDoubleClick) OnItemDoubleClick(item);
            return 0;
        }
        case NM_RCLICK:
            // Called with -1 as well, when no row is under the press.
            if (OnItemRightClick) OnItemRightClick(HitItem(lParam));
            return 0;
        case LVN_GETDISPINFOW:
            ItemText(lParam);
            return 0;
        default:
            return std::nullopt;
    }
}

int ListView::HitItem(LPARAM lParam) const {
    // The row under the press; the list's own item may be -1 for a press
    // beside the first column.
    const POINT at = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->ptAction;
    return ItemAt({at.x, at.y});
}

void ListView::ItemText(LPARAM lParam) {
    auto* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
    // Nothing to fill unless the list asks for text and gives a buffer of at least one character.
    if (!(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0) return;
    m_shownText =
        OnItemText ? win::Widen(OnItemText(info->item.iItem, info->item.iSubItem)) : std::wstring();
    // The list's buffer bounds the copy; a longer text is cut.
    const size_t room = static_cast<size_t>(info->item.cchTextMax) - 1;
    const size_t length = std::min(room, m_shownText.size());
    m_shownText.copy(info->item.pszText, length);
    info->item.pszText[length] = L'\0';
}

LRESULT ListView::CustomDraw(LPARAM lParam) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
    // Without a handler every stage gets the default drawing and no finer notifications are asked
    // for.
    if (!OnDrawCell) return CDRF_DODEFAULT;
    switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            // Each stage asks for the next, finer one until the cell stage, which falls through to
            // the handler.
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT:
            return CDRF_NOTIFYSUBITEMDRAW;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
            break;
        default:
            return CDRF_DODEFAULT;
    }
    const int item = static_cast<int>(draw->nmcd.dwItemSpec);
    const int column = draw->iSubItem;
    // Column 0's bounds are the whole row; its label rectangle is the cell.
    RECT r{};
    // LVM_GETSUBITEMRECT takes the column in top and the kind of rectangle in left.
    r.top = column;
    r.left = column == 0 ? LVIR_LABEL : LVIR_BOUNDS;
    SendMessageW(Handle(), LVM_GETSUBITEMRECT, static_cast<WPARAM>(item),
                 reinterpret_cast<LPARAM>(&r));
    Canvas canvas(draw->nmcd.hdc, HostWindow().Fonts());
    ListCellDraw cell{canvas, item, column, FromRECT(r), m_color, clWindowText};
    OnDrawCell(cell);
    // A cell the handler drew itself skips the list's drawing; otherwise the list draws it in the
    // handler's colours, and CDRF_NEWFONT makes it take them.
    if (cell.drawn) return CDRF_SKIPDEFAULT;
    draw->clrTextBk = ColorToRGB(cell.background);
    draw->clrText = ColorToRGB(cell.textColor);
    return CDRF_NEWFONT;
}

}  // namespace platform::ui
