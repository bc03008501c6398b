#pragma once
// The title strip of the month and year pages: a panel over the page's
// calendar controls with two title labels. It is shown expanded (44
// pixels) when the page is entered; on the title timer's second tick it is
// armed, and from then on the pointer over it collapses it to 13 pixels
// (showing the input windows under it) and the pointer elsewhere on the
// page expands it again (hiding them: no windowless panel covers a window).
#include <string>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Timer.h"

namespace planner::mainwindow {

namespace ui = platform::ui;

class PageTitleStrip {
public:
    static constexpr int kExpanded = 44;
    static constexpr int kCollapsed = 13;
    static constexpr ui::Rect kBounds{0, 0, 356, 44};

    // Adds the strip, its labels and its timer (named after the strip's
    // labels: "TLabel_<title>", "TLabel_C<title>") to `page`.
    PageTitleStrip(ui::Form& form, ui::Panel& page, const std::string& panelName,
                   const std::string& titleLabel, const std::string& lunarLabel,
                   const std::string& timerName);
    // The timer is the form's and may outlive the strip: it is stopped and
    // let go of.
    ~PageTitleStrip();
    PageTitleStrip(const PageTitleStrip&) = delete;
    PageTitleStrip& operator=(const PageTitleStrip&) = delete;

    ui::Panel& Panel() noexcept { return *m_panel; }
    ui::Label& Title() noexcept { return *m_title; }
    ui::Label& SubTitle() noexcept { return *m_subTitle; }
    ui::Timer& Timer() noexcept { return *m_timer; }

    // The windows under the strip, hidden while it is expanded.
    void SetCoveredInputs(std::vector<ui::Control*> inputs);

    // Entering the page: expanded and disarmed; the timer arms it.
    void Restart();
    bool Armed() const noexcept { return m_panel->Tag == 1; }
    bool Collapsed() const;
    void Collapse();
    void Expand();
    // Expands unless the point (in the page) lies in the expanded rectangle.
    void ExpandOutside(ui::Point onPage);

private:
    void SetInputsShown(bool shown);

    ui::Panel* m_panel = nullptr;
    ui::Label* m_title = nullptr;
    ui::Label* m_subTitle = nullptr;
    ui::Timer* m_timer = nullptr;
    std::vector<ui::Control*> m_inputs;  // owned by the form
    int m_ticks = 0;
};

}  // namespace planner::mainwindow
