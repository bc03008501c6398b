#pragma once
// The splash window: shown while the main window is made and the day's
// notes are read, centred on the screen above everything, with the
// program's picture, its version and "資料載入中 ...".
#include "platform/ui/Form.h"

namespace platform::ui {
class Image;
class Label;
}  // namespace platform::ui

namespace planner::mainwindow {

class TTForm_OpenVersion : public platform::ui::Form {
public:
    TTForm_OpenVersion();

    // Centres the window, shows it without taking the focus and paints it
    // at once: the program is busy until its main window shows, and its
    // message loop does not run yet.
    void ShowAndPaint();

private:
    // The controls, owned by the form.
    platform::ui::Image* m_picture;
};

}  // namespace planner::mainwindow
