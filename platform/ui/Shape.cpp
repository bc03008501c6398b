/*
 * Stores a shape kind, pen and brush. Each setter invalidates, so the next paint draws the shape
 * with the canvas over the client rectangle.
 */
#include "platform/ui/Shape.h"

namespace platform::ui {

Shape::Shape(Host& host, Control* parent, std::string name, ShapeType type)
    : Control(host, parent, std::move(name)), m_type(type) {}

void Shape::SetType(ShapeType type) {
    m_type = type;
    Invalidate();
}

void Shape::SetPen(const Pen& pen) {
    m_pen = pen;
    Invalidate();
}

void Shape::SetBrush(const Brush& brush) {
    m_brush = brush;
    Invalidate();
}

void Shape::Paint(Canvas& canvas) {
    canvas.DrawShape(m_type, ClientRect(), m_pen, m_brush);
}

}  // namespace platform::ui
