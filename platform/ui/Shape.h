#pragma once
// A windowless shape: rectangle, rounded rectangle, ellipse and their
// square forms, outlined with a pen and filled with a brush.
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/Control.h"

namespace platform::ui {

class Shape : public Control {
public:
    Shape(Host& host, Control* parent, std::string name, ShapeType type = ShapeType::Rectangle);

    ShapeType Type() const noexcept { return m_type; }
    void SetType(ShapeType type);
    const Pen& GetPen() const noexcept { return m_pen; }
    void SetPen(const Pen& pen);
    const Brush& GetBrush() const noexcept { return m_brush; }
    void SetBrush(const Brush& brush);
    void SetBrushColor(TColor color) { SetBrush({color, BrushStyle::Solid}); }

protected:
    void Paint(Canvas& canvas) override;

private:
    ShapeType m_type;
    Pen m_pen;
    Brush m_brush;
};

}  // namespace platform::ui
