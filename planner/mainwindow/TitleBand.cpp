/*
 * Paints the main window's title band: a vertical blend from kTop down to kBottom, one row of
 * pixels at a time, a lighter rule on the bottom row, an optional emblem through PaintEmblem, then
 * the word mark and the tag line at fixed rectangles. Dragging the band drags its form.
 */
#include "planner/mainwindow/TitleBand.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace ui = platform::ui;

namespace planner::mainwindow {
namespace {

constexpr ui::TColor kTop = ui::RGBColor(0, 48, 104);
constexpr ui::TColor kBottom = ui::RGBColor(22, 102, 170);
constexpr ui::TColor kRule = ui::RGBColor(120, 178, 228);
constexpr ui::Rect kEmblem{10, 7, 40, 40};
constexpr ui::Rect kWordMark{58, 6, 160, 28};
constexpr ui::Rect kTagLine{60, 32, 260, 16};

// Integer interpolation; max(1, steps) avoids a division by zero on a band one pixel high.
// Example: from 0 to 170 at step 27 of 54 gives 0 + 170 * 27 / 54 = 85.
int Mix(int from, int to, int step, int steps) {
    return from + (to - from) * step / std::max(1, steps);
}

ui::TColor Blend(ui::TColor from, ui::TColor to, int step, int steps) {
    // Takes the byte at bit 0, 8 or 16; Blend passes the three channels back to RGBColor in the
    // same order.
    auto channel = [](ui::TColor c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    return ui::RGBColor(Mix(channel(from, 0), channel(to, 0), step, steps),
                        Mix(channel(from, 8), channel(to, 8), step, steps),
                        Mix(channel(from, 16), channel(to, 16), step, steps));
}

}  // namespace

TitleBand::TitleBand(ui::Host& host, ui::Control* parent, std::string name)
    : Control(host, parent, std::move(name)) {
    SetDragsForm(true);
}

void TitleBand::Paint(ui::Canvas& canvas) {
    const ui::Rect area = ClientRect();
    // A vertical gradient, drawn as bands of one pixel: 54 fills are cheap.
    for (int y = 0; y < area.height; ++y)
        canvas.FillRect({0, y, area.width, 1}, Blend(kTop, kBottom, y, area.height - 1));
    canvas.FillRect({0, area.height - 1, area.width, 1}, kRule);

    // Nothing is drawn until an emblem painter is set.
    if (PaintEmblem) PaintEmblem(canvas, kEmblem);

    ui::Font mark{"Arial", 20, ui::fsBold, ui::clWhite};
    canvas.TextRect("Dorvel", kWordMark, mark, {ui::Alignment::Left, ui::Layout::Top, false});
    ui::Font tag{"新細明體", 9, 0, ui::RGBColor(200, 225, 250)};
    canvas.TextRect("行事曆 ‧ 記事 ‧ 便利貼", kTagLine, tag,
                    {ui::Alignment::Left, ui::Layout::Top, false});
}

}  // namespace planner::mainwindow
