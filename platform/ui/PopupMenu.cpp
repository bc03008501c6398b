/*
 * Builds a fresh system popup menu from the MenuItem tree on each Popup and runs the chosen item's
 * click only after the menu is gone. BuildMenu walks the tree depth first and numbers the leaf
 * items 1, 2, 3 and so on. It hangs a MenuItemRef on each item that is not a separator and keeps
 * converted images alive in a MenuBuild that lasts until Popup returns.
 */
#include "platform/ui/PopupMenu.h"

#include <windows.h>

#include <deque>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/Host.h"
#include "platform/win/Gdi.h"
#include "platform/win/UserHandles.h"
#include "platform/win/WideText.h"

namespace platform::ui {

namespace {

// An owner-drawn item's room around its caption.
constexpr int kItemTextIndent = 20;
constexpr int kItemMinHeight = 18;

// Id n is commands[n - 1], so 0 stays free for TrackPopupMenuEx's nothing-chosen result. refs is a
// deque because push_back leaves earlier elements in place, so addresses already stored as item
// data stay valid.
struct MenuBuild {
    PopupMenu* menu;
    std::vector<MenuItem*> commands;  // command id - 1
    std::deque<MenuItemRef> refs;     // stable addresses for the item data
    std::vector<Picture> images;  // the items' pictures while the menu is open
};

// An item's picture as the menu draws it: 32 bits with premultiplied
// alpha, its corner colour clear. Empty when the system refuses it.
Picture MenuImage(const Picture& picture) {
    const std::vector<uint32_t> source = picture.Pixels();
    if (source.empty()) return {};
    uint32_t* pixels = nullptr;
    Picture image = Picture::CreateWithPixels(picture.GetSize(), pixels);
    if (!pixels) return {};
    // In top-down order the bottom-left pixel is the first of the last row: for a 16 × 16 picture,
    // index 256 - 16 = 240.
    const uint32_t clear = source[source.size() - size_t(picture.GetSize().width)];
    for (size_t i = 0; i < source.size(); ++i)
        pixels[i] = source[i] == clear ? 0 : 0xFF000000u | source[i];
    return image;
}

void BuildMenu(HMENU target, MenuItem& parent, MenuBuild& build) {
    UINT position = 0;
    for (const auto& child : parent.Items()) {
        MenuItem& item = *child;
        if (!item.Visible) continue;
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        std::wstring text;
        win::UniqueMenu subMenu;
        if (item.IsSeparator()) {
            info.fMask = MIIM_FTYPE;
            info.fType = MFT_SEPARATOR;
        } else {
            text = win::Widen(item.Caption);
            if (!item.ShortcutText.empty()) text += L"\t" + win::Widen(item.ShortcutText);
            info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_STATE | MIIM_ID | MIIM_DATA;
            info.fType =
                (item.RadioItem ? MFT_RADIOCHECK : 0u) | (item.OwnerDraw ? MFT_OWNERDRAW : 0u);
            info.fState = (item.Checked ? MFS_CHECKED : 0u) | (item.Enabled ? 0u : MFS_DISABLED);
            info.dwTypeData = text.data();
            // An owner-drawn item draws its own picture, if any. A picture the system refuses
            // leaves the item without one.
            if (!item.Image.Empty() && !item.OwnerDraw) {
                if (Picture image = MenuImage(item.Image); !image.Empty()) {
                    info.fMask |= MIIM_BITMAP;
                    info.hbmpItem = image.Handle();
                    build.images.push_back(std::move(image));
                }
            }
            build.refs.push_back({build.menu, &item});
            info.dwItemData = reinterpret_cast<ULONG_PTR>(&build.refs.back());
            // Only items without children get a command id. A parent becomes a sub-menu built with
            // the same MenuBuild, so ids stay unique across the whole tree.
            if (item.Items().empty()) {
                build.commands.push_back(&item);
                info.wID = static_cast<UINT>(build.commands.size());
            } else {
                subMenu.Reset(CreatePopupMenu());
                BuildMenu(subMenu.Get(), item, build);
                info.fMask |= MIIM_SUBMENU;
                info.hSubMenu = subMenu.Get();
            }
        }
        // Once inserted, a sub-menu belongs to its parent menu.
        if (InsertMenuItemW(target, position, TRUE, &info)) {
            // On failure subMenu keeps ownership and destroys the sub-menu, and the position does
            // not advance.
            subMenu.Release();
            ++position;
        }
    }
}

}  // namespace

MenuItem::MenuItem(std::string name, std::string caption)
    : Caption(std::move(caption)), m_name(std::move(name)) {}

MenuItem& MenuItem::Add(std::string name, std::string caption) {
    m_items.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption)));
    return *m_items.back();
}

