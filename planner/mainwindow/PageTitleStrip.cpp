/*
 * Lays a strip with a title and a subtitle label over the top of a calendar page and toggles its
 * height between 44 and 13 pixels. Restart disarms it by setting the panel's Tag to 0, expands it
 * and restarts the timer. The second tick stops the timer, expands the strip and arms it by
 * setting Tag to 1. From then on, moving the pointer over the panel or either label calls
 * Collapse, which shows the covered inputs; Expand hides them again.
 */
#include "planner/mainwindow/PageTitleStrip.h"

namespace planner::mainwindow {

namespace {

constexpr ui::Rect kTitleLabel{10, 3, 340, 21};
constexpr ui::Rect kSubTitleLabel{10, 24, 340, 17};
constexpr ui::TColor kStripColor = ui::RGBColor(252, 248, 232);
constexpr ui::TColor kStripBorder = ui::RGBColor(196, 180, 140);
constexpr ui::TColor kTitleColor = 4194304;  // RGB 0, 0, 64
constexpr ui::TColor kSubTitleColor = ui::RGBColor(128, 64, 0);
constexpr unsigned kTitleTimerMs = 1000;

}  // namespace

PageTitleStrip::PageTitleStrip(ui::Form& form, ui::Panel& page, const std::string& panelName,
                               const std::string& titleLabel, const std::string& lunarLabel,
                               const std::string& timerName) {
    m_panel = &form.Add<ui::Panel>(&page, panelName, kBounds);
    m_panel->SetColor(kStripColor);
    m_panel->SetBorderColor(kStripBorder);
    m_title = &form.Add<ui::Label>(m_panel, titleLabel, kTitleLabel);
    m_title->SetFont({"新細明體", 12, ui::fsBold, kTitleColor});
    m_title->SetLayout(ui::Layout::Centre);
    m_subTitle = &form.Add<ui::Label>(m_panel, lunarLabel, kSubTitleLabel);
    m_subTitle->SetFont({"新細明體", 9, 0, kSubTitleColor});
    m_subTitle->SetLayout(ui::Layout::Centre);
    // The handler goes on both labels as well as the panel, so moving the pointer over any part of
    // the strip collapses it.
    auto collapse = [this](const ui::MouseEvent&) { Collapse(); };
    m_panel->OnMouseMove = collapse;
    m_title->OnMouseMove = collapse;
    m_subTitle->OnMouseMove = collapse;

    m_timer = &form.AddTimer(timerName, kTitleTimerMs);
    m_timer->OnTimer = [this] {
        // The second tick: the page has been seen with its title a moment.
        if (++m_ticks < 2) return;
        m_timer->Stop();
        Expand();
        m_panel->Tag = 1;
    };
}

PageTitleStrip::~PageTitleStrip() {
    m_timer->Stop();
    m_timer->OnTimer = nullptr;
}

void PageTitleStrip::SetCoveredInputs(std::vector<ui::Control*> inputs) {
    m_inputs = std::move(inputs);
    // The inputs are shown only if the strip is already collapsed.
    SetInputsShown(Collapsed());
}

void PageTitleStrip::Restart() {
    m_panel->Tag = 0;
    Expand();
    m_ticks = 0;
    m_timer->Stop();
    m_timer->Start();
}

bool PageTitleStrip::Collapsed() const {
    // Collapsed state is not stored: it is read from the panel's current height.
    return m_panel->Bounds().height == kCollapsed;
}

void PageTitleStrip::Collapse() {
    // A strip that has not been armed, or is already collapsed, stays as it is.
    if (!Armed() || Collapsed()) return;
    m_panel->SetSize({kBounds.width, kCollapsed});
    SetInputsShown(true);
}

void PageTitleStrip::Expand() {
    if (Collapsed()) m_panel->SetSize({kBounds.width, kExpanded});
    SetInputsShown(false);
}

void PageTitleStrip::ExpandOutside(ui::Point onPage) {
    // kBounds starts at 0,0, so page coordinates can be tested against it directly.
    if (!kBounds.Contains(onPage)) Expand();
}

void PageTitleStrip::SetInputsShown(bool shown) {
    for (ui::Control* input : m_inputs) {
        if (input) input->SetVisible(shown);
    }
}

}  // namespace planner::mainwindow
