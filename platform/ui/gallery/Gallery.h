#pragma once
// Screenshot programs: a program of scenes, each showing one form of the
// suite the way a user sees it, captured from the display into a bitmap
// file. scripts/screenshot runs them by scene name ("msgbox") and turns the
// bitmaps into PNG files.
//
//   <program> --list                          scene names and descriptions
//   <program> --scene NAME --out FILE.bmp     shows the scene and captures it
//   <program> --scene NAME --hold SECONDS     shows the scene for a while
//                                             (for a capture from outside)
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Form.h"

namespace platform::ui::gallery {

class Stage {
public:
    // With `holdSeconds` above 0 the scene is shown that long, not captured.
    Stage(std::string outputPath, int margin, int holdSeconds);

    // Captures `form` with a margin of desktop around it, once it shows and
    // its painting has settled, then closes it (which also ends a modal loop
    // the form runs). Call it before showing a modal form, or after showing
    // a modeless one.
    void Capture(Form& form);

    bool Done() const noexcept { return m_done; }
    bool Succeeded() const noexcept { return m_succeeded; }

private:
    std::string m_outputPath;
    int m_margin;
    int m_holdSeconds;
    bool m_done = false;
    bool m_succeeded = false;
};

struct Scene {
    std::string name;
    std::string description;
    std::function<void(Stage&)> show;
};

// The whole program: parses the command line, shows a plain desktop and
// the chosen scene, writes the capture. Exit code 0 on success.
int RunGallery(int argc, char** argv, const std::vector<Scene>& scenes);

// Takes the gallery's plain desktop away, so that the real (empty) desktop
// shows around the scene's window. For windows with a task-bar button, which
// the window manager stacks under the gallery's desktop. Call it before
// showing the scene's first window.
void HideGalleryDesktop();

}  // namespace platform::ui::gallery
