/*
 * Draws the strip marks with plain GDI calls. DrawMark switches on the kind and builds each mark
 * from polygons, ellipses, lines, arcs and rectangles through IconPainter, which shifts 16 x 16
 * icon coordinates by an origin. DrawNoteIcon paints straight onto a canvas, NoteIconPicture
 * paints into a fuchsia-backed picture for buttons, and NoteIcon repaints its current kind
 * whenever it is invalidated.
 */
#include "planner/mainwindow/DayPlanIcons.h"

#include <windows.h>

#include <initializer_list>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/win/Gdi.h"

namespace planner::mainwindow {

namespace {

// Plain GDI shapes in 16 x 16 icon coordinates, each pen and brush made,
// selected and deleted within its call.
class IconPainter {
public:
    // The painter does not own the device context; every coordinate it receives is offset by
    // origin.
    IconPainter(HDC dc, ui::Point origin) : m_dc(dc), m_origin(origin) {}

    void Polygon(std::initializer_list<POINT> points, COLORREF fill, COLORREF outline) {
        std::vector<POINT> moved = Moved(points);
        // Filled shapes get a 1-pixel outline; only lines and arcs take a width.
        Shapes(fill, outline, 1, [&] { ::Polygon(m_dc, moved.data(), int(moved.size())); });
    }
    void Ellipse(int l, int t, int r, int b, COLORREF fill, COLORREF outline) {
        Shapes(fill, outline, 1, [&] { ::Ellipse(m_dc, X(l), Y(t), X(r), Y(b)); });
    }
    void Line(std::initializer_list<POINT> points, COLORREF color, int width) {
        std::vector<POINT> moved = Moved(points);
        Shapes(kNoFill, color, width, [&] { ::Polyline(m_dc, moved.data(), int(moved.size())); });
    }
    // An open arc of the ellipse (l, t, r, b), counter-clockwise from the
    // start to the end point.
    void Arc(int l, int t, int r, int b, POINT start, POINT end, COLORREF color, int width) {
        Shapes(kNoFill, color, width, [&] {
            ::Arc(m_dc, X(l), Y(t), X(r), Y(b), X(start.x), Y(start.y), X(end.x), Y(end.y));
        });
    }
    void Rect(int l, int t, int r, int b, COLORREF fill, COLORREF outline) {
        Shapes(fill, outline, 1, [&] { ::Rectangle(m_dc, X(l), Y(t), X(r), Y(b)); });
    }

private:
    // RGB never sets the top byte, so this marker cannot equal any colour made with RGB.
    static constexpr COLORREF kNoFill = 0xFFFFFFFF;

    int X(int x) const { return m_origin.x + x; }
    int Y(int y) const { return m_origin.y + y; }
    std::vector<POINT> Moved(std::initializer_list<POINT> points) const {
        std::vector<POINT> moved;
        for (POINT p : points) moved.push_back({X(p.x), Y(p.y)});
        return moved;
    }
    template <typename Draw>
    void Shapes(COLORREF fill, COLORREF outline, int width, Draw draw) {
        // The objects are declared pen, brush, then the two selections. They are destroyed in
        // reverse order, so the old objects are selected back before the pen and brush are
        // deleted, and neither is deleted while still in the device context.
        platform::win::UniquePen pen(CreatePen(PS_SOLID, width, outline));
        // For kNoFill no brush is created and the stock NULL_BRUSH is selected, so only the
        // outline is drawn.
        platform::win::UniqueBrush brush(fill == kNoFill ? nullptr : CreateSolidBrush(fill));
        platform::win::ObjectSelection penSelection(m_dc, pen.Get());
        platform::win::ObjectSelection brushSelection(
            m_dc, brush ? static_cast<HGDIOBJ>(brush.Get()) : GetStockObject(NULL_BRUSH));
        draw();
    }

