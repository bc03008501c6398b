#pragma once
// The program's own pictures, drawn in code so they stay sharp at every
// size: the emblem (a calendar page in the program's blues with a red
// bookmark), the program icon made from it, and the splash picture.
#include <cstdint>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Picture.h"
#include "platform/win/UserHandles.h"

namespace platform::ui {
class Canvas;
}

namespace planner::mainwindow {

// The program's blues and the bookmark's red.
inline constexpr platform::ui::TColor kEmblemDeepBlue = 8404992;  // RGB 0, 64, 128
inline constexpr platform::ui::TColor kEmblemBlue = platform::ui::RGBColor(34, 134, 193);
inline constexpr platform::ui::TColor kEmblemPaleBlue = platform::ui::RGBColor(158, 198, 245);
inline constexpr platform::ui::TColor kEmblemRed = platform::ui::RGBColor(214, 40, 40);

// The emblem as `size` × `size` pixels, smoothed: 0xAARRGGBB with straight
// (not premultiplied) alpha, rows top-down.
std::vector<uint32_t> EmblemPixels(int size);

// Draws the emblem in the largest square centred in `area`, blended over
// what the canvas holds.
void DrawEmblem(platform::ui::Canvas& canvas, const platform::ui::Rect& area);

// The emblem at `size` × `size` over a plain `background`.
platform::ui::Picture MakeEmblemPicture(int size, platform::ui::TColor background);

// The program icon at `size` × `size` pixels (16 for the notification
// area, 32 for windows), with soft edges; null when the system refuses.
platform::win::UniqueIcon MakeProgramIcon(int size);

// The splash picture of `size`: a blue face with the emblem at
// `emblemArea`, rounded corners of `cornerRadius` outside which every pixel
// is `outside` (the window's colour key), and a fine frame.
platform::ui::Picture MakeSplashPicture(platform::ui::Size size,
                                        const platform::ui::Rect& emblemArea, int cornerRadius,
                                        platform::ui::TColor outside);

}  // namespace planner::mainwindow
