// Popup menus shown for real: owner-drawn items measured and painted by
// their handlers, a choice made with the keyboard reaching the item's click.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/testing/GuiTest.h"

namespace platform::ui {
namespace {

using testing::GuiTest;
using namespace std::chrono_literals;

class MenuTest : public GuiTest {
protected:
    MenuTest() : form("TTForm_Menus", {100, 100}, {.stayOnTop = true}) {}

    // Keys the menu's own loop reads while it is open.
    void TypeIntoMenu(std::initializer_list<unsigned> keys) {
        for (unsigned key : keys) {
            PostMessageW(form.Handle(), WM_KEYDOWN, key, 1);
            PostMessageW(form.Handle(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
        }
    }

    Form form;
};

TEST_F(MenuTest, OwnerDrawnItemsMeasureAndPaintThemselvesAndTheChoiceClicks) {
    PopupMenu& menu = form.AddPopupMenu("TPopupMenu_NoteColor");
    std::vector<std::string> events;
    int drawnSwatches = 0;
    for (int i = 1; i <= 3; ++i) {
        MenuItem& item = menu.Add("TPopupMenu_Color" + std::to_string(i), "");
        item.OwnerDraw = true;
        item.OnMeasureItem = [](Size& size) { size = {60, 16}; };
        item.OnDrawItem = [&, i](Canvas& canvas, const Rect& area, const MenuItemDrawState&) {
            // A colour swatch from the item's left + 2 to + 52, top + 2 to + 14.
            EXPECT_EQ(area.height, 16);
            canvas.FillRect({area.left + 2, area.top + 2, 50, 12}, RGBColor(40 * i, 0, 0));
            ++drawnSwatches;
        };
        item.OnClick = [&events, i] { events.push_back("color" + std::to_string(i)); };
    }
    menu.AddSeparator();
    menu.Add("TPopupMenu_Other", "其它顏色").OnClick = [&] { events.push_back("other"); };
    menu.OnPopup = [&] { events.push_back("popup"); };
    form.ShowNoActivate();

    WhenIdle([&] {
        EXPECT_TRUE(menu.IsOpen());
        // Let the menu paint, then choose the second item.
        EXPECT_TRUE(PumpUntil([&] { return drawnSwatches >= 3; }, 3000ms));
        TypeIntoMenu({VK_DOWN, VK_DOWN, VK_RETURN});
    });
    menu.Popup({200, 200});
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(events, (std::vector<std::string>{"popup", "color2"}));
}

TEST_F(MenuTest, EscapeClosesTheMenuWithoutAChoice) {
    PopupMenu& menu = form.AddPopupMenu("TPopupMenu_SaveAs");
    int clicks = 0;
    menu.Add("TMenuItem_Text", "匯出文字").OnClick = [&] { ++clicks; };
    menu.Add("TMenuItem_Photo", "匯出照片").OnClick = [&] { ++clicks; };
    form.ShowNoActivate();
    WhenIdle([&] { TypeIntoMenu({VK_DOWN, VK_ESCAPE}); });
    menu.Popup({200, 200});
    EXPECT_EQ(clicks, 0);
}

TEST_F(MenuTest, ItemsAreFoundByNameAndDisabledOnesDoNothing) {
    PopupMenu& menu = form.AddPopupMenu("TPopupMenu_Edit");
    MenuItem& style = menu.Add("TMenuItem_Style", "視窗設定");
    MenuItem& alpha = style.Add("TPopupMenu_Alpha", "設定透明度");
    int clicks = 0;
    alpha.OnClick = [&] { ++clicks; };
    EXPECT_EQ(menu.FindItem("TPopupMenu_Alpha"), &alpha);
    EXPECT_EQ(menu.FindItem("TPopupMenu_None"), nullptr);
    alpha.Click();
    alpha.Enabled = false;
    alpha.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form.Find<PopupMenu>("TPopupMenu_Edit"), &menu);
}

}  // namespace
}  // namespace platform::ui
