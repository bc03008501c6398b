#pragma once
// The note window's geometry in one place, in client pixels: the
// rectangles its controls are made with (at the design size), and the
// rules that place the title row and the save question for the window's
// size. The title buttons keep to the right edge and the schedule pickers
// stay centred; everything else follows the window through alignment.
#include "planner/notes/NoteRules.h"

namespace planner::notes::layout {

inline constexpr Extent kDesignSize{216, 195};

// ---- title row (TPanel_Title) ---------------------------------------------------------
inline constexpr Box kTitleLabel{4, 3, 141, 14};  // TRzLabel_Title, until LayoutTitleRow
inline constexpr Box kTitleButton{0, 1, 16, 16};  // "▼", "．", "─", "X", side by side
inline constexpr int kCloseFromRight = 5;
inline constexpr Box kSaveTime{2, 1, 17, 17};  // "√", then the pickers, centred at 224
inline constexpr Box kBeginTime{21, 0, 50, 19};
inline constexpr Box kTimeSplit{73, 3, 12, 14};
inline constexpr Box kEndTime{87, 0, 50, 19};
inline constexpr Box kIsNote{2, 2, 16, 16};  // TImage_IsNote of a strip

// ---- tool bar (TPanel_ToolBar), under the title ------------------------------------------
inline constexpr int kToolBarTop = kTitleHeight;
inline constexpr int kToolBarHeight = kTitleWithToolBar - kTitleHeight;
inline constexpr Box kFirstToolButton{2, 2, 29, 19};  // the others follow, 29 apart
inline constexpr Box kHasPhoto{0, 2, 44, 19};         // placed by LayoutTitleRow
inline constexpr Box kOpenPhoto{0, 2, 29, 19};

// ---- body ------------------------------------------------------------------------------
inline constexpr int kNoteMargin = 7;  // TPanel_NoteL, left of the editor
inline constexpr int kPhotoBand = 32;  // the text's band under a photo
// TSpeedButton_Resume: the whole of a short sticky note.
inline constexpr Box kResume{0, 0, kShortStickySize.width, kShortStickySize.height};

// ---- save question (TPanel_CloseNote) ----------------------------------------------------
inline constexpr int kQuestionLabelHeight = 18;
inline constexpr Extent kQuestionButton{56, 22};
inline constexpr int kQuestionGap = 5;  // between the label and the buttons
// The pointer goes to this point inside "是" when the question shows.
inline constexpr Place kPointerInYes{28, 11};

struct TitleRow {
    Box close, strip, pin, showToolBar;  // TSpeedButton_Close, _Min, _Note, _ShowToolBar
    Box title;                           // TRzLabel_Title
    Box saveTime, beginTime, timeSplit, endTime;
    Box toolBar, hasPhoto, openPhoto;  // the box and "來源" in the tool bar
};
// The close button 5 pixels from the right edge, the other three to its
// left; the title from the left edge up to "▼", so a whole date and time
// span fits the smallest width; the pickers centred as at 224 pixels; the
// photo box and "來源" at the right of the tool bar.
TitleRow LayoutTitleRow(int clientWidth);

struct SaveQuestion {
    Box label;  // TRzLabel_ShowSaveMsg
    Box yes, no, back;
};
// The label centred above the three buttons, which sit 5 pixels below it,
// centred as a group, 1 pixel apart; the whole centred in `area`.
SaveQuestion LayoutSaveQuestion(Extent area);

}  // namespace planner::notes::layout
