// The program's pictures: the emblem with smooth edges, the icons of the
// notification area and the windows, and the splash window that shows
// them, centred with its texts; none of them keeps a GDI object.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "planner/mainwindow/ProgramArt.h"
#include "planner/mainwindow/TTForm_CloseSystem.h"
#include "planner/mainwindow/TTForm_OpenVersion.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/GuiTest.h"
#include "platform/win/Gdi.h"

namespace planner::mainwindow {
namespace {

namespace ui = platform::ui;
namespace win = platform::win;
using ui::testing::GuiTest;

// Keeps the red, green and blue bytes of a pixel and drops the alpha in the top byte.
uint32_t Rgb(uint32_t pixel) {
    return pixel & 0xFFFFFF;
}
// COLORREF keeps red in its low byte, so the channels are reordered into the emblem's layout. For
// example, red 0x11, green 0x22 and blue 0x33 give 0x112233.
uint32_t PixelOf(ui::TColor colour) {
    const COLORREF c = ui::ColorToRGB(colour);
    return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

TEST(ProgramArtTest, EmblemIsACalendarPageInTheProgramsBluesWithARedBookmarkAndSoftEdges) {
    for (int size : {16, 32, 64, 124}) {
        const std::vector<uint32_t> pixels = EmblemPixels(size);
        ASSERT_EQ(pixels.size(), size_t(size) * size);
        const auto has = [&](auto predicate) {
            return std::any_of(pixels.begin(), pixels.end(), predicate);
        };
        EXPECT_EQ(pixels[0] >> 24, 0u) << size;  // the corner is clear
        // At least one pixel with alpha strictly between 0 and 255 shows the edges are blended.
        EXPECT_TRUE(has([](uint32_t p) { return p >> 24 > 0 && p >> 24 < 255; })) << size;
        // At 16 pixels a colour may appear only blended at the edges, so exact colours are looked
        // for from 32 pixels up.
        if (size >= 32) {
            // Large enough for whole samples of each colour.
            EXPECT_TRUE(has([](uint32_t p) {
                return p >> 24 == 255 && Rgb(p) == PixelOf(kEmblemDeepBlue);
            })) << size;
            EXPECT_TRUE(has([](uint32_t p) {
                return p >> 24 == 255 && Rgb(p) == PixelOf(kEmblemRed);
            })) << size;
        }
    }
    // Size zero yields no pixels.
    EXPECT_TRUE(EmblemPixels(0).empty());
}

TEST(ProgramArtTest, IconsOfBothSizesDrawTheEmblemOverWhatLiesBelow) {
    for (int size : {16, 32}) {
        win::UniqueIcon icon = MakeProgramIcon(size);
        ASSERT_TRUE(icon) << size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon.Get(), &info));
        // GetIconInfo returns bitmaps owned by the caller, so both are wrapped to be deleted at
        // the end of each loop pass.
        win::UniqueBitmap colour(info.hbmColor), mask(info.hbmMask);
        BITMAP bitmap{};
        GetObjectW(colour.Get(), sizeof(bitmap), &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        EXPECT_EQ(bitmap.bmHeight, size);

        // Drawn over white: the corner stays white, the header is blue.
        ui::Picture target = ui::Picture::Create({size, size}, ui::clWhite);
        {
            win::UniqueCreatedDC dc(CreateCompatibleDC(nullptr));
            win::ObjectSelection selection(dc.Get(), target.Handle());
            DrawIconEx(dc.Get(), 0, 0, icon.Get(), size, size, 0, nullptr, DI_NORMAL);
        }
        EXPECT_EQ(target.PixelAt({0, 0}), ui::clWhite) << size;
        // The sample point is (4, 3) at size 16 and (8, 6) at size 32, since 160/64 rounds down to
        // 2 and 320/64 is 5.
        const ui::TColor header = target.PixelAt({size / 4, size * 10 / 64 + 1});
        EXPECT_LT(GetRValue(ui::ColorToRGB(header)), 80) << size;
        EXPECT_GT(GetBValue(ui::ColorToRGB(header)), 100) << size;
    }
}

TEST(ProgramArtTest, EmblemIsDrawnOnACanvasInTheLargestCentredSquare) {
    ui::Picture target = ui::Picture::Create({100, 64}, ui::clWhite);
    {
        win::UniqueCreatedDC dc(CreateCompatibleDC(nullptr));
        win::ObjectSelection selection(dc.Get(), target.Handle());
        ui::FontCache fonts;
        ui::Canvas canvas(dc.Get(), fonts);
        // The largest square in 100 by 64 is 64 wide, centred at x = (100 - 64) / 2 = 18, so it
        // covers columns 18 to 81.
        DrawEmblem(canvas, {0, 0, 100, 64});
    }
    // A 64-pixel emblem from x = 18: the design grid one to one.
    EXPECT_EQ(target.PixelAt({17, 30}), ui::clWhite);
    EXPECT_EQ(target.PixelAt({18 + 10, 14}), kEmblemDeepBlue);  // the header
    EXPECT_EQ(target.PixelAt({18 + 48, 30}), kEmblemRed);       // the bookmark
    EXPECT_EQ(target.PixelAt({18 + 60, 2}), ui::clWhite);       // past the rings
}

class ProgramArtWindowsTest : public GuiTest {};

TEST_F(ProgramArtWindowsTest, SplashIsCentredOnTopWithItsPictureAndTexts) {
    TTForm_OpenVersion splash;
    splash.ShowAndPaint();
    EXPECT_TRUE(splash.Visible());
    EXPECT_TRUE(splash.StayOnTop());
    // The splash is shown without taking activation.
    EXPECT_FALSE(splash.Active());
    const ui::Size screen = ui::ScreenSize();
    const ui::Rect bounds = splash.Bounds();
    EXPECT_EQ(bounds.TopLeft(),
              (ui::Point{(screen.width - bounds.width) / 2, (screen.height - bounds.height) / 2}));
    EXPECT_EQ(Get<ui::Label>(splash, "TLabel_Version").Caption(), "Version  01.b");
    EXPECT_EQ(Get<ui::Label>(splash, "TLabel_Loading").Caption(), "資料載入中 ...");
    EXPECT_EQ(Get<ui::Label>(splash, "TLabel_Name").Caption(), "Dorvel");
    // Corners in the pop-ups' colour key, made transparent; the face blue;
    // the emblem's bookmark red.
    EXPECT_EQ(splash.TransparentColor(), 3635455);
    EXPECT_EQ(PaintedPixel(splash, {0, 0}), 3635455);
    EXPECT_EQ(PaintedPixel(splash, {bounds.width - 1, bounds.height - 1}), 3635455);
    const ui::TColor face = PaintedPixel(splash, {bounds.width - 30, 30});
    EXPECT_GT(GetBValue(ui::ColorToRGB(face)), GetRValue(ui::ColorToRGB(face)) + 60);
    EXPECT_EQ(PaintedPixel(splash, {128, 110}), kEmblemRed);
}

TEST_F(ProgramArtWindowsTest, PicturesAndDialogsGiveBackEveryObject) {
    // Each cycle creates icons, the splash, a dialog closed with Cancel, and an emblem drawn into
    // a memory DC, then releases them all when the lambda returns.
    const auto cycle = [this] {
        win::UniqueIcon small = MakeProgramIcon(16), large = MakeProgramIcon(32);
        TTForm_OpenVersion splash;
        splash.ShowAndPaint();
        TTForm_CloseSystem dialog;
        dialog.Show();
        Click(Get<ui::SpeedButton>(dialog, "TSpeedButton_Cancel"));
        ui::Picture picture = ui::Picture::Create({40, 40}, ui::clWhite);
        win::UniqueCreatedDC dc(CreateCompatibleDC(nullptr));
        win::ObjectSelection selection(dc.Get(), picture.Handle());
        ui::FontCache fonts;
        ui::Canvas canvas(dc.Get(), fonts);
        DrawEmblem(canvas, {0, 0, 40, 40});
    };
    // The cycle is handed to ExpectNothingLeftAfter with the count 50.
    ExpectNothingLeftAfter(cycle, 50);
}

}  // namespace
}  // namespace planner::mainwindow
