#pragma once
// The page tabs at the top right of the main window ("整日的", "想找的",
// "刪除的") and, inside the plan tab, the chooser between the day, month and
// year views. The tabs own which page is current; the main window shows
// and hides the page panels when told.
#include <array>
#include <functional>
#include <string>

#include "platform/ui/Color.h"

namespace platform::ui {
class Control;
class Form;
class Label;
class Panel;
class Shape;
class SpeedButton;
}  // namespace platform::ui

namespace planner::mainwindow {

enum class MainPage : int { Plan = 0, Search = 1, Recycle = 2 };
enum class PlanView : int { Day = 0, Month = 1, Year = 2 };

class PageTabs {
public:
    // Adds the tab controls to `form` (directly on it, above the title band).
    explicit PageTabs(platform::ui::Form& form);

    MainPage Page() const noexcept { return m_page; }
    PlanView View() const;

    // Whether a tab's page exists: the tab of a page that does not is shown
    // greyed and cannot be chosen.
    void SetPageAvailable(MainPage page, bool available);
    // The views of the plan tab that exist; the chooser offers only those.
    void SetViewAvailable(PlanView view, bool available);

    // A click on a tab or on the chooser, as the user makes it.
    void SelectPage(MainPage page);
    void ChooseView(int chooserButton);  // 1 or 2
    // Makes `view` current as a click elsewhere does (a day in the month
    // grid leads to the day view): the chooser's captions follow.
    void SwapToView(PlanView view);

    // Raised after the current page or view changed; the main window shows
    // the matching panel.
    std::function<void(MainPage page, PlanView view, PlanView previousView)> OnChanged;

    static std::string ViewCaption(PlanView view);

private:
    struct Tab {
        platform::ui::Control* face = nullptr;  // the picture behind the current tab
        platform::ui::Label* label = nullptr;
        platform::ui::SpeedButton* button = nullptr;
        platform::ui::TColor colour = 0;
        bool available = true;
    };

    void ShowTabs();
    void RefreshChooser();
    int ChooserButtonLeadingTo(PlanView view) const;

    platform::ui::Form& m_form;
    std::array<Tab, 3> m_tabs{};
    platform::ui::Shape* m_basePanel = nullptr;
    platform::ui::SpeedButton* m_planButton = nullptr;  // its tag is the view
    platform::ui::Panel* m_chooser = nullptr;
    std::array<platform::ui::SpeedButton*, 2> m_chooserButtons{};
    std::array<platform::ui::Label*, 2> m_chooserLabels{};
    std::array<bool, 3> m_viewAvailable{true, false, false};
    MainPage m_page = MainPage::Plan;
};

}  // namespace planner::mainwindow
