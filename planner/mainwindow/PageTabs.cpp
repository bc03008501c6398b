/*
 * Draws the page tabs and, on the plan tab, a two-button chooser for the other two views, and
 * keeps the current page and view in the controls themselves. The current page sits in m_page; the
 * current view is the plan tab button's Tag, and the two chooser buttons' Tags hold the other two
 * views. ChooseView swaps a chooser button's Tag and caption with the plan tab's. ShowTabs
 * restyles the tabs after each page change, and RefreshChooser enables chooser buttons from
 * m_viewAvailable. Clicks call SelectPage or ChooseView, which report through OnChanged.
 */
#include "planner/mainwindow/PageTabs.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpeedButton.h"

namespace ui = platform::ui;

namespace planner::mainwindow {
namespace {

// Geometry in the main window's client pixels: the tabs stand on the band
// that separates the title from the pages.
constexpr int kTabTop = 20;
constexpr int kTabHeight = 31;
constexpr ui::Rect kPlanTab{596, kTabTop, 188, kTabHeight};
// Only 80 of the plan tab's 188 pixels are label and button; the chooser starts at x 676 (596 +
// 80) and ends at 782, inside the tab's right edge at 784.
constexpr ui::Rect kPlanLabel{596, kTabTop, 80, kTabHeight};
constexpr ui::Rect kSearchTab{788, kTabTop, 84, kTabHeight};
constexpr ui::Rect kRecycleTab{876, kTabTop, 84, kTabHeight};
// The band starts at y 51, which is kTabTop + kTabHeight (20 + 31), so it sits directly under the
// tabs.
constexpr ui::Rect kBasePanel{0, 51, 1012, 3};
constexpr ui::Rect kChooser{676, kTabTop + 6, 106, 20};
// The two buttons are 52 wide at x 0 and x 54; 54 + 52 fills the chooser's 106 pixels.
constexpr ui::Rect kChooserButton1{0, 0, 52, 20};
constexpr ui::Rect kChooserButton2{54, 0, 52, 20};

constexpr ui::TColor kPlanColour = 4194304;  // RGB 0, 0, 64
constexpr ui::TColor kPlanBase = 8404992;    // RGB 0, 64, 128
constexpr ui::TColor kSearchColour = 8421631;
constexpr ui::TColor kRecycleColour = ui::clGreen;
constexpr ui::TColor kFaceColour = ui::RGBColor(246, 250, 255);
constexpr ui::TColor kIdleColour = ui::RGBColor(206, 222, 240);

// The light, round-topped face of the current tab.
class TabFace : public ui::Control {
public:
    TabFace(ui::Host& host, ui::Control* parent, std::string name) : Control(host, parent, name) {}

protected:
    void Paint(ui::Canvas& canvas) override {
        const ui::Rect area = ClientRect();
        // The shape is drawn 12 pixels taller than the control, so its lower rounded corners fall
        // outside the client area and only the top is rounded.
        canvas.DrawShape(ui::ShapeType::RoundRect, {0, 0, area.width, area.height + 12},
                         {kFaceColour, 1}, {kFaceColour});
    }
};

// The current tab gets bold in its own colour; every other tab gets regular gray.
ui::Font TabFont(bool current, ui::TColor colour) {
    return {"新細明體", 11, current ? unsigned{ui::fsBold} : 0u, current ? colour : ui::clGray};
}

}  // namespace

// A value outside the three enumerators falls through to an empty caption.
std::string PageTabs::ViewCaption(PlanView view) {
    switch (view) {
        case PlanView::Day:
            return "整日的";
        case PlanView::Month:
            return "整月的";
        case PlanView::Year:
            return "整年的";
    }
    return {};
}

PageTabs::PageTabs(ui::Form& form) : m_form(form) {
    // Row i becomes m_tabs[i], and i is cast to MainPage for the click handler, so the rows must
    // stay in the enum's order: Plan, Search, Recycle.
    const struct {
        const char* face;
        const char* label;
        const char* button;
        const char* caption;
        ui::Rect tab;
        ui::Rect labelArea;
        ui::TColor colour;
    } tabs[] = {
        {"TImage_Today", "TLabel_Today", "TSpeedButton_TodayPlan", "整日的", kPlanTab, kPlanLabel,
         kPlanColour},
        {"TImage_Search", "TLabel_Search", "TSpeedButton_SearchPlan", "想找的", kSearchTab,
         kSearchTab, kSearchColour},
        {"TImage_Recycle", "TLabel_Recycle", "TSpeedButton_RecyclePlan", "刪除的", kRecycleTab,
         kRecycleTab, kRecycleColour},
    };
    m_basePanel =
        &form.Add<ui::Shape>(nullptr, "TShape_BasePanel", kBasePanel, ui::ShapeType::Rectangle);
    for (size_t i = 0; i < std::size(tabs); ++i) {
        Tab& tab = m_tabs[i];
        tab.colour = tabs[i].colour;
        tab.face = &form.Add<TabFace>(nullptr, tabs[i].face, tabs[i].tab);
        tab.label =
            &form.Add<ui::Label>(nullptr, tabs[i].label, tabs[i].labelArea, tabs[i].caption);
        tab.label->SetAlignment(ui::Alignment::Centre);
        tab.label->SetLayout(ui::Layout::Centre);
        tab.button = &form.Add<ui::SpeedButton>(nullptr, tabs[i].button, tabs[i].labelArea);
        tab.button->SetFlat(true);
        tab.button->SetTransparent(true);
        tab.button->SetCursor(ui::Cursor::HandPoint);
        const auto page = static_cast<MainPage>(i);
        tab.button->OnClick = [this, page] { SelectPage(page); };
    }
    m_tabs[0].label->SetFont(TabFont(true, kPlanColour));
    // The plan button's Tag is the current view (Day at start); View and ChooseView read and swap
    // it.
    m_planButton = m_tabs[0].button;
    m_planButton->Tag = static_cast<int>(PlanView::Day);

    m_chooser = &form.Add<ui::Panel>(nullptr, "TPanel_ChoiceNodeMode", kChooser);
    m_chooser->SetTransparent(true);
    const char* buttons[] = {"TSpeedButton_TodayPlan1", "TSpeedButton_TodayPlan2"};
    const char* labels[] = {"TLabel_Today1", "TLabel_Today2"};
    const ui::Rect areas[] = {kChooserButton1, kChooserButton2};
    for (int i = 0; i < 2; ++i) {
        auto& button = form.Add<ui::SpeedButton>(m_chooser, buttons[i], areas[i]);
        button.SetFlat(true);
        button.SetColor(ui::RGBColor(228, 238, 250));
        button.SetCursor(ui::Cursor::HandPoint);
        // Tags 1 and 2 start as Month and Year, so the plan button and the two chooser buttons
        // together hold each view exactly once; ChooseView only swaps Tags, which keeps that true.
        button.Tag = i + 1;  // the view it leads to
        button.OnClick = [this, i] { ChooseView(i + 1); };
        // The label covers the whole button, so it carries the same click handler.
        auto& label =
            form.Add<ui::Label>(&button, labels[i], {0, 0, areas[i].width, areas[i].height},
                                ViewCaption(static_cast<PlanView>(i + 1)));
        label.SetTransparent(true);
        label.SetAlignment(ui::Alignment::Centre);
        label.SetLayout(ui::Layout::Centre);
        label.SetCursor(ui::Cursor::HandPoint);
        label.OnClick = [this, i] { ChooseView(i + 1); };
        m_chooserButtons[i] = &button;
        m_chooserLabels[i] = &label;
    }
    // With the default m_viewAvailable, only Day is available, so both chooser buttons start
    // disabled until SetViewAvailable enables Month and Year.
    ShowTabs();
    RefreshChooser();
}

PlanView PageTabs::View() const {
    return static_cast<PlanView>(m_planButton->Tag);
}

void PageTabs::SetPageAvailable(MainPage page, bool available) {
    // The page is used as an index without a range check.
    m_tabs[static_cast<int>(page)].available = available;
    ShowTabs();
}

void PageTabs::SetViewAvailable(PlanView view, bool available) {
    m_viewAvailable[static_cast<int>(view)] = available;
    RefreshChooser();
}

void PageTabs::SelectPage(MainPage page) {
    // Clicks on the current page or on an unavailable tab change nothing and raise no event.
    if (page == m_page || !m_tabs[static_cast<int>(page)].available) return;
    m_page = page;
    ShowTabs();
    // A page change leaves the view alone, so the view is passed as both current and previous.
    if (OnChanged) OnChanged(m_page, View(), View());
}

void PageTabs::ChooseView(int chooserButton) {
    // Chooser clicks count only while the plan page is current.
    if (chooserButton < 1 || chooserButton > 2 || m_page != MainPage::Plan) return;
    ui::SpeedButton& button = *m_chooserButtons[chooserButton - 1];
    const auto target = static_cast<PlanView>(button.Tag);
    if (!m_viewAvailable[static_cast<int>(target)]) return;
    // Example: the plan button holds Day (0) and button 2 holds Year (2); a click on button 2
    // leaves the plan button with Year and button 2 with Day.
    const PlanView previous = View();
    m_planButton->Tag = static_cast<int>(target);
    button.Tag = static_cast<int>(previous);
    ui::Label& label = *m_chooserLabels[chooserButton - 1];
    // The captions swap like the Tags, so each label keeps naming the view its button holds.
    const std::string caption = m_tabs[0].label->Caption();
    m_tabs[0].label->SetCaption(label.Caption());
    label.SetCaption(caption);
    RefreshChooser();
    if (OnChanged) OnChanged(m_page, target, previous);
}

void PageTabs::SwapToView(PlanView view) {
    // A result of 0 means the plan button already holds the view: nothing is swapped and no event
    // is raised.
    const int button = ChooserButtonLeadingTo(view);
    if (button == 0) return;
    const bool available = m_viewAvailable[static_cast<int>(view)];
    // Availability is forced on for the duration of ChooseView so its check cannot refuse, then
    // put back; ChooseView still does nothing unless the plan page is current.
    m_viewAvailable[static_cast<int>(view)] = true;  // a page leads there itself
    ChooseView(button);
    m_viewAvailable[static_cast<int>(view)] = available;
    RefreshChooser();
}

// Returns the chooser button number (1 or 2) whose Tag equals the view, or 0.
int PageTabs::ChooserButtonLeadingTo(PlanView view) const {
    for (int i = 0; i < 2; ++i)
        if (m_chooserButtons[i]->Tag == static_cast<int>(view)) return i + 1;
    return 0;
}

void PageTabs::ShowTabs() {
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        Tab& tab = m_tabs[i];
        const bool current = static_cast<int>(m_page) == static_cast<int>(i);
        tab.face->SetVisible(current);
        tab.label->SetTransparent(current);
        tab.label->SetColor(kIdleColour);
        tab.label->SetFont(TabFont(current, tab.colour));
        // An unavailable tab keeps its font weight but its colour is overridden with a pale gray.
        if (!tab.available) tab.label->SetFontColor(ui::RGBColor(168, 180, 196));
        // The current tab has no button, so clicking it does nothing; unavailable tabs have none
        // either.
        tab.button->SetVisible(!current && tab.available);
        // Idle buttons are raised above the faces and labels so they take the clicks.
        if (!current) tab.button->BringToFront();
    }
    // The band takes the plan base colour on the plan page and the current tab's own colour on the
    // others.
    m_basePanel->SetPen(
        {m_page == MainPage::Plan ? kPlanBase : m_tabs[static_cast<int>(m_page)].colour, 1});
    m_basePanel->SetBrush(
        {m_page == MainPage::Plan ? kPlanBase : m_tabs[static_cast<int>(m_page)].colour});
    m_chooser->SetVisible(m_page == MainPage::Plan);
}

void PageTabs::RefreshChooser() {
    for (int i = 0; i < 2; ++i) {
        // Each chooser button is enabled by the availability of the view its Tag holds at the
        // moment, so this must run again after each swap.
        const bool available = m_viewAvailable[static_cast<size_t>(m_chooserButtons[i]->Tag)];
        m_chooserButtons[i]->SetEnabled(available);
        m_chooserLabels[i]->SetFontColor(available ? kPlanBase : ui::RGBColor(168, 180, 196));
        m_chooserLabels[i]->SetEnabled(available);
    }
}

}  // namespace planner::mainwindow