    HDC m_dc;
    ui::Point m_origin;
};

constexpr COLORREF kBellGold = RGB(246, 190, 40);
constexpr COLORREF kBellEdge = RGB(150, 96, 16);
constexpr COLORREF kGreyBell = RGB(190, 190, 190);
constexpr COLORREF kGreyEdge = RGB(110, 110, 110);

void Bell(IconPainter& p, COLORREF body, COLORREF edge) {
    p.Polygon(
        {{7, 1}, {9, 1}, {12, 5}, {12, 10}, {14, 12}, {14, 13}, {2, 13}, {2, 12}, {4, 10}, {4, 5}},
        body, edge);
    // The clapper box, x 6 to 11 and y 12 to 16, hangs just below the bell's base at y 13 and is
    // filled with the edge colour.
    p.Ellipse(6, 12, 11, 16, edge, edge);  // the clapper
}

void DrawMark(HDC dc, NoteIconKind kind, ui::Point origin) {
    IconPainter p(dc, origin);
    switch (kind) {
        case NoteIconKind::AlarmSpeaker:
            Bell(p, kBellGold, kBellEdge);
            // The two sound arcs sit either side of the bell; their boxes reach x -1 and x 17, one
            // pixel past the square on each side.
            p.Arc(11, 2, 17, 9, {16, 1}, {16, 10}, RGB(200, 40, 40), 1);
            p.Arc(-1, 2, 5, 9, {0, 10}, {0, 1}, RGB(200, 40, 40), 1);
            break;
        case NoteIconKind::AlarmMusic: {
            const COLORREF ink = RGB(70, 50, 170);
            p.Polygon({{5, 3}, {14, 1}, {14, 4}, {5, 6}}, ink, ink);  // the beam
            // Both stems are 2 pixels wide and run down from the beam to the two note heads.
            p.Line({{5, 4}, {5, 12}}, ink, 2);
            p.Line({{13, 2}, {13, 10}}, ink, 2);
            p.Ellipse(1, 10, 7, 15, ink, ink);
            p.Ellipse(9, 8, 15, 13, ink, ink);
            break;
        }
        case NoteIconKind::AlarmSilent:
            Bell(p, kGreyBell, kGreyEdge);
            // A red slash runs from corner to corner across the grey bell.
            p.Line({{1, 1}, {15, 15}}, RGB(220, 30, 30), 2);
            break;
        case NoteIconKind::AlarmShutdown: {
            p.Ellipse(0, 0, 16, 16, RGB(210, 40, 40), RGB(140, 20, 20));
            const COLORREF white = RGB(255, 255, 255);
            // An open ring with its gap at the top, and the bar through it.
            p.Arc(4, 4, 12, 12, {6, 4}, {10, 4}, white, 2);
            p.Line({{8, 3}, {8, 8}}, white, 2);
            break;
        }
        case NoteIconKind::AlarmRestart: {
            p.Ellipse(0, 0, 16, 16, RGB(40, 150, 60), RGB(20, 95, 35));
            const COLORREF white = RGB(255, 255, 255);
            p.Arc(4, 4, 12, 12, {9, 4}, {12, 7}, white, 2);      // all but the top right
            p.Polygon({{8, 1}, {12, 4}, {8, 7}}, white, white);  // the arrow head
            break;
        }
        case NoteIconKind::Sticky:
            p.Polygon({{1, 2}, {15, 2}, {15, 11}, {11, 15}, {1, 15}}, RGB(255, 236, 110),
                      RGB(180, 150, 30));
            // The darker triangle fills the corner that the note's outline cuts off between (11,
            // 15) and (15, 11).
            p.Polygon({{11, 15}, {11, 11}, {15, 11}}, RGB(230, 200, 70), RGB(180, 150, 30));
            p.Line({{4, 7}, {12, 7}}, RGB(170, 140, 60), 1);
            p.Line({{4, 10}, {10, 10}}, RGB(170, 140, 60), 1);
            p.Ellipse(6, 0, 11, 5, RGB(220, 40, 40), RGB(140, 20, 20));  // the pin
            break;
        case NoteIconKind::PhotoMissing:
            // A grey-framed white photo, then a light blue sky and a green hill, crossed out in
            // red from (9, 7) to (15, 13).
            p.Rect(0, 2, 16, 14, RGB(255, 255, 255), RGB(90, 90, 90));
            p.Rect(2, 4, 14, 12, RGB(170, 210, 245), RGB(170, 210, 245));
            p.Polygon({{2, 11}, {6, 7}, {9, 10}, {11, 8}, {13, 11}}, RGB(70, 160, 70),
                      RGB(70, 160, 70));
            p.Line({{9, 7}, {15, 13}}, RGB(220, 30, 30), 2);
            p.Line({{15, 7}, {9, 13}}, RGB(220, 30, 30), 2);
            break;
    }
}

}  // namespace

void DrawNoteIcon(ui::Canvas& canvas, NoteIconKind kind, ui::Point origin) {
    // Painted straight onto the canvas's device context, with no background fill, so whatever lies
    // under the square shows around the mark.
    DrawMark(canvas.Handle(), kind, origin);
}

ui::Picture NoteIconPicture(NoteIconKind kind) {
    ui::Picture picture =
        ui::PaintPicture(kNoteIconSize, ui::clFuchsia, [kind](ui::Canvas& canvas) {
            DrawMark(canvas.Handle(), kind, {0, 0});
        });
    // The corner must stay the transparent colour.
    picture.SetPixel({0, kNoteIconSize.height - 1}, ui::clFuchsia);
    return picture;
}

NoteIcon::NoteIcon(ui::Host& host, ui::Control* parent, std::string name, NoteIconKind kind)
    : Control(host, parent, std::move(name)), m_kind(kind) {}

void NoteIcon::SetKind(NoteIconKind kind) {
    // Setting the same kind again causes no repaint.
    if (kind == m_kind) return;
    m_kind = kind;
    Invalidate();
}

void NoteIcon::Paint(ui::Canvas& canvas) {
    // The control's own canvas, so the mark sits at its top-left corner.
    DrawNoteIcon(canvas, m_kind, {0, 0});
}

}  // namespace planner::mainwindow
