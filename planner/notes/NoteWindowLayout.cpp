/*
 * Computes the note window's control rectangles from its client size, starting from the design
 * constants. LayoutTitleRow packs the title buttons against the right edge, shifts the pickers to
 * stay centred and gives the title the space left; LayoutSaveQuestion centres the label and three
 * buttons.
 */
#include "planner/notes/NoteWindowLayout.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace planner::notes::layout {

namespace {

Box At(const Box& box, int left, int top) {
    return {left, top, box.width, box.height};
}

}  // namespace

TitleRow LayoutTitleRow(int width) {
    TitleRow row;
    const int step = kTitleButton.width;
    // At width 224 close sits at 203, then 187, 171 and 155 leftwards, leaving the title 153
    // pixels.
    const int closeLeft = width - kCloseFromRight - step;
    row.close = At(kTitleButton, closeLeft, kTitleButton.top);
    row.strip = At(kTitleButton, closeLeft - step, kTitleButton.top);
    row.pin = At(kTitleButton, closeLeft - 2 * step, kTitleButton.top);
    row.showToolBar = At(kTitleButton, closeLeft - 3 * step, kTitleButton.top);
    // std::max keeps the title's width from going negative in a very narrow window.
    row.title = {1, kTitleLabel.top, std::max(0, row.showToolBar.left - 2), kTitleLabel.height};
    // Zero at 224, where the design positions apply; 38 at 300; negative when narrower, which
    // shifts the pickers left.
    const int offset = (width - kNewNoteSize.width) / 2;
    for (auto [placed, design] :
         {std::pair{&row.saveTime, kSaveTime}, std::pair{&row.beginTime, kBeginTime},
          std::pair{&row.timeSplit, kTimeSplit}, std::pair{&row.endTime, kEndTime}})
        *placed = At(design, design.left + offset, design.top);
    row.toolBar = {0, kToolBarTop, width, kToolBarHeight};
    row.openPhoto = At(kOpenPhoto, width - kOpenPhoto.width - 2, kOpenPhoto.top);
    row.hasPhoto = At(kHasPhoto, row.openPhoto.left - 46, kHasPhoto.top);
    return row;
}

SaveQuestion LayoutSaveQuestion(Extent area) {
    SaveQuestion question;
    // In a 224×100 area: top = (100 − 18 − 5 − 22) / 2 = 27; the 170-pixel group (three buttons
    // and two 1-pixel gaps) starts at 27, so the buttons sit at 27, 84 and 141 with top 50.
    const int top = std::max(
        0, (area.height - kQuestionLabelHeight - kQuestionGap - kQuestionButton.height) / 2);
    question.label = {0, top, area.width, kQuestionLabelHeight};
    const int groupWidth = 3 * kQuestionButton.width + 2;
    int left = (area.width - groupWidth) / 2;
    for (Box* button : {&question.yes, &question.no, &question.back}) {
        *button = {left, top + kQuestionLabelHeight + kQuestionGap, kQuestionButton.width,
                   kQuestionButton.height};
        left += kQuestionButton.width + 1;
    }
    return question;
}

}  // namespace planner::notes::layout