MenuItem& MenuItem::AddSeparator() {
    return Add({}, "-");
}

MenuItem* MenuItem::Find(std::string_view name) {
    // An empty name never matches, so neither the unnamed root nor separators can be found by it.
    // The search is depth first and returns the first match.
    if (!name.empty() && m_name == name) return this;
    for (const auto& child : m_items) {
        if (MenuItem* found = child->Find(name)) return found;
    }
    return nullptr;
}

void MenuItem::Click() {
    if (Enabled && OnClick) OnClick();
}

PopupMenu::PopupMenu(Host& host, std::string name)
    : Component(std::move(name)), m_host(host), m_root({}, {}) {}

void PopupMenu::Popup(Point screen) {
    if (m_open) return;
    if (OnPopup) OnPopup();
    MenuBuild build{this, {}, {}, {}};
    win::UniqueMenu menu(CreatePopupMenu());
    if (!menu) return;
    BuildMenu(menu.Get(), m_root, build);
    HWND owner = m_host.Handle();
    // Without being the foreground window, the owner's menu would stay open
    // when the user clicks elsewhere.
    SetForegroundWindow(owner);
    m_open = true;
    // TPM_RETURNCMD makes the call return the chosen id, or 0 when the menu is dismissed, instead
    // of sending WM_COMMAND to the owner.
    const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
        menu.Get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
        screen.x, screen.y, owner, nullptr));
    m_open = false;
    PostMessageW(owner, WM_NULL, 0, 0);  // lets the next popup open at once
    menu.Reset();
    // The click runs after the menu is destroyed and m_open is false, so OnClick may open another
    // popup. The bounds check ignores any id outside the built list.
    if (chosen > 0 && chosen <= build.commands.size()) build.commands[chosen - 1]->Click();
}

void PopupMenu::MeasureItem(MenuItem& item, Size& size) {
    win::WindowDC screen(nullptr);
    Canvas canvas(screen.Get(), m_host.Fonts());
    const Size text = canvas.TextExtent(item.Caption, m_host.DefaultFont());
    // The size is the caption's extent plus an indent on each side, and at least kItemMinHeight
    // tall: a 60 × 13 caption gives 100 × 18. OnMeasureItem may then change it.
    size = {text.width + 2 * kItemTextIndent, std::max(text.height + 4, kItemMinHeight)};
    if (item.OnMeasureItem) item.OnMeasureItem(size);
}

void PopupMenu::DrawItem(MenuItem& item, Canvas& canvas, const Rect& area,
                         const MenuItemDrawState& state) {
    if (item.OnDrawItem) {
        item.OnDrawItem(canvas, area, state);
        return;
    }
    canvas.FillRect(area, state.selected ? clHighlight : clMenu);
    Font font = m_host.DefaultFont();
    font.color = state.disabled ? clGrayText : (state.selected ? clHighlightText : clMenuText);
    const Rect textArea{area.left + kItemTextIndent, area.top, area.width - kItemTextIndent,
                        area.height};
    canvas.TextRect(item.Caption, textArea, font, {Alignment::Left, Layout::Centre});
}

}  // namespace platform::ui
