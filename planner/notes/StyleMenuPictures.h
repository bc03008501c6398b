#pragma once
// The 16 × 16 pictures of the note window's style menu, drawn in code: the
// four sub-menus (transparency, background colour, text colour, size) and
// the four size items. The corner colour (fuchsia) is left out where a
// menu draws them.
#include "platform/ui/Picture.h"

namespace planner::notes {

enum class StylePicture {
    Transparency,    // "設定透明度"
    Background,      // "設定背景色"
    TextColour,      // "設定字顏色"
    Size,            // "視窗的縮放"
    FullScreen,      // "全螢幕視窗"
    RestoreSize,     // "還原全螢幕"
    FourByThree,     // "4 ： 3  顯示"
    ThreeByFour,     // "3 ： 4  顯示"
};

platform::ui::Picture StyleMenuPicture(StylePicture which);

}  // namespace planner::notes
