#include "messages/viewer/ViewerRules.h"

#include <charconv>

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
    std::string parameters = Quoted(argument(1)) + ' ' + argument(4) + fixed + ' ';
    for (size_t number = 5; number <= 8; ++number) parameters += argument(number) + ' ';
    return parameters + Quoted(argument(9));
}

ScreenPoint PlaceBeside(ScreenPoint at, ScreenSize window, ScreenSize screen) {
    ScreenPoint place{at.x, 0};
    if (screen.width < at.x + window.width + kPopupRoom)
        place.x = screen.width - window.width - kPopupRoom;
    const int half = window.height / 2;
    place.y = screen.height >= at.y + half ? at.y - half : screen.height - window.height - 30;
    return place;
}

ScreenPoint PlaceCentred(ScreenSize window, ScreenSize screen) {
    return {(screen.width - window.width) / 2, (screen.height - (window.height + 30)) / 2};
}

}  // namespace messages::viewer
