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
    // The form stays on top so the menu it opens is shown above other windows while the test reads
    // the screen.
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
    // Three owner-drawn items whose handlers close over `i`, so item 2 paints red 80 and reports
    // "color2".
    for (int i = 1; i <= 3; ++i) {
        MenuItem& item = menu.Add("TPopupMenu_Color" + std::to_string(i), "");
        item.OwnerDraw = true;
        // The measured height of 16 is what the draw handler checks comes back as its row's
        // height.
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
    // The separator and this text item come after the three swatches, so two presses of Down stop
    // on the second swatch, not on either of these.
    menu.Add("TPopupMenu_Other", "其它顏色").OnClick = [&] { events.push_back("other"); };
    menu.OnPopup = [&] { events.push_back("popup"); };
    form.ShowNoActivate();

    // Popup does not return until the menu closes, so the keys must be queued from here, before
    // Popup is called.
    WhenIdle([&] {
        EXPECT_TRUE(menu.IsOpen());
        // Let the menu paint, then choose the second item.
        EXPECT_TRUE(PumpUntil([&] { return drawnSwatches >= 3; }, 3000ms));
        TypeIntoMenu({VK_DOWN, VK_DOWN, VK_RETURN});
    });
    // Blocks in the menu loop; by its return OnPopup has run first and only the chosen item's
    // OnClick after it.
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
    // Down highlights the first item, then Escape closes the menu, so no OnClick runs.
    WhenIdle([&] { TypeIntoMenu({VK_DOWN, VK_ESCAPE}); });
    menu.Popup({200, 200});
    EXPECT_EQ(clicks, 0);
}

// The open menu's window and its system menu.
HMENU OpenSystemMenu(HWND& window) {
    // Takes the first window of the popup menu class. Null or hidden means the menu is not up yet,
    // and PumpUntil tries again.
    window = FindWindowW(L"#32768", nullptr);
    if (!window || !IsWindowVisible(window)) return nullptr;
    return reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
}

TEST_F(MenuTest, AnItemsPictureIsDrawnBesideItsCaptionWithoutItsCornerColour) {
    PopupMenu& menu = form.AddPopupMenu("TPopupMenu_NoteStyle");
    MenuItem& pictured = menu.Add("TMenuItem_Size", "視窗的縮放");
    // A red square on the corner colour.
    const TColor red = RGBColor(220, 0, 0);
    pictured.Image = PaintPicture({16, 16}, clFuchsia,
                                  [&](Canvas& canvas) { canvas.FillRect({4, 4, 8, 8}, red); });
    ASSERT_FALSE(pictured.Image.Empty());
    menu.Add("TPopupMenu_TopShow", "最上層顯示");
    form.ShowNoActivate();

    WhenIdle([&] {
        HWND window = nullptr;
        HMENU system = nullptr;
        // `system` is assigned inside the predicate so the last menu found stays available after
        // PumpUntil.
        EXPECT_TRUE(PumpUntil([&] { return (system = OpenSystemMenu(window)) != nullptr; }, 3000ms));
        if (system) {
            MENUITEMINFOW info{};
            info.cbSize = sizeof(info);
            // Only the item's bitmap is asked for, so only hbmpItem is filled.
            info.fMask = MIIM_BITMAP;
            // (No ASSERT here: the menu must still be closed below.)
            EXPECT_TRUE(GetMenuItemInfoW(system, 0, TRUE, &info));
            EXPECT_NE(info.hbmpItem, nullptr);
            BITMAPINFO format{};
            format.bmiHeader.biSize = sizeof(format.bmiHeader);
            format.bmiHeader.biWidth = 16;
            // A negative height makes the rows top-down, so pixels[0] is the top-left corner.
            format.bmiHeader.biHeight = -16;
            format.bmiHeader.biPlanes = 1;
            format.bmiHeader.biBitCount = 32;
            format.bmiHeader.biCompression = BI_RGB;
            std::vector<uint32_t> pixels(16 * 16);
            HDC screen = GetDC(nullptr);
            EXPECT_EQ(GetDIBits(screen, info.hbmpItem, 0, 16, pixels.data(), &format,
                                DIB_RGB_COLORS),
                      16);
            ReleaseDC(nullptr, screen);
            // Zero is a fully transparent pixel where the fuchsia corner colour was.
            EXPECT_EQ(pixels[0], 0u) << "the corner colour is clear";
            // Row 8, column 8 lies inside the square from 4 to 12. Red 220 is 0xDC in bits 16–23,
            // with alpha 0xFF above it.
            EXPECT_EQ(pixels[8 * 16 + 8], 0xFFDC0000u) << "the picture is opaque";
            // The second item has none.
            info.hbmpItem = nullptr;
            EXPECT_TRUE(GetMenuItemInfoW(system, 1, TRUE, &info));
            EXPECT_EQ(info.hbmpItem, nullptr);

            // And the menu shows it: red in the first item's row.
            RECT item{};
            // With no window given, the rectangle is in screen coordinates, matching the screen DC
            // read below.
            GetMenuItemRect(nullptr, system, 0, &item);
            const auto redShows = [&] {
                HDC dc = GetDC(nullptr);
                bool found = false;
                for (int y = item.top; y < item.bottom && !found; ++y)
                    for (int x = item.left; x < item.left + 40 && !found; ++x)
                        found = GetPixel(dc, x, y) == RGB(220, 0, 0);
                ReleaseDC(nullptr, dc);
                return found;
            };
            EXPECT_TRUE(PumpUntil(redShows, 3000ms));
        }
        // Sent whether or not the checks passed, so Popup returns and the test ends.
        TypeIntoMenu({VK_ESCAPE});
    });
    menu.Popup({200, 200});
    EXPECT_FALSE(menu.IsOpen());
}

TEST_F(MenuTest, ItemsAreFoundByNameAndDisabledOnesDoNothing) {
    PopupMenu& menu = form.AddPopupMenu("TPopupMenu_Edit");
    MenuItem& style = menu.Add("TMenuItem_Style", "視窗設定");
    MenuItem& alpha = style.Add("TPopupMenu_Alpha", "設定透明度");
    int clicks = 0;
    alpha.OnClick = [&] { ++clicks; };
    // The search reaches items nested under another item, since `alpha` belongs to `style`'s
    // submenu.
    EXPECT_EQ(menu.FindItem("TPopupMenu_Alpha"), &alpha);
    EXPECT_EQ(menu.FindItem("TPopupMenu_None"), nullptr);
    alpha.Click();
    alpha.Enabled = false;
    // A disabled item's Click runs nothing, so only the first click is counted.
    alpha.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form.Find<PopupMenu>("TPopupMenu_Edit"), &menu);
}

}  // namespace
}  // namespace platform::ui
