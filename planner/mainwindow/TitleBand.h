#pragma once
// The band across the top of the main window: a deep-blue gradient with the
// program's word mark at the left and a lighter sky where the page tabs sit.
// Dragging it moves the window.
#include "platform/ui/Control.h"

namespace planner::mainwindow {

class TitleBand : public platform::ui::Control {
public:
    TitleBand(platform::ui::Host& host, platform::ui::Control* parent, std::string name);

    // The emblem drawn left of the word mark (none until set).
    std::function<void(platform::ui::Canvas&, const platform::ui::Rect&)> PaintEmblem;

protected:
    void Paint(platform::ui::Canvas& canvas) override;
};

}  // namespace planner::mainwindow
