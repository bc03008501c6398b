#pragma once
// The 16 x 16 marks of the day page's strips (alarm kinds, sticky note,
// missing photo), drawn in code. A strip shows them through NoteIcon, a
// windowless control that paints its mark on each paint, so a day of
// thousands of strips holds no bitmap per mark.
#include <string>

#include "planner/text/DayPlanText.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Control.h"
#include "platform/ui/Picture.h"

namespace planner::mainwindow {

namespace ui = platform::ui;

inline constexpr ui::Size kNoteIconSize{16, 16};

// Draws the mark into the 16 x 16 square at `origin`, over what is there.
void DrawNoteIcon(ui::Canvas& canvas, NoteIconKind kind, ui::Point origin);

// The mark as a picture whose corner colour (clFuchsia) is the transparent
// one, for a form's image controls.
ui::Picture NoteIconPicture(NoteIconKind kind);

class NoteIcon : public ui::Control {
public:
    NoteIcon(ui::Host& host, ui::Control* parent, std::string name, NoteIconKind kind);

    NoteIconKind Kind() const noexcept { return m_kind; }
    void SetKind(NoteIconKind kind);

protected:
    void Paint(ui::Canvas& canvas) override;

private:
    NoteIconKind m_kind;
};

}  // namespace planner::mainwindow
