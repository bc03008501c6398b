/*
 * Draws the 16 × 16 alarm-button pictures in code. AlarmPicture paints a picture with a fuchsia
 * background and passes its canvas to one drawing routine, chosen by the alarm kind, or to the
 * grey clock face when there is no kind. Every routine is built from two helpers: Disc for
 * outlined, filled ellipses and Stroke for pen lines. Each symbol is made by layering shapes, so
 * later calls paint over earlier ones and their order matters. After drawing, the bottom-left
 * pixel is set back to fuchsia.
 */
#include "planner/notes/AlarmPictures.h"

#include "platform/ui/Canvas.h"

namespace planner::notes {

namespace ui = platform::ui;

namespace {

constexpr ui::TColor kWhite = ui::RGBColor(255, 255, 255);

// Fills `box` with an ellipse in `fill`, outlined in `edge`; the same colour for both gives a
// solid disc.
void Disc(ui::Canvas& canvas, const ui::Rect& box, ui::TColor fill, ui::TColor edge) {
    canvas.DrawShape(ui::ShapeType::Ellipse, box, ui::Pen{edge}, ui::Brush{fill});
}

void Stroke(ui::Canvas& canvas, ui::Point from, ui::Point to, ui::TColor colour, int width = 1) {
    canvas.Line(from, to, ui::Pen{colour, width});
}

// A bell: dome, rim and clapper.
void Bell(ui::Canvas& canvas, ui::TColor body, ui::TColor edge) {
    // The disc gives the round dome. The rectangle after it paints the disc's lower half in the
    // body colour, so the two side strokes redraw the edge before the rim bar and clapper go on
    // below.
    Disc(canvas, {3, 1, 10, 10}, body, edge);
    canvas.FillRect({3, 6, 10, 6}, body);
    Stroke(canvas, {3, 6}, {3, 12}, edge);
    Stroke(canvas, {12, 6}, {12, 12}, edge);
    canvas.FillRect({1, 11, 14, 2}, edge);
    Disc(canvas, {6, 13, 4, 3}, edge, edge);
}

void Speaker(ui::Canvas& canvas) {
    const ui::TColor ink = ui::RGBColor(40, 40, 40);
    canvas.FillRect({1, 5, 4, 6}, ink);
    // Each column grows the cone by one pixel up and down: x = 5 spans rows 4 to 12, and x = 8
    // spans rows 1 to 15.
    for (int x = 5; x <= 8; ++x) Stroke(canvas, {x, 5 - (x - 4)}, {x, 11 + (x - 4)}, ink);
    const ui::TColor wave = ui::RGBColor(30, 110, 220);
    Stroke(canvas, {10, 6}, {10, 10}, wave, 2);
    Stroke(canvas, {13, 3}, {13, 13}, wave, 2);
}

void Music(ui::Canvas& canvas) {
    const ui::TColor ink = ui::RGBColor(70, 50, 170);
    canvas.FillRect({5, 2, 9, 3}, ink);  // the beam
    Stroke(canvas, {5, 2}, {5, 12}, ink, 2);
    Stroke(canvas, {13, 2}, {13, 10}, ink, 2);
    Disc(canvas, {1, 10, 6, 5}, ink, ink);
    Disc(canvas, {9, 8, 6, 5}, ink, ink);
}

void Silent(ui::Canvas& canvas) {
    Bell(canvas, ui::RGBColor(200, 200, 200), ui::RGBColor(110, 110, 110));
    Stroke(canvas, {1, 1}, {15, 15}, ui::RGBColor(220, 30, 30), 2);
}

// A power sign on a disc: a ring open at the top, a bar through the gap.
void Power(ui::Canvas& canvas, ui::TColor fill, ui::TColor edge) {
    Disc(canvas, {0, 0, 16, 16}, fill, edge);
    // Two white-outlined discs one pixel apart form the ring. The fill-coloured square then covers
    // its top to open the gap, and the white bar comes last so it lies over that square.
    Disc(canvas, {4, 4, 8, 8}, fill, kWhite);
    Disc(canvas, {5, 5, 6, 6}, fill, kWhite);
    canvas.FillRect({6, 3, 4, 4}, fill);
    Stroke(canvas, {8, 3}, {8, 9}, kWhite, 2);
}

void Restart(ui::Canvas& canvas) {
    const ui::TColor fill = ui::RGBColor(40, 150, 60);
    Disc(canvas, {0, 0, 16, 16}, fill, ui::RGBColor(20, 95, 35));
    Disc(canvas, {4, 4, 8, 8}, fill, kWhite);
    Disc(canvas, {5, 5, 6, 6}, fill, kWhite);
    canvas.FillRect({9, 3, 4, 4}, fill);  // the ring's gap, top right
    // The arrow head at the gap, pointing round the ring.
    for (int i = 0; i < 4; ++i) Stroke(canvas, {8 + i, 2 + i}, {8 + i, 8 - i}, kWhite);
}

// No alarm: a plain grey clock face.
void NoAlarm(ui::Canvas& canvas) {
    const ui::TColor edge = ui::RGBColor(128, 128, 128);
    Disc(canvas, {1, 1, 14, 14}, ui::RGBColor(235, 235, 235), edge);
    Stroke(canvas, {8, 4}, {8, 8}, edge);
    Stroke(canvas, {8, 8}, {11, 10}, edge);
}

}  // namespace

ui::Picture AlarmPicture(std::optional<AlarmKind> kind) {
    ui::Picture picture = ui::PaintPicture({16, 16}, ui::clFuchsia, [kind](ui::Canvas& canvas) {
        if (!kind) return NoAlarm(canvas);
        switch (*kind) {
            case AlarmKind::Speaker:
                return Speaker(canvas);
            case AlarmKind::Music:
                return Music(canvas);
            case AlarmKind::Silent:
                return Silent(canvas);
            case AlarmKind::Shutdown:
                return Power(canvas, ui::RGBColor(210, 40, 40), ui::RGBColor(140, 20, 20));
            case AlarmKind::Restart:
                return Restart(canvas);
        }
    });
    // The bottom-left corner is the colour a button leaves out.
    picture.SetPixel({0, 15}, ui::clFuchsia);
    return picture;
}

}  // namespace planner::notes
