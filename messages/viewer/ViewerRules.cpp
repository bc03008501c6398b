#include "messages/viewer/ViewerRules.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace messages::viewer {

namespace {

// A decimal integer as the client wrote it; 0 when the text is no number.
int DecimalOrZero(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    if (!text.empty() && *first == '+') ++first;
    std::from_chars(first, text.data() + text.size(), value);
    return value;
}

std::string Quoted(const std::string& text) {
    return '"' + text + '"';
}

// One argument of the updater's command line: quoted when it would
// otherwise vanish (empty) or split at a blank (every control character is
// one), which would move the fields after it into other places.
std::string OneArgument(const std::string& text) {
    const bool blank = std::any_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) <= ' '; });
    return text.empty() || blank ? Quoted(text) : text;
}

// A coordinate computed in 64 bits, as close as an int gets to it: a
// client's point may be anywhere in the int range.
int Clamped(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace

ScreenPoint ViewerArguments::Point() const {
    return {DecimalOrZero(Values.at(1)), DecimalOrZero(Values.at(2))};
}

std::string UpdaterParameters(const ViewerArguments& arguments, const std::string& viewerFolder) {
    // The viewer's own fixed fields, as its version record holds them.
    const std::string fixed = " OVSQU 090723 01 b " + Quoted(viewerFolder);
    if (!arguments.StartsHidden()) return Quoted("Tradora") + " Quenta" + fixed;
    auto argument = [&](size_t number) {
        return number <= arguments.Values.size() ? arguments.Values[number - 1] : std::string();
    };
    // The program name stays one argument, so the viewer's own group keeps
    // its place; missing fields 5 to 8 stay empty as the client left them.
    std::string parameters = Quoted(argument(1)) + ' ' + OneArgument(argument(4)) + fixed + ' ';
    for (size_t number = 5; number <= 8; ++number) {
        const std::string field = argument(number);
        parameters += (field.empty() ? field : OneArgument(field)) + ' ';
    }
    return parameters + Quoted(argument(9));
}

ScreenPoint PlaceBeside(ScreenPoint at, ScreenSize window, ScreenSize screen) {
    ScreenPoint place{at.x, 0};
    if (screen.width < int64_t{at.x} + window.width + kPopupRoom)
        place.x = screen.width - window.width - kPopupRoom;
    const int64_t half = window.height / 2;
    place.y =
        screen.height >= at.y + half ? Clamped(at.y - half) : screen.height - window.height - 30;
    return place;
}

ScreenPoint PlaceCentred(ScreenSize window, ScreenSize screen) {
    return {(screen.width - window.width) / 2, (screen.height - (window.height + 30)) / 2};
}

}  // namespace messages::viewer
