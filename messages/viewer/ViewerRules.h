#pragma once
// The viewer's rules that need no window: its command line, the updater's
// parameters and where the window goes.
#include <string>
#include <vector>

namespace messages::viewer {

struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};
struct ScreenSize {
    int width = 0;
    int height = 0;
};

// The window's size and the room kept on its right for the detail pop-up.
inline constexpr ScreenSize kViewerSize{170, 249};
inline constexpr int kPopupRoom = 248;

// The three forms of the command line, by the number of its arguments
// (without the program's path):
//   standalone        no arguments (one or two count as standalone too)
//   attached          "<client title>" x y
//   attached, hidden  "<client title>" x y <ProgramName> <ServiceId> <BuildDate>
//                     <BuildNumber> <BuildTag> "<client folder>"
struct ViewerArguments {
    std::vector<std::string> Values;

    // Attached: a client's title and a point to show the viewer beside.
    bool Attached() const { return Values.size() > 2; }
    // Started hidden by a client at its start.
    bool StartsHidden() const { return Values.size() >= 4; }
    const std::string& ClientTitle() const { return Values.at(0); }
    // Arguments 2 and 3 as decimal integers; a text that is no number reads 0.
    ScreenPoint Point() const;
};

// The updater's command line for this viewer. `viewerFolder` ends with a
// backslash. Missing client arguments 5 to 9 are passed empty. The
// client's program name (argument 4), and fields 5 to 8 holding a blank,
// are quoted, so they stay one argument each and the viewer's own group
// keeps its place.
std::string UpdaterParameters(const ViewerArguments& arguments, const std::string& viewerFolder);

// Where the window goes beside a client's point (x, y): to the right of it
// unless the pop-up would not fit there, centred on y unless that runs off
// the bottom of the screen. Any point of the int range is placed (computed
// in 64 bits: a point near the range's ends cannot overflow).
ScreenPoint PlaceBeside(ScreenPoint at, ScreenSize window, ScreenSize screen);
// The standalone window's place: centred, allowing 30 pixels for a task bar.
ScreenPoint PlaceCentred(ScreenSize window, ScreenSize screen);

}  // namespace messages::viewer
