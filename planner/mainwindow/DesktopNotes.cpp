// The main window's side of the sticky notes on the desktop: the hint
// bubble a resting sticky note shows through the main window's hint window.
#include "planner/lists/TTForm_Hint.h"
#include "planner/mainwindow/TTForm_Main.h"

namespace planner::mainwindow {

void TTForm_Main::ShowStickyHint(platform::ui::TColor textColour, std::string_view text,
                                 unsigned closeAfterMs, int top, int left) {
    // A bubble already showing (a feature tip, another note's) stays.
    if (!m_hint || m_hint->Visible()) return;
    m_hint->ShowHintBubble(textColour, text, closeAfterMs, top, left);
}

}  // namespace planner::mainwindow
