#pragma once
// Popup menus: a tree of items with captions, shortcut texts, check marks,
// radio marks, enabled and visible states, and click handlers. Items may be
// owner-drawn: the host window hands WM_MEASUREITEM and WM_DRAWITEM back to
// the item, which measures and paints itself through its callbacks. The
// system menu is built afresh for each popup and destroyed when it closes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Picture.h"

namespace platform::ui {

class Canvas;
class Host;

struct MenuItemDrawState {
    bool selected = false;  // highlighted by the pointer or the keyboard
    bool disabled = false;
    bool checked = false;
};

class MenuItem {
public:
    MenuItem(std::string name, std::string caption);

    const std::string& Name() const noexcept { return m_name; }
    bool IsSeparator() const noexcept { return Caption == "-"; }

    std::string Caption;       // "-" makes a separator
    std::string ShortcutText;  // shown right-aligned ("Ctrl+S")
    bool Checked = false;
    bool RadioItem = false;  // a checked radio item shows a dot
    bool Enabled = true;
    bool Visible = true;
    bool OwnerDraw = false;
    int Tag = 0;
    // A 16 × 16 picture left of the caption; its corner colour (the
    // bottom-left pixel) is left out. Empty: none.
    Picture Image;

    std::function<void()> OnClick;
    // Owner-drawn items: the size the item needs (it starts at the size the
    // caption needs), and its painting; `area` is the item's rectangle on
    // the canvas.
    std::function<void(Size&)> OnMeasureItem;
    std::function<void(Canvas&, const Rect&, const MenuItemDrawState&)> OnDrawItem;

    MenuItem& Add(std::string name, std::string caption);
    MenuItem& AddSeparator();
    const std::vector<std::unique_ptr<MenuItem>>& Items() const noexcept { return m_items; }
    // This item or one below it by name; null when there is none.
    MenuItem* Find(std::string_view name);

    // What choosing the item does: tests call it as the menu would.
    void Click();

private:
    std::string m_name;
    std::vector<std::unique_ptr<MenuItem>> m_items;
};

class PopupMenu;

// What an owner-drawn system menu item carries as its item data while its
// menu is open.
struct MenuItemRef {
    PopupMenu* menu;
    MenuItem* item;
};

class PopupMenu : public Component {
public:
    PopupMenu(Host& host, std::string name);

    MenuItem& Add(std::string name, std::string caption) {
        return m_root.Add(std::move(name), std::move(caption));
    }
    MenuItem& AddSeparator() { return m_root.AddSeparator(); }
    const std::vector<std::unique_ptr<MenuItem>>& Items() const noexcept { return m_root.Items(); }
    MenuItem* FindItem(std::string_view name) { return m_root.Find(name); }

    // Runs before the menu shows (items may be enabled or checked here).
    std::function<void()> OnPopup;

    // Shows the menu with its top-left corner at a screen point and returns
    // once it closed; a chosen item's OnClick runs before the return.
    void Popup(Point screen);
    bool IsOpen() const noexcept { return m_open; }

    // The host's window hands these back while the menu is open.
    void MeasureItem(MenuItem& item, Size& size);
    void DrawItem(MenuItem& item, Canvas& canvas, const Rect& area, const MenuItemDrawState& state);

private:
    Host& m_host;  // not owned
    MenuItem m_root;
    bool m_open = false;
};

}  // namespace platform::ui
