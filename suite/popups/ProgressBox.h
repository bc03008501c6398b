#pragma once
// The suite's progress box: shown while long work runs, it disables its
// owner, and either counts the items done on a bar of ten segments or, with
// nothing to count, animates the bar.
#include <array>
#include <string>
#include <string_view>

#include "platform/ui/Form.h"

namespace platform::ui {
class Label;
class Shape;
class Timer;
}  // namespace platform::ui

namespace suite {

class TTForm_ProgressBox : public platform::ui::Form {
public:
    // The label's text until ShowProgressBox gives another.
    static constexpr char kDefaultText[] = "資料正在擷取中, 請稍候";

    TTForm_ProgressBox();
    ~TTForm_ProgressBox() override;

    // Sets the text (also the label's hint; empty keeps the default text),
    // the shape's colour, and the label's and segments' colour, hides every
    // segment, disables `owner`, and shows the box centred on it at once.
    // With max above 0 the box counts (StepProgressBox); otherwise the bar
    // fills from left to right every second and starts over.
    void ShowProgressBox(std::string_view text, platform::ui::TColor shapeColour, int max,
                         platform::ui::Form* owner, platform::ui::TColor barColour);
    // `done` of max items are done: the label ends with " ... <percent>%" and
    // a segment lights each step of max / 10 (rounded up) items. Painted at
    // once, for loops that do not handle messages.
    void StepProgressBox(long long done);
    // Waits 100 ms (handling messages), stops the animation, enables the
    // owner again and hides the box.
    void CloseProgressBox();

    // Which segments show, for tests and screenshots.
    bool SegmentVisible(int index) const;

private:
    void TTimer_ProgressTimer();
    void ShowSegments(int count);

    // The controls, owned by the form.
    platform::ui::Shape* m_back;
    platform::ui::Shape* m_track;
    platform::ui::Label* m_message;
    std::array<platform::ui::Shape*, 10> m_segments{};
    platform::ui::Timer* m_timer;

    platform::ui::Form* m_owner = nullptr;  // not owned; disabled while the box shows
    std::string m_text;
    int m_max = 0;
    int m_nextSegment = 0;
};

}  // namespace suite
