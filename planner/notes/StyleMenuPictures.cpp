#include "planner/notes/StyleMenuPictures.h"

#include "platform/ui/Canvas.h"

namespace planner::notes {

namespace ui = platform::ui;

namespace {

constexpr ui::TColor kInk = ui::RGBColor(60, 60, 60);
constexpr ui::TColor kWhite = ui::RGBColor(255, 255, 255);
constexpr ui::TColor kWindowBlue = ui::RGBColor(40, 100, 190);

void Box(ui::Canvas& canvas, const ui::Rect& area, ui::TColor fill, ui::TColor edge) {
    canvas.FillRect(area, fill);
    canvas.FrameRect(area, edge);
}

// A window: a frame with its title bar.
void Window(ui::Canvas& canvas, const ui::Rect& area) {
    Box(canvas, area, kWhite, kWindowBlue);
    canvas.FillRect({area.left, area.top, area.width, 3}, kWindowBlue);
}

// Two sheets, the front one letting the back one show through.
void Transparency(ui::Canvas& canvas) {
    Box(canvas, {1, 1, 10, 10}, ui::RGBColor(250, 220, 90), ui::RGBColor(170, 130, 20));
    for (int y = 6; y < 15; ++y)
        for (int x = 6; x < 15; ++x)
            if ((x + y) % 2 == 0) canvas.FillRect({x, y, 1, 1}, ui::RGBColor(120, 170, 230));
    canvas.FrameRect({5, 5, 10, 10}, ui::RGBColor(50, 100, 170));
}

// A paint pot with its colour running over the rim.
void Background(ui::Canvas& canvas) {
    canvas.DrawShape(ui::ShapeType::RoundRect, {2, 5, 10, 10}, ui::Pen{kInk},
                     ui::Brush{ui::RGBColor(200, 200, 200)});
    canvas.FillRect({3, 5, 8, 3}, ui::RGBColor(240, 200, 40));
    canvas.FillRect({11, 6, 2, 6}, ui::RGBColor(240, 200, 40));
    canvas.Line({5, 1}, {9, 5}, ui::Pen{kInk, 2});
}

// A letter over a bar of colour.
void TextColour(ui::Canvas& canvas) {
    const ui::Pen ink{kInk, 2};
    canvas.Line({3, 11}, {8, 1}, ink);
    canvas.Line({8, 1}, {13, 11}, ink);
    canvas.Line({5, 7}, {11, 7}, ink);
    canvas.FillRect({1, 13, 14, 3}, ui::RGBColor(220, 40, 40));
}

// A magnifying glass.
void Size(ui::Canvas& canvas) {
    canvas.DrawShape(ui::ShapeType::Ellipse, {1, 1, 10, 10}, ui::Pen{kInk, 2},
                     ui::Brush{ui::RGBColor(200, 230, 250)});
    canvas.Line({9, 9}, {14, 14}, ui::Pen{kInk, 3});
}

// A window over the whole screen, arrows out to its corners.
void FullScreen(ui::Canvas& canvas) {
    Window(canvas, {0, 0, 16, 16});
    const ui::Pen arrow{kInk};
    canvas.Line({4, 6}, {12, 14}, arrow);
    canvas.Line({12, 6}, {4, 14}, arrow);
    canvas.FillRect({3, 5, 3, 1}, kInk);
    canvas.FillRect({10, 5, 3, 1}, kInk);
    canvas.FillRect({3, 13, 3, 1}, kInk);
    canvas.FillRect({10, 13, 3, 1}, kInk);
}

// Two windows, the smaller one in front: back to the size before.
void RestoreSize(ui::Canvas& canvas) {
    Window(canvas, {5, 1, 10, 9});
    Window(canvas, {1, 6, 10, 9});
}

void FourByThree(ui::Canvas& canvas) { Window(canvas, {0, 2, 16, 12}); }

void ThreeByFour(ui::Canvas& canvas) { Window(canvas, {2, 0, 12, 16}); }

}  // namespace

ui::Picture StyleMenuPicture(StylePicture which) {
    ui::Picture picture = ui::PaintPicture({16, 16}, ui::clFuchsia, [which](ui::Canvas& canvas) {
        switch (which) {
            case StylePicture::Transparency:
                return Transparency(canvas);
            case StylePicture::Background:
                return Background(canvas);
            case StylePicture::TextColour:
                return TextColour(canvas);
            case StylePicture::Size:
                return Size(canvas);
            case StylePicture::FullScreen:
                return FullScreen(canvas);
            case StylePicture::RestoreSize:
                return RestoreSize(canvas);
            case StylePicture::FourByThree:
                return FourByThree(canvas);
            case StylePicture::ThreeByFour:
                return ThreeByFour(canvas);
        }
    });
    // The bottom-left corner is the colour a menu leaves out.
    picture.SetPixel({0, 15}, ui::clFuchsia);
    return picture;
}

}  // namespace planner::notes
