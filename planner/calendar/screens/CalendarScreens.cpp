// Screenshot scene of the month calendar (see scripts/screenshot): the
// demonstration form with the calendar at the day page's size and at the
// year page's size, showing January 2023 with its two solar terms (小寒 on
// the 5th, 大寒 on the 20th), the lunar new year on the 22nd and "today" on
// the 15th.
#include "planner/calendar/TCNCalendar.h"
#include "platform/ui/Form.h"
#include "platform/ui/gallery/Gallery.h"

namespace {

namespace ui = platform::ui;
using planner::calendar::Date;
using planner::calendar::TCNCalendar;
using platform::ui::gallery::Scene;
using platform::ui::gallery::Stage;

constexpr ui::Size kClientSize{597, 309};
constexpr ui::Rect kDayPage{8, 8, 348, 293};
constexpr ui::Rect kYearPage{364, 8, 227, 241};
constexpr Date kToday{2023, 1, 15};

class TTForm_CalendarDemo : public ui::Form {
public:
    TTForm_CalendarDemo() : Form("TTForm_CalendarDemo", kClientSize, {.stayOnTop = true}) {
        SetColor(ui::clBtnFace);
        m_all = &Add<TCNCalendar>(nullptr, "TCNCalendar_All", kDayPage);
        m_all->Today = [] { return kToday; };
        m_year = &Add<TCNCalendar>(nullptr, "TCNCalendar_AllYearNoteM0", kYearPage);
        m_year->Today = [] { return kToday; };
        m_year->SetFont(m_year->GetFont().WithSize(7));
        m_year->SetControlVisible(false, false, false, false, false, false, false);
        OnShow = [this] {
            m_all->Show(true, true);
            m_year->Show(true, true);
        };
    }

private:
    TCNCalendar* m_all = nullptr;
    TCNCalendar* m_year = nullptr;
};

std::vector<Scene> Scenes() {
    return {
        {"calendar", "month calendar at the day page's and the year page's sizes",
         [](Stage& stage) {
             TTForm_CalendarDemo demo;
             demo.CentreOn(nullptr);
             stage.Capture(demo);
             demo.ShowModal();
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    return platform::ui::gallery::RunGallery(argc, argv, Scenes());
}
