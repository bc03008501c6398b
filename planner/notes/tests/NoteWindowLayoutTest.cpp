// The note window's geometry rules: the title row for a width and the save
// question for an area.
#include <gtest/gtest.h>

#include "planner/notes/NoteWindowLayout.h"

namespace planner::notes::layout {
namespace {

TEST(NoteWindowLayout, TitleButtonsKeepToTheRightAndThePickersStayCentred) {
    struct Case {
        int width;
        Box close, showToolBar, title, beginTime, hasPhoto, openPhoto;
    };
    const Case cases[] = {
        // A new note's width: the pickers where they were designed.
        {224,
         {203, 1, 16, 16},
         {155, 1, 16, 16},
         {1, 3, 153, 14},
         {21, 0, 50, 19},
         {147, 2, 44, 19},
         {193, 2, 29, 19}},
        {300,
         {279, 1, 16, 16},
         {231, 1, 16, 16},
         {1, 3, 229, 14},
         {59, 0, 50, 19},
         {223, 2, 44, 19},
         {269, 2, 29, 19}},
        // A short sticky note's width: the title has no room at all.
        {20,
         {-1, 1, 16, 16},
         {-49, 1, 16, 16},
         {1, 3, 0, 14},
         {-81, 0, 50, 19},
         {-57, 2, 44, 19},
         {-11, 2, 29, 19}},
    };
    for (const Case& c : cases) {
        const TitleRow row = LayoutTitleRow(c.width);
        EXPECT_EQ(row.close, c.close) << c.width;
        EXPECT_EQ(row.showToolBar, c.showToolBar) << c.width;
        EXPECT_EQ(row.title, c.title) << c.width;
        EXPECT_EQ(row.beginTime, c.beginTime) << c.width;
        EXPECT_EQ(row.hasPhoto, c.hasPhoto) << c.width;
        EXPECT_EQ(row.openPhoto, c.openPhoto) << c.width;
        // "X" 5 pixels from the edge; "─", "．", "▼" side by side to its left.
        EXPECT_EQ(row.close.left + row.close.width, c.width - kCloseFromRight) << c.width;
        EXPECT_EQ(row.strip.left + row.strip.width, row.close.left) << c.width;
        EXPECT_EQ(row.pin.left + row.pin.width, row.strip.left) << c.width;
        EXPECT_EQ(row.showToolBar.left + row.showToolBar.width, row.pin.left) << c.width;
        // The pickers keep their design distances.
        EXPECT_EQ(row.endTime.left - row.saveTime.left, kEndTime.left - kSaveTime.left);
        EXPECT_EQ(row.toolBar, (Box{0, kTitleHeight, c.width, kTitleWithToolBar - kTitleHeight}));
    }
    // The whole "2024/5/20  09:00 -- 09:30" fits the smallest width: the
    // title ends before "▼".
    const TitleRow smallest = LayoutTitleRow(kMinimumWidth);
    EXPECT_LT(smallest.title.left + smallest.title.width, smallest.showToolBar.left);
}

TEST(NoteWindowLayout, SaveQuestionIsCentredAsOneGroup) {
    // A new note's body under the title row.
    const SaveQuestion question = LayoutSaveQuestion({224, 176});
    EXPECT_EQ(question.label, (Box{0, 65, 224, 18}));
    EXPECT_EQ(question.yes, (Box{27, 88, 56, 22}));
    EXPECT_EQ(question.no, (Box{84, 88, 56, 22}));
    EXPECT_EQ(question.back, (Box{141, 88, 56, 22}));
    // Too low an area: the question starts at the top rather than above it.
    const SaveQuestion low = LayoutSaveQuestion({300, 30});
    EXPECT_EQ(low.label.top, 0);
    EXPECT_EQ(low.yes.top, 23);
    EXPECT_EQ(low.yes.left, (300 - 170) / 2);
}

}  // namespace
}  // namespace planner::notes::layout
