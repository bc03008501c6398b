/*
 * Shows a window with only an outline and steps it through the sizes FrameAnimationSizes gives,
 * with its top-left corner fixed, handling messages between steps. m_running turns away a second
 * call made from inside that message handling, and m_clock, which SetClock can replace, measures
 * the 500 ms limit that can cut the steps short.
 */
#include "suite/popups/ShowFrame.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Shape.h"
#include "suite/popups/PopupLook.h"
#include "suite/popups/PopupRules.h"

namespace suite {

namespace ui = platform::ui;
using namespace suite::popups;

TTForm_ShowFrame::TTForm_ShowFrame()
    : Form("TTForm_ShowFrame", {1, 1}, {.stayOnTop = true}),
      m_clock([] { return std::chrono::steady_clock::now(); }) {
    // Only the outline shows: the inside is the transparent colour key.
    UseColourKey(*this);
    m_frame = &Add<ui::Shape>(nullptr, "TShape_Frame", {0, 0, 1, 1});
    m_frame->SetBrush({ui::clNone, ui::BrushStyle::Clear});
    m_frame->SetAlign(ui::Align::Client);
}

int TTForm_ShowFrame::ShowFrameAnimation(bool grow, int height, bool plain, ui::TColor colour,
                                         int top, int left, int width) {
    if (m_running) return 0;
    m_running = true;
    m_frame->SetPen({colour});
    m_frame->SetType(plain ? ui::ShapeType::Rectangle : ui::ShapeType::RoundRect);
    const std::vector<FrameSize> sizes = FrameAnimationSizes(grow, width, height);
    // A window is at least one pixel each way: a frame of height 0 is a line.
    auto place = [&](const FrameSize& size) {
        SetBounds({left, top, std::max(size.width, 1), std::max(size.height, 1)});
    };
    // The start size is placed before showing, so the window never appears at its previous bounds.
    place(sizes.front());
    ShowNoActivate();
    const auto start = m_clock();
    const auto limit = std::chrono::milliseconds(kFrameAnimationLimitMs);
    int shown = 0;
    // Index 0 is the start already placed, so only later sizes count as shown; the clock is read
    // before each step, so a step begun just under the limit still shows.
    for (size_t i = 1; i < sizes.size(); ++i) {
        if (m_clock() - start >= limit) break;
        place(sizes[i]);
        Update();
        ui::ProcessMessages();
        Sleep(1);
        ++shown;
    }
    Hide();
    m_running = false;
    return shown;
}

}  // namespace suite
